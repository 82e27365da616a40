// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded random walk through the window, driven by real mouse and key
// events: band presses that choose a colour or dismiss the pop-up, clicks on
// the two radio buttons, typing and long pastes into the result box, and
// focus moves with Tab. A model of what the user should see is kept beside
// the window and compared with it after every step. The model is the test's
// own: the colour each item paints, what a band of that colour means in each
// place and where the bands stand are written out below, so that a slip in
// the program's tables or in its evaluation shows as a difference.
//
// Each row of the table is one seed. TAVREL_TORTURE_SEED replaces the rows by
// one row with that seed, and TAVREL_TORTURE_STEPS sets the steps of a row;
// on a failure the seed and the steps so far are printed, so the same walk
// can be replayed.

#include "band_color_table.h"
#include "evaluate_bands.h"
#include "main_window.h"
#include "window_fixture.h"
#include "wire_main_window.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>

#include <array>
#include <memory>
#include <optional>
#include <random>

using tavrel::BandBox;
using tavrel::BandColor;
using tavrel::MainWindow;

namespace {

constexpr int kDefaultStepsPerSeed = 2500;
constexpr quint64 kDefaultSeeds[] = {1, 20240611, 0xC0FFEE, 987654321};

// What each of the thirteen colour items paints, in menu order, and what a
// band of that colour means in each place. No digit, no unit or no tolerance
// marks a colour that is not allowed there; the multiplier is 10 to the power
// `power` of the unit.
struct ItemMeaning {
    BandColor painted;
    int digit;
    int power;
    const char* unit;
    const char* tolerance;
};
constexpr int kNo = -1;
constexpr int kItemCount = 13;
constexpr ItemMeaning kItems[kItemCount] = {
    {0x000080, 1, 1, "Ω", "1"},                                   // 棕色
    {0x0000FF, 2, 2, "Ω", "2"},                                   // 红色
    {0x0080FF, 3, 0, "KΩ", nullptr},                              // 橙色
    {0x00FFFF, 4, 1, "KΩ", nullptr},                              // 黄色
    {0x00FF00, 5, 2, "KΩ", "0.5"},                                // 绿色
    {0xFF0000, 6, 0, "MΩ", "0.25"},                               // 蓝色
    {0xFF0090, 7, 1, "MΩ", "0.1"},                                // 紫色
    {0x808080, 8, 0, nullptr, "0.05"},                            // 灰色
    {0xFFFFFF, 9, 0, nullptr, nullptr},                           // 白色
    {0x000000, 0, 0, "Ω", nullptr},                               // 黑色
    {0x00D8D8, kNo, -1, "Ω", "5"},                                // 金色
    {0xECECEC, kNo, -2, "Ω", "10"},                               // 银色
    {static_cast<BandColor>(0xFF000000u), kNo, 0, nullptr, "20"}, // 无色*
};

// The bands start as 棕色, 红色, 橙色, 黑色 and 绿色 (items 1, 2, 3, 10, 5).
constexpr std::array<int, 5> kInitialItems = {1, 2, 3, 10, 5};

// Left edges of bands 1 to 5 in the body. With four bands band 3 is hidden
// and keeps its place.
constexpr int kFourBandLefts[5] = {50, 95, 115, 140, 185};
constexpr int kFiveBandLefts[5] = {35, 75, 115, 155, 195};

// digits x 10^power in plain decimal notation: 47 and -1 give 4.7, 10 and -2
// give 0.1, 99 and 1 give 990.
QString DecimalText(int digits, int power) {
    if (digits == 0) {
        return QStringLiteral("0");
    }
    QString text = QString::number(digits);
    if (power >= 0) {
        return text + QString(power, QLatin1Char('0'));
    }
    const int places = -power;
    if (text.size() <= places) {
        text.prepend(QString(places + 1 - text.size(), QLatin1Char('0')));
    }
    QString fraction = text.right(places);
    text.chop(places);
    while (fraction.endsWith(QLatin1Char('0'))) {
        fraction.chop(1);
    }
    return fraction.isEmpty() ? text : text + QLatin1Char('.') + fraction;
}

// What the result box shows for the bands' items (1 to 13, band 1 first):
// the first wrong band's error, checked in the order band 1, 2, 3 (also with
// four bands), tolerance, multiplier; or the value, unit and tolerance.
QString ExpectedResult(bool fourBands, const std::array<int, 5>& items) {
    const ItemMeaning& b1 = kItems[items[0] - 1];
    const ItemMeaning& b2 = kItems[items[1] - 1];
    const ItemMeaning& b3 = kItems[items[2] - 1];
    const ItemMeaning& multiplier = kItems[items[3] - 1];
    const ItemMeaning& tolerance = kItems[items[4] - 1];
    if (b1.digit == kNo) {
        return QStringLiteral("有效数字(第一环)错误");
    }
    if (b2.digit == kNo) {
        return QStringLiteral("有效数字(第二环)错误");
    }
    if (b3.digit == kNo) {
        return QStringLiteral("有效数字(第三环)错误");
    }
    if (tolerance.tolerance == nullptr) {
        return QStringLiteral("误差(右一)错误");
    }
    if (multiplier.unit == nullptr) {
        return QStringLiteral("倍率(右二)错误");
    }
    const int digits =
        fourBands ? b1.digit * 10 + b2.digit : b1.digit * 100 + b2.digit * 10 + b3.digit;
    return DecimalText(digits, multiplier.power) + QString::fromUtf8(multiplier.unit) +
           QStringLiteral("±") + QLatin1String(tolerance.tolerance) + QLatin1Char('%');
}

// What one step of the walk does.
enum class Step {
    ChooseColor,       // press a band, pick an item with the left or right button
    DismissWithEscape, // press a band, Esc in the pop-up
    DismissWithClick,  // press a band, click outside the pop-up
    ClickFourBands,    // 单选框1
    ClickFiveBands,    // 单选框2
    Type,              // click into 编辑框1 and type a short mixed string
    PasteLongText,     // click into 编辑框1 and paste 100,000 characters
    Tab,
    BackTab,
};

// How often each step is drawn, out of the sum of all weights. Long pastes
// are rare because laying out 100,000 characters dominates the run time.
struct Weighted {
    Step step;
    int weight;
};
constexpr Weighted kStepWeights[] = {
    {Step::ChooseColor, 330},     {Step::DismissWithEscape, 60},
    {Step::DismissWithClick, 60}, {Step::ClickFourBands, 100},
    {Step::ClickFiveBands, 100},  {Step::Type, 150},
    {Step::PasteLongText, 4},     {Step::Tab, 100},
    {Step::BackTab, 96},
};

// The same numbers from the same seed with any standard library: the engine
// is fully specified, and the ranges are cut by hand instead of with the
// library's distributions.
class Rng {
public:
    explicit Rng(quint64 seed) : m_engine(seed) {}
    int below(int n) { return static_cast<int>(m_engine() % static_cast<quint64>(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool percent(int p) { return below(100) < p; }
    QPoint inside(const QRect& r) { // a point not on the outermost pixels
        return {between(r.left() + 1, r.right() - 1), between(r.top() + 1, r.bottom() - 1)};
    }

private:
    std::mt19937_64 m_engine;
};

// What the window must show.
struct Expected {
    std::array<int, 5> items = kInitialItems; // the item each band was painted with
    BandColor color(int band) const { return kItems[items[band - 1] - 1].painted; }
    bool fourBands = false;
    QString text; // 编辑框1
};

// The result box's text and selection as typing changes them: typing replaces
// the selection, Backspace takes one character (a surrogate pair whole).
struct TextModel {
    QString text;
    int anchor = 0;
    int position = 0;

    void insert(const QString& s) {
        const int start = std::min(anchor, position);
        text.replace(start, std::abs(position - anchor), s);
        anchor = position = start + static_cast<int>(s.size());
    }
    void backspace() {
        if (anchor != position) {
            insert(QString());
            return;
        }
        if (position == 0) {
            return;
        }
        int width = 1;
        if (position >= 2 && text[position - 1].isLowSurrogate() &&
            text[position - 2].isHighSurrogate()) {
            width = 2;
        }
        position -= width;
        anchor = position;
        text.remove(position, width);
    }
};

// Emoji as an input method commits them: single code points, one with a
// variation selector, a ZWJ sequence and a flag.
const QStringList kEmoji = {
    QStringLiteral("😀"),      QStringLiteral("🎉"),           QStringLiteral("🔥"),
    QStringLiteral("❤️"), QStringLiteral("👩‍💻"), QStringLiteral("🇨🇳"),
};

// The steps of each row: TAVREL_TORTURE_STEPS, or the default; 0 when the
// variable is no number.
int StepsPerSeed() {
    if (!qEnvironmentVariableIsSet("TAVREL_TORTURE_STEPS")) {
        return kDefaultStepsPerSeed;
    }
    bool ok = false;
    const int steps = qEnvironmentVariable("TAVREL_TORTURE_STEPS").toInt(&ok);
    return ok ? steps : 0;
}

// TAVREL_TORTURE_SEED, decimal or 0x hexadecimal, when it is set and a number.
std::optional<quint64> SeedFromEnvironment() {
    bool ok = false;
    const quint64 seed = qEnvironmentVariable("TAVREL_TORTURE_SEED").toULongLong(&ok, 0);
    return ok ? std::optional<quint64>(seed) : std::nullopt;
}

QString RandomChinese(Rng& rng, int count) {
    QString s;
    for (int i = 0; i < count; ++i) {
        s += QChar(static_cast<char16_t>(rng.between(0x4E00, 0x9FA5)));
    }
    return s;
}

// Offscreen windows cannot be raised or grab the keyboard; each pop-up says
// so. Those lines are about the test platform, not the program, and would
// bury everything else in thousands of steps.
QtMessageHandler g_testLogHandler = nullptr;
void DropPlatformLimits(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support"))) {
        return;
    }
    g_testLogHandler(type, context, text);
}

} // namespace

class TestTorture : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<Rng> m_rng;
    Expected m_expected;
    QStringList m_log; // one short token per step

