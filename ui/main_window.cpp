// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include "accessible_factory.h"
#include "band_box.h"
#include "color_items.h"
#include "credits_and_frame.h"
#include "desktop_text.h"
#include "evaluate_bands.h"
#include "group_box_style.h"
#include "menu_skin.h"
#include "readable_colors.h"
#include "ui_main_window.h"
#include "wayland_toplevel.h"
#include "window_icon.h"
#include "x11_frame.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

// The frame in the window system's own pixels: QWindow::frameMargins()
// gives it in the window's units, each side rounded to a whole unit, which
// at a display scale of 1.5 turns a frame of 1 device pixel into 1.5.
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qplatformwindow.h>

#include <algorithm>
#include <cmath>

namespace tavrel {
namespace {

// Frame extents a window manager gives a fixed-size window with a caption,
// taken as the first guess so that the window usually maps at its final size.
constexpr QMargins kLikelyFrame{1, 20, 1, 1};

// How long the frame is watched for after the window maps, and again after
// each change of the frame: up to a second, in 5 ms steps.
constexpr int kFrameLooks = 200;

// How long a window manager that takes requests for the frame is given to
// answer before the window maps at the likely frame's size. openbox, xfwm4
// and mutter answer within a few milliseconds; on a busy machine xfwm4 took
// over 200 ms. The wait costs the user little: a window manager that is
// slow to answer is as slow to frame and show the window, which it must do
// before the window is seen at all. One that does not answer in time has
// the window mapped at the likely size, and the watch after the map fits it.
constexpr int kFrameAnswerMs = 500;

// The client length, in the window's units, whose outer length in device
// pixels comes closest to `outer` units at `scale` device pixels per unit,
// given a frame of `frame` device pixels along it. The client is asked for
// in whole device pixels (the units times the scale, rounded); where the
// window's size moves in steps of `step` device pixels from `base` (Qt asks
// for steps of one unit, two device pixels at a scale of 1.5), a window
// manager may round that down to a whole step. Of the units near the ideal,
// the one whose outer length misses least either way wins.
int FittedClient(int outer, int frame, qreal scale, int base, int step) {
    const qreal wanted = outer * scale;
    const int ideal = qRound((wanted - frame) / scale);
    int best = ideal;
    qreal bestMiss = -1;
    for (int units = ideal - 2; units <= ideal + 2; ++units) {
        const int asked = qRound(units * scale);
        const int granted = step > 1 && asked > base ? base + (asked - base) / step * step : asked;
        const qreal miss =
            std::max(std::abs(asked + frame - wanted), std::abs(granted + frame - wanted));
        if (bestMiss < 0 || miss < bestMiss - 1e-9) {
            best = units;
            bestMiss = miss;
        }
    }
    return best;
}

// The credits' lines at the design's pitch from the panel's corner,
// whatever line spacing the face has of its own: every face then puts the
// second line's ink where a tall caption still leaves it in view. (A fixed
// line height puts the line's baseline four fifths of the way down it.)
void LayOutCredits(QTextDocument* document) {
    document->setDocumentMargin(0);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat line = block.blockFormat();
        line.setLineHeight(design::kCreditsLinePitch, QTextBlockFormat::FixedHeight);
        line.setTopMargin(block == document->begin() ? design::kCreditsTop : 0);
        line.setBottomMargin(0);
        line.setLeftMargin(design::kCreditsLeft);
        line.setRightMargin(0);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(line);
    }
    cursor.endEditBlock();
}

} // namespace