    BandBox* band(int n) const { return m_window->band(n); }
    QTextEdit* result() const { return m_window->findChild<QTextEdit*>("编辑框1"); }
    QRadioButton* radio(int n) const {
        return m_window->findChild<QRadioButton*>(QStringLiteral("单选框%1").arg(n));
    }

    Step drawStep() {
        int total = 0;
        for (const Weighted& w : kStepWeights) {
            total += w.weight;
        }
        int pick = m_rng->below(total);
        for (const Weighted& w : kStepWeights) {
            if (pick < w.weight) {
                return w.step;
            }
            pick -= w.weight;
        }
        return Step::Tab;
    }

    // A band the user can see: band 3 is hidden in the four-band layout.
    int visibleBand() {
        static constexpr int kFour[] = {1, 2, 4, 5};
        return m_expected.fourBands ? kFour[m_rng->below(4)] : m_rng->between(1, 5);
    }

    // The offscreen platform leaves no window active once a pop-up has
    // closed, where a window manager keeps the main window active; give the
    // activation back as the window manager would, so that keys still reach
    // the window.
    void reactivateAfterPopup() {
        if (!m_window->isActiveWindow()) {
            m_window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        }
    }

    // ---- steps ----

    void chooseColor() {
        const int n = visibleBand();
        const int position = m_rng->between(1, kItemCount);
        const bool right = m_rng->percent(50);
        const QPoint at = m_rng->inside(band(n)->rect());
        m_log << QStringLiteral("C%1:%2%3").arg(n).arg(position).arg(right ? 'R' : 'L');
        const bool opened = fixture::PressBand(
            band(n),
            [&](QMenu* popup) {
                QAction* item = popup->actions().value(position - 1);
                const QPoint inItem = m_rng->inside(popup->actionGeometry(item));
                fixture::PointAt(popup, inItem);
                QTest::mouseClick(popup, right ? Qt::RightButton : Qt::LeftButton, {}, inItem);
            },
            at);
        QVERIFY2(opened, "a press on a visible band opened no pop-up");
        reactivateAfterPopup();

        m_expected.items[n - 1] = position;
        m_expected.text = ExpectedResult(m_expected.fourBands, m_expected.items);
        const BandColor painted = m_expected.color(n);
        QVERIFY(m_window->selectedBand() == band(n));
        QCOMPARE(m_window->currentColor(), painted);
        checkEvaluated();
    }