MainWindow::MainWindow(const std::function<void(MainWindow&)>& created, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::MainWindow>()) {
    InstallAccessibleInterfaces();
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_QuitOnClose);

    for (int number = 1; number <= 5; ++number) {
        band(number)->setBandColor(
            kStandardBandColors[design::kInitialBandPositions[number - 1] - 1]);
    }
    DescribeForScreenReaders();
    for (QLabel* label : {m_ui->标签2, m_ui->标签3, m_ui->标签4}) {
        label->setBackgroundRole(QPalette::Button);
        label->setForegroundRole(QPalette::ButtonText);
    }
    // The desktop's face at the size the places are made for; a desktop
    // that wants larger text has zoomed the whole window before it was made.
    setFont(WindowFont(QApplication::font()));
    auto* captionStyle = new GroupBoxStyle();
    // Made after the group box, so gone only after it.
    captionStyle->setParent(this);
    m_ui->分组框1->setStyle(captionStyle);

    // The result box: 24-pixel text, black on white, no selection shown
    // while it lacks the focus.
    QFont resultFont = m_ui->编辑框1->font();
    resultFont.setPixelSize(24);
    resultFont.setWeight(QFont::Normal);
    resultFont.setItalic(false);
    resultFont.setUnderline(false);
    m_ui->编辑框1->setFont(resultFont);

    BuildColorMenu();
    BuildCredits();
    FollowDesktopColours();

    // Esc closes the window from every control: none of them claims the key.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    BindBandKeys();

    // The handlers that the window itself binds: band 1, the two radio
    // buttons and the first colour item. The other bands and items are
    // routed to the same handlers when the window has been created.
    connect(m_ui->图片框1, &BandBox::leftPressed, this, &MainWindow::BandPressed);
    FollowRadioButtons();
    // Queued: the choice is handled once the pop-up has closed and the band
    // handler has returned.
    connect(colorItem(1), &QAction::triggered, this, &MainWindow::ColorChosen,
            Qt::QueuedConnection);

    // The keyboard starts on the checked radio button, the first tab stop.
    (m_ui->单选框1->isChecked() ? m_ui->单选框1 : m_ui->单选框2)->setFocus();

    if (created) {
        created(*this);
    }
}

MainWindow::~MainWindow() = default;

void MainWindow::FollowRadioButtons() {
    // A click runs the clicked button's handler, also when the button was
    // checked already (that rewrites the result). A check that changes
    // without a click (a screen reader's Toggle) runs the handler once the
    // change has been made; a change made by a click is left to the click,
    // which the toolkit raises right after the change.
    // Tab enters the pair at its checked button, the pair's one tab stop;
    // the arrow keys move within the pair, and a click still focuses either.
    const auto follow = [this](QRadioButton* button, void (MainWindow::*handler)()) {
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        connect(button, &QRadioButton::clicked, this, [this, button, handler] {
            if (m_checkedWithoutClick == button) {
                m_checkedWithoutClick = nullptr;
            }
            (this->*handler)();
        });
        connect(button, &QRadioButton::toggled, this, [this, button, handler](bool checked) {
            button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
            if (!checked) {
                return;
            }
            m_checkedWithoutClick = button;
            QMetaObject::invokeMethod(
                this,
                [this, button, handler] {
                    if (m_checkedWithoutClick == button) {
                        m_checkedWithoutClick = nullptr;
                        (this->*handler)();
                    }
                },
                Qt::QueuedConnection);
        });
    };
    follow(m_ui->单选框1, &MainWindow::SwitchToFourBands);
    follow(m_ui->单选框2, &MainWindow::SwitchToFiveBands);
}

void MainWindow::BindBandKeys() {
    // Ctrl+1 to Ctrl+5 press the bands as the user sees them, from left to
    // right, whichever control has the focus; no control claims these keys.
    // (Not Alt+digit: the pop-up would close again when Alt is let go while
    // a screen reader listens to the keys.)
    for (int shown = 1; shown <= 5; ++shown) {
        const QKeySequence sequence(Qt::CTRL | Qt::Key(Qt::Key_0 + shown));
        auto* key = new QShortcut(sequence, this);
        key->setContext(Qt::WindowShortcut);
        connect(key, &QShortcut::activated, this, [this, sequence] {
            for (int number = 1; number <= 5; ++number) {
                if (band(number)->shortcut() == sequence) {
                    band(number)->pressWithoutMouse();
                }
            }
        });
    }
    NameBandKeys();
}

void MainWindow::NameBandKeys() {
    // Each band shown carries the key of its place from the left; the hidden
    // third band of the four-band layout has none.
    QList<BandBox*> shown;
    for (int number = 1; number <= 5; ++number) {
        if (!band(number)->isHidden()) {
            shown.append(band(number));
        }
    }
    std::stable_sort(shown.begin(), shown.end(),
                     [](const BandBox* a, const BandBox* b) { return a->x() < b->x(); });
    for (int number = 1; number <= 5; ++number) {
        const auto place = shown.indexOf(band(number));
        band(number)->setShortcut(place < 0 ? QKeySequence()
                                            : QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + place)));
    }
}

void MainWindow::DescribeForScreenReaders() {
    const char* const places[5] = {"第一环", "第二环", "第三环", "倍率环", "误差环"};
    for (int number = 1; number <= 5; ++number) {
        band(number)->setPlaceName(QString::fromUtf8(places[number - 1]));
    }
    m_ui->外形框1->setAccessibleName(QStringLiteral("电阻"));
    m_ui->外形框1->setAccessibleDescription(QStringLiteral("电阻的色环图"));
    m_ui->标签1->setAccessibleName(QStringLiteral("引线"));
    m_ui->单选框1->setAccessibleDescription(QStringLiteral("按四色环读取电阻值"));
    m_ui->单选框2->setAccessibleDescription(QStringLiteral("按五色环读取电阻值"));
    m_ui->编辑框1->setAccessibleName(QStringLiteral("电阻值"));
    m_ui->编辑框1->setAccessibleDescription(QStringLiteral("当前颜色的电阻值和误差，或出错的色环"));
    m_ui->简单超文本框1->setAccessibleName(QStringLiteral("关于"));
    m_ui->简单超文本框1->setAccessibleDescription(QStringLiteral("程序名称、版本和所用的库"));
}

BandBox* MainWindow::band(int number) const {
    switch (number) {
    case 1:
        return m_ui->图片框1;
    case 2:
        return m_ui->图片框2;
    case 3:
        return m_ui->图片框3;
    case 4:
        return m_ui->图片框4;
    case 5:
        return m_ui->图片框5;
    default:
        return nullptr;
    }
}

QAction* MainWindow::colorItem(int position) const {
    const QList<QAction*> items = m_colorMenu->actions();
    if (position < 1 || position > items.size()) {
        return nullptr;
    }
    return items[position - 1];
}

void MainWindow::BuildColorMenu() {
    // The window's only menu; it is never put in a menu bar, so its caption
    // never shows. Its items appear only in the pop-up of a band press.
    m_colorMenu = new QMenu(QStringLiteral("qqq"), this);
    m_colorMenu->setObjectName(QStringLiteral("ColorMenu"));
    for (int position = 1; position <= kColorItemCount; ++position) {
        auto* item = new QAction(ColorItemName(position), m_colorMenu);
        item->setData(position);
        item->setIcon(MenuSkin::Swatch(position));
        item->setIconVisibleInMenu(true);
        m_colorMenu->addAction(item);
    }
}

void MainWindow::BuildCredits() {
    connect(m_ui->简单超文本框1, &QTextBrowser::anchorClicked, this, &MainWindow::OpenLink);
}

void MainWindow::FollowDesktopColours() {
    // The theme's colours, with every text made readable on what it is
    // drawn on: a theme's link colour, say, may be too faint on its own
    // dark face colour. The window, the group box, the labels and the
    // credits all stand on the face colour for buttons, which a dark theme
    // may set apart from its window colour.
    const auto onButtonFace = [](QPalette& palette, QPalette::ColorRole role) {
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            palette.setColor(group, role, palette.color(group, QPalette::Button));
        }
    };
    QPalette window = QApplication::palette(this);
    onButtonFace(window, QPalette::Window);
    MakeTextsReadable(window);
    setPalette(window);

    // The credits sit on the window's own face colour, like a label, and
    // their link is measured against that.
    QPalette credits = window;
    onButtonFace(credits, QPalette::Base);
    MakeTextsReadable(credits);
    m_ui->简单超文本框1->setPalette(credits);
    if (m_filledOnExpose) {
        ShowCredits();
    }

    // The result box keeps black on white in every theme, and shows no
    // selection while it lacks the focus.
    QPalette result = window;
    result.setColor(QPalette::Base, Qt::white);
    result.setColor(QPalette::Text, Qt::black);
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText}) {
        const QPalette::ColorRole shown =
            role == QPalette::Highlight ? QPalette::Base : QPalette::Text;
        result.setColor(QPalette::Inactive, role, result.color(QPalette::Inactive, shown));
    }
    m_ui->编辑框1->setPalette(result);
}