    void dismissPopup(bool withEscape) {
        const int n = visibleBand();
        const QPoint at = m_rng->inside(band(n)->rect());
        const int side = m_rng->below(4);
        const int gap = m_rng->between(1, 40);
        m_log << QStringLiteral("%1%2").arg(withEscape ? 'E' : 'O').arg(n);
        const bool opened = fixture::PressBand(
            band(n),
            [&](QMenu* popup) {
                if (withEscape) {
                    QTest::keyClick(popup, Qt::Key_Escape);
                    return;
                }
                const QRect r = popup->rect();
                const QPoint outside[] = {{r.left() - gap, r.center().y()},
                                          {r.right() + gap, r.center().y()},
                                          {r.center().x(), r.top() - gap},
                                          {r.center().x(), r.bottom() + gap}};
                QTest::mouseClick(popup, Qt::LeftButton, {}, outside[side]);
            },
            at);
        QVERIFY2(opened, "a press on a visible band opened no pop-up");
        reactivateAfterPopup();
        QVERIFY2(m_window->selectedBand() == band(n), "the pressed band stays selected");
        checkState();
    }

    void clickRadio(int n) {
        QRadioButton* button = radio(n);
        // Only the indicator and the text take a click, not the whole rectangle.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.iconSize = button->iconSize();
        const QRect clickable =
            button->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, button);
        m_log << QStringLiteral("R%1").arg(n);
        QTest::mouseClick(button, Qt::LeftButton, {}, m_rng->inside(clickable));