bool MainWindow::event(QEvent* event) {
    // The user switched the desktop's theme while the window is open. (The
    // toolkit hands this event to event() only, never to changeEvent().)
    if (event->type() == QEvent::ApplicationPaletteChange) {
        FollowDesktopColours();
    }
    return QWidget::event(event);
}

void MainWindow::setVisible(bool visible) {
    QWidget::setVisible(visible);
    if (visible && (!m_filledOnExpose || m_watchesFrame) && windowHandle() != nullptr) {
        windowHandle()->installEventFilter(this);
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == windowHandle()) {
        const bool exposed = windowHandle()->isExposed();
        if (!m_filledOnExpose) {
            // The first expose comes once the window is on the screen, just
            // before its first frame is painted.
            m_filledOnExpose = true;
            if (!m_watchesFrame) {
                watched->removeEventFilter(this);
            }
            FillOnFirstExpose();
        } else if (m_watchesFrame && exposed && !m_exposed) {
            // Shown again after it was taken off the screen: a window
            // manager that frames the window reparents it, which unmaps and
            // maps it (and so does a minimise and restore, which keeps the
            // frame and leaves the fit as it is).
            WatchFrame(kFrameLooks);
        }
        m_exposed = exposed;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::FillOnFirstExpose() {
    // The two costly parts of the window are set only once the window is on
    // the screen, and still before its first frame is painted, which
    // therefore is complete. Setting the credits' text lays it out at once,
    // loading a bold font and shaping the Chinese text; the window icon is a
    // large property that the X server and the window manager take in. Set
    // before show(), each delayed the window's appearance by milliseconds;
    // right after show(), they still competed with the window manager for
    // the processor while it framed and mapped the window.
    setWindowIcon(WindowIcon());
    ShowCredits();
}

void MainWindow::ShowCredits() {
    // The link's colour is written into the text: the toolkit would colour
    // it from the application's palette, not from the panel's readable one.
    QTextBrowser* panel = m_ui->简单超文本框1;
    const QColor link = panel->palette().color(QPalette::Link);
    panel->setHtml(
        QStringLiteral("<p><b>%1</b>%2</p><p>%3Qt %4%5"
                       "<a href='https://www.qt.io/licensing/open-source-lgpl-obligations' "
                       "style='color:%6'>Qt 许可证</a></p>")
            .arg(DesignText(design::kCreditsProgram), DesignText(design::kCreditsProgramRest),
                 DesignText(design::kCreditsBuiltWith), QString::fromLatin1(qVersion()),
                 DesignText(design::kCreditsBuiltWithEnd), link.name()));
    LayOutCredits(panel->document());
}

void MainWindow::OpenLink(const QUrl& url) {
    // Only web links leave the program; anything else in the text is ignored.
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
        QDesktopServices::openUrl(url);
    }
}

QPoint MainWindow::CentredCorner(const QRect& screen) {
    const auto half = [](int total, int size) {
        const int spare = total - size;
        return spare >= 0 ? spare / 2 : -((-spare + 1) / 2); // rounds down
    };
    return screen.topLeft() + QPoint(half(screen.width(), kOuterSize.width()),
                                     half(screen.height(), kOuterSize.height()));
}

void MainWindow::ShowCentred() {
    QScreen* screen = QGuiApplication::primaryScreen();
    m_corner = CentredCorner(screen != nullptr ? screen->geometry() : QRect());
    const QString platform = QGuiApplication::platformName();
    const bool framed = platform == QLatin1String("xcb");
    // A Wayland client cannot place itself: there the compositor chooses
    // the place, and the outer size is xdg-shell's window geometry.
    m_placesItself = !platform.startsWith(QLatin1String("wayland"));
    m_watchesFrame = framed;
    const QMargins guess = framed ? kLikelyFrame : QMargins();
    setFixedSize(kOuterSize.shrunkBy(guess));
    if (framed) {
        AskForFrame();
    }
    if (m_placesItself) {
        move(m_corner);
    }
    show();
    if (!m_placesItself) {
        connect(windowHandle(), &QWindow::windowStateChanged, this,
                &MainWindow::RefuseLargerStates);
    }
    // The frame is known only once the window manager has framed the window.
    WatchFrame(framed ? kFrameLooks : 1);
}

void MainWindow::AskForFrame() {
    // The window is made, not yet mapped, and the window manager is asked
    // what frame it will put round it; with the answer the client gets its
    // final size before the map, and the window opens once, whole, instead
    // of opening at the likely frame's size and then changing size. A
    // window manager that gives no answer in time leaves the likely size,
    // which the watch after the map corrects.
    winId();
    if (const auto frame = AskFrameExtents(windowHandle(), kFrameAnswerMs)) {
        setFixedSize(FittedClientSize(*frame));
    }
    // From now on every frame the window manager sets is fitted anew: one
    // that frames the window only seconds after the map (a compositor
    // that starts its frames late) or changes the frame later.
    m_frameExtentsWatch = std::make_unique<FrameExtentsWatch>(windowHandle(), this,
                                                              [this] { WatchFrame(kFrameLooks); });
}

void MainWindow::RefuseLargerStates(Qt::WindowState state) {
    // The window keeps its size in every state: a maximized or full-screen
    // state that Qt's own caption asked for, or that the compositor set, is
    // withdrawn at once, before the compositor configures the window for it.
    if (state != Qt::WindowMaximized && state != Qt::WindowFullScreen) {
        return;
    }
    WithdrawStates(windowHandle(), state);
    // Qt's idea of the state follows once this change has been delivered.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (QWindow* window = windowHandle()) {
                window->setWindowStates(Qt::WindowNoState);
            }
        },
        Qt::QueuedConnection);
}

void MainWindow::WatchFrame(int looks) {
    FitOuterFrame(looks, ++m_frameWatch);
}

void MainWindow::FitOuterFrame(int attemptsLeft, unsigned watch) {
    if (watch != m_frameWatch) {
        return; // a newer watch has taken over
    }
    // Fit the client to the frame as soon as the frame is known, and keep
    // watching a little longer: a window manager that starts late frames the
    // window after it has been mapped. Without any frame by the last look,
    // the window is unframed and the client is the whole outer size.
    // The frame is asked of the window itself: the widget's frameGeometry()
    // keeps a copy of it that Qt refreshes only when the window moves or is
    // resized, and Qt 6.11's Wayland plug-in adds the caption it draws
    // without either, so that copy never has the caption there.
    // The fit is made in device pixels, where the frame is whole.
    QWindow* window = windowHandle();
    const QPlatformWindow* native = window != nullptr ? window->handle() : nullptr;
    const QMargins frame = native != nullptr ? native->frameMargins() : QMargins();
    const bool frameKnown = !frame.isNull();
    // While a window manager reparents the window into its frame, Qt may
    // work the frame out from a tree that is half made and find sides of
    // negative size (under KWin a client of 811 x 752 would follow): that
    // look is skipped, and a later one finds the frame whole.
    const bool halfMade =
        frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0;
    if (!halfMade && (frameKnown || attemptsLeft <= 1)) {
        const QSize client = FittedClientSize(frame);
        if (client != size()) {
            setFixedSize(client);
        }
        if (m_placesItself && frameGeometry().topLeft() != m_corner) {
            move(m_corner);
        }
        // On Wayland the fixed size is declared in window-geometry units,
        // the drawn caption included; Qt declares the client size there.
        DeclareFixedWindowGeometry(windowHandle(), kOuterSize);
    }
    if (attemptsLeft > 1) {
        QTimer::singleShot(5, this,
                           [this, attemptsLeft, watch] { FitOuterFrame(attemptsLeft - 1, watch); });
    }
}

QSize MainWindow::FittedClientSize(const QMargins& frame) const {
    // The frame is in device pixels, the client size in the window's units.
    QWindow* window = windowHandle();
    const QPlatformWindow* native = window != nullptr ? window->handle() : nullptr;
    const qreal scale = window != nullptr ? QHighDpiScaling::factor(window) : 1.0;
    const QSize base = native != nullptr ? native->windowBaseSize() : QSize();
    const QSize step = native != nullptr ? native->windowSizeIncrement() : QSize();
    return {FittedClient(kOuterSize.width(), frame.left() + frame.right(), scale, base.width(),
                         step.width()),
            FittedClient(kOuterSize.height(), frame.top() + frame.bottom(), scale, base.height(),
                         step.height())};
}