        m_expected.fourBands = n == 1;
        m_expected.text = ExpectedResult(m_expected.fourBands, m_expected.items);
        checkEvaluated();
    }

    // Clicks into the result box, where the caret lands is the box's own
    // business; returns the text and selection that typing starts from.
    TextModel clickIntoResult() {
        QTextEdit* box = result();
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {},
                          m_rng->inside(box->viewport()->rect()));
        const QTextCursor cursor = box->textCursor();
        return {m_expected.text, cursor.anchor(), cursor.position()};
    }

    void typeIntoResult() {
        m_log << QStringLiteral("T");
        TextModel model = clickIntoResult();
        QVERIFY2(result()->hasFocus(), "a click into the result box gives it the focus");
        QWindow* window = m_window->windowHandle();
        const int count = m_rng->between(1, 12);
        QString typed; // for the log: what was typed, control keys as ^X
        for (int i = 0; i < count; ++i) {
            const int kind = m_rng->below(100);
            if (kind < 50) { // printable ASCII
                const char c = static_cast<char>(m_rng->between(0x20, 0x7E));
                QTest::keyClick(window, c);
                model.insert(QString(QLatin1Char(c)));
                typed += QLatin1Char(c);
            } else if (kind < 80) { // Chinese or emoji, committed by an input method
                const QString text = kind < 68
                                         ? RandomChinese(*m_rng, m_rng->between(1, 4))
                                         : kEmoji[m_rng->below(static_cast<int>(kEmoji.size()))];
                QInputMethodEvent commit;
                commit.setCommitString(text);
                QObject* focus = QGuiApplication::focusObject();
                QVERIFY2(focus != nullptr, "an input method finds no focused object to commit to");
                QCoreApplication::sendEvent(focus, &commit);
                model.insert(text);
                typed += text;
            } else if (kind < 90) {
                QTest::keyClick(window, Qt::Key_Backspace);
                model.backspace();
                typed += QLatin1String("^H");
            } else if (kind < 95) { // Enter starts a new line
                QTest::keyClick(window, Qt::Key_Return);
                model.insert(QStringLiteral("\n"));
                typed += QLatin1String("^M");
            } else { // another control character, which is not text
                static constexpr char kControls[] = {0x01, 0x02, 0x07, 0x0C, 0x0E, 0x13,
                                                     0x16, 0x1A, 0x1C, 0x1F, 0x7F};
                const char c = kControls[m_rng->below(static_cast<int>(sizeof kControls))];
                QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(QLatin1Char(c)),
                                    Qt::NoModifier);
                typed += QStringLiteral("^%1").arg(QChar(c ^ 0x40));
            }
        }
        m_log.last() = QStringLiteral("T\"%1\"").arg(typed);
        m_expected.text = model.text;
        checkState();
    }

    void pasteLongText() {
        // Lines end at random, a few hundred characters long on average, so
        // most of them wrap in the box.
        QString text;
        text.reserve(100'010);
        while (text.size() < 100'000) {
            const int kind = m_rng->below(100);
            if (kind < 55) {
                text += QStringLiteral("47KΩ±5% resistor ");
            } else if (kind < 85) {
                text += RandomChinese(*m_rng, 8);
            } else if (kind < 95) {
                text += kEmoji[m_rng->below(static_cast<int>(kEmoji.size()))];
            } else {
                text += QLatin1Char('\n');
            }
        }
        text.truncate(text[99'999].isHighSurrogate() ? 99'999 : 100'000);
        QGuiApplication::clipboard()->setText(text);
        QCOMPARE(QGuiApplication::clipboard()->text().size(), text.size());

        m_log << QStringLiteral("P%1").arg(text.size());
        TextModel model = clickIntoResult();
        QVERIFY2(result()->hasFocus(), "a click into the result box gives it the focus");
        QTest::keyClick(m_window->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        model.insert(text);
        m_expected.text = model.text;
        checkState();
    }

    void moveFocus(bool forward) {
        m_log << QString(forward ? QLatin1Char('>') : QLatin1Char('<'));
        if (forward) {
            QTest::keyClick(m_window->windowHandle(), Qt::Key_Tab);
        } else {
            QTest::keyClick(m_window->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        }
        // Only the tab stops take the focus by Tab.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus != nullptr, "the window lost the focus");
        const QStringList tabStops = {"单选框1", "单选框2", "编辑框1", "简单超文本框1"};
        QVERIFY2(tabStops.contains(focus->objectName()), qPrintable(focus->objectName()));
        checkState();
    }

    // ---- checks ----

    // After a step that evaluates: the text is also what the evaluation
    // makes of the colours the window holds, band 3 included while hidden.
    void checkEvaluated() {
        const QString shown = result()->toPlainText();
        const QString evaluated = QString::fromStdString(tavrel::EvaluateBands(
            radio(1)->isChecked() ? 4 : 5, band(1)->bandColor(), band(2)->bandColor(),
            band(3)->bandColor(), band(4)->bandColor(), band(5)->bandColor()));
        QCOMPARE(shown, evaluated);
        checkState();
    }

    // The window shows exactly what the model expects: colours, layout,
    // radio buttons and text, no pop-up left open, the window still open.
    void checkState() {
        QVERIFY2(m_window->isVisible(), "the window closed");
        QVERIFY2(QApplication::activePopupWidget() == nullptr, "a pop-up is still open");
        QVERIFY2(m_window->findChildren<QMenu*>("ColorMenuPopup").isEmpty(),
                 "a pop-up outlived its press");
        const int* lefts = m_expected.fourBands ? kFourBandLefts : kFiveBandLefts;
        for (int n = 1; n <= 5; ++n) {
            const QString what = QStringLiteral("band %1").arg(n);
            QVERIFY2(band(n)->bandColor() == m_expected.color(n),
                     qPrintable(what + QStringLiteral(" colour %1, expected %2")
                                           .arg(static_cast<uint>(band(n)->bandColor()), 0, 16)
                                           .arg(static_cast<uint>(m_expected.color(n)), 0, 16)));
            QVERIFY2(band(n)->geometry() == QRect(lefts[n - 1], 1, 25, 70),
                     qPrintable(what + QStringLiteral(" at %1").arg(band(n)->x())));
            const bool hidden = m_expected.fourBands && n == 3;
            QVERIFY2(band(n)->isHidden() == hidden, qPrintable(what + " visibility"));
        }
        QCOMPARE(radio(1)->isChecked(), m_expected.fourBands);
        QCOMPARE(radio(2)->isChecked(), !m_expected.fourBands);
        const QString shown = result()->toPlainText();
        if (shown != m_expected.text) { // QCOMPARE would print 100,000 characters
            const qsizetype diverge = std::mismatch(shown.begin(), shown.end(),
                                                    m_expected.text.begin(), m_expected.text.end())
                                          .first -
                                      shown.begin();
            QFAIL(qPrintable(QStringLiteral("result box holds %1 characters, expected %2; first "
                                            "difference at %3: \"%4\" against \"%5\"")
                                 .arg(shown.size())
                                 .arg(m_expected.text.size())
                                 .arg(diverge)
                                 .arg(shown.mid(diverge, 20), m_expected.text.mid(diverge, 20))));
        }
    }

    void reportFailure(quint64 seed, int step, int steps) const {
        qInfo().noquote() << QStringLiteral(
                                 "walk failed at step %1 of %2 with seed %3; replay with "
                                 "TAVREL_TORTURE_SEED=%3 TAVREL_TORTURE_STEPS=%1. Steps:\n%4")
                                 .arg(step)
                                 .arg(steps)
                                 .arg(seed)
                                 .arg(m_log.join(QLatin1Char(' ')));
    }

private slots:
    void initTestCase() {
        QVERIFY2(StepsPerSeed() > 0, "TAVREL_TORTURE_STEPS is not a positive number");
        QVERIFY2(!qEnvironmentVariableIsSet("TAVREL_TORTURE_SEED") || SeedFromEnvironment(),
                 "TAVREL_TORTURE_SEED is not a number");
        g_testLogHandler = qInstallMessageHandler(DropPlatformLimits);
    }
    void cleanupTestCase() { qInstallMessageHandler(g_testLogHandler); }

    void init() {
        m_window = fixture::OpenWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_expected = Expected{};
        m_log.clear();
    }
    void cleanup() {
        fixture::CloseWindow(m_window);
        QGuiApplication::clipboard()->clear();
    }

    void randomUseKeepsTheWindowConsistent_data() {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<int>("steps");
        const int steps = StepsPerSeed();
        if (const std::optional<quint64> seed = SeedFromEnvironment()) {
            QTest::addRow("seed %llu", *seed) << *seed << steps;
            return;
        }
        for (quint64 seed : kDefaultSeeds) {
            QTest::addRow("seed %llu", seed) << seed << steps;
        }
    }
    void randomUseKeepsTheWindowConsistent() {
        QFETCH(quint64, seed);
        QFETCH(int, steps);
        m_rng = std::make_unique<Rng>(seed);
        checkState(); // the walk starts from the window as it opens
        std::array<int, std::size(kStepWeights)> taken{};
        for (int i = 1; i <= steps; ++i) {
            const Step step = drawStep();
            ++taken[static_cast<std::size_t>(step)];
            switch (step) {
            case Step::ChooseColor:
                chooseColor();
                break;
            case Step::DismissWithEscape:
                dismissPopup(true);
                break;
            case Step::DismissWithClick:
                dismissPopup(false);
                break;
            case Step::ClickFourBands:
                clickRadio(1);
                break;
            case Step::ClickFiveBands:
                clickRadio(2);
                break;
            case Step::Type:
                typeIntoResult();
                break;
            case Step::PasteLongText:
                pasteLongText();
                break;
            case Step::Tab:
                moveFocus(true);
                break;
            case Step::BackTab:
                moveFocus(false);
                break;
            }
            if (QTest::currentTestFailed()) {
                reportFailure(seed, i, steps);
                return;
            }
        }
        qInfo("%d steps: %d colours chosen, %d pop-ups dismissed by Esc and %d by a click, "
              "%d and %d radio clicks, %d typings, %d pastes, %d Tab and %d Shift+Tab",
              steps, taken[0], taken[1], taken[2], taken[3], taken[4], taken[5], taken[6], taken[7],
              taken[8]);
    }
};

QTEST_MAIN(TestTorture)
#include "test_torture.moc"