void MainWindow::BandPressed() {
    auto* pressed = qobject_cast<BandBox*>(sender());
    if (pressed == nullptr) {
        return;
    }
    m_selectedBand = pressed;
    const bool withoutMouse = pressed->pressedWithoutMouse();
    m_choiceMovesFocus = withoutMouse;

    // A new pop-up for every press, holding the colour menu's items; it is
    // modal and placed just below and right of the cursor. Opened without
    // the mouse, it is placed at the band instead, just below and right of
    // its centre, with the band's colour highlighted, so that a screen
    // reader names the band (the pop-up's name) and then that colour.
    QMenu popup(this);
    popup.setObjectName(QStringLiteral("ColorMenuPopup"));
    popup.setAccessibleName(pressed->placeName());
    popup.addActions(m_colorMenu->actions());
    // On the screen the menu's text is the desktop's menu font, also where
    // the whole window has been zoomed for larger text.
    popup.setFont(MenuFont(QApplication::font(&popup), TextZoom(QApplication::font())));
    m_ui->超级菜单1->Apply(&popup);
    // An item chosen without a click (a screen reader's Press) closes the
    // pop-up, as a click does, before the choice is handled.
    connect(&popup, &QMenu::triggered, &popup, [&popup] {
        if (popup.isVisible()) {
            popup.hide();
        }
    });
    QPoint place = QCursor::pos();
    if (withoutMouse) {
        place = pressed->mapToGlobal(QPoint(pressed->width() / 2, pressed->height() / 2));
        QAction* current = nullptr;
        for (QAction* item : m_colorMenu->actions()) {
            if (BandColorAt(item->data().toInt()) == pressed->bandColor()) {
                current = item;
            }
        }
        // Once the pop-up shows: a highlight set before would be announced
        // for a menu that is not on the screen yet.
        QTimer::singleShot(0, &popup, [&popup, current] {
            popup.setActiveAction(current != nullptr ? current : popup.actions().value(0));
        });
    }
    ForgetItemInterfaces();
    popup.exec(place + QPoint(3, 3));
    ForgetItemInterfaces();
}

void MainWindow::ForgetItemInterfaces() {
    // The toolkit keeps one accessibility interface per menu item and ties
    // it to the first pop-up that showed the item. Once that pop-up is gone
    // the interface is dead, yet it would be handed to every later pop-up,
    // which a screen reader then meets as thirteen empty items (Qt 6.4, and
    // still Qt 6.8). Dropping the interfaces around each pop-up gives every
    // pop-up its own.
    for (QAction* item : m_colorMenu->actions()) {
        if (QAccessibleInterface* stale = QAccessible::queryAccessibleInterface(item)) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(stale));
        }
    }
}

void MainWindow::ColorChosen() {
    auto* item = qobject_cast<QAction*>(sender());
    if (item == nullptr || m_selectedBand.isNull()) {
        return;
    }
    m_currentColor = BandColorAt(item->data().toInt());
    m_selectedBand->setBandColor(m_currentColor);
    RefreshResult(m_ui->单选框1->isChecked() ? 4 : 5);
    if (m_choiceMovesFocus) {
        // A screen reader reads out the text of the focused control; the
        // mouse user's focus stays where it was.
        m_ui->编辑框1->setFocus(Qt::OtherFocusReason);
    }
}

void MainWindow::SwitchToFourBands() {
    m_ui->图片框3->hide();
    for (int number : {1, 2, 4, 5}) {
        BandBox* b = band(number);
        b->move(kFourBandLefts[number - 1], b->y());
    }
    NameBandKeys();
    RefreshResult(4);
}

void MainWindow::SwitchToFiveBands() {
    m_ui->图片框3->show();
    for (int number = 1; number <= 5; ++number) {
        BandBox* b = band(number);
        b->move(kFiveBandLefts[number - 1], b->y());
    }
    NameBandKeys();
    RefreshResult(5);
}

void MainWindow::RefreshResult(int bandMode) {
    const std::string text =
        EvaluateBands(bandMode, band(1)->bandColor(), band(2)->bandColor(), band(3)->bandColor(),
                      band(4)->bandColor(), band(5)->bandColor());
    m_ui->编辑框1->setPlainText(QString::fromStdString(text));
}

} // namespace tavrel
