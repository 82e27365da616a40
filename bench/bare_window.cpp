// The floor that the calculator's start-up is measured against: a plain Qt
// Widgets program that shows a window of the same client size, caption and
// kinds of controls with the same Chinese texts, but none of our own code (no
// custom painting, no menu style, no colour table, no frame fitting). What a
// Qt program of this shape costs to start, Tavrel cannot do better than.
//
// It starts at the same place as the calculator (centred, client 405 x 366
// fixed) and closes like it (window close button or Esc).
//
// Built a second time with BARE_WITH_ICON (bench_bare_window_icon), it also
// carries the program's window icon, by the program's own code: a 256-pixel
// icon costs the window manager and the X server time before the window is
// mapped, so that variant is the floor for a window that has to have it.

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextEdit>
#include <QWidget>

#ifdef BARE_WITH_ICON
#include "window_icon.h"
#endif

int main(int argc, char** argv) {
    QApplication application(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Tavrelv1.2"));
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* group = new QGroupBox(QStringLiteral("Tavrel"), &window);
    group->setGeometry(28, 16, 344, 288);

    const auto label = [group](const char* text, int top) {
        auto* l = new QLabel(QString::fromUtf8(text), group);
        l->setGeometry(40, top, 120, 24);
    };
    label("点击选择电阻类型：", 15);
    label("点击选择电阻颜色：", 68);
    label("当前颜色的电阻值为：", 188);

    auto* four = new QRadioButton(QStringLiteral("四环"), group);
    four->setGeometry(96, 41, 48, 24);
    auto* five = new QRadioButton(QStringLiteral("五环"), group);
    five->setGeometry(186, 41, 56, 24);
    five->setChecked(true);

    // Five plain coloured rectangles where the calculator draws its bands.
    const QColor colours[5] = {QColor(128, 0, 0), QColor(255, 0, 0), QColor(255, 128, 0),
                               QColor(0, 0, 0), QColor(0, 255, 0)};
    for (int i = 0; i < 5; ++i) {
        auto* band = new QWidget(group);
        band->setGeometry(39 + 35 + 40 * i, 100, 25, 70);
        QPalette palette = band->palette();
        palette.setColor(QPalette::Window, colours[i]);
        band->setPalette(palette);
        band->setAutoFillBackground(true);
    }

    auto* result = new QTextEdit(group);
    result->setGeometry(38, 219, 256, 48);
    QFont font = result->font();
    font.setPixelSize(24);
    result->setFont(font);
    result->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    result->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* credits = new QTextBrowser(&window);
    credits->setGeometry(100, 312, 220, 42);
    credits->setFrameShape(QFrame::NoFrame);
    credits->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    credits->setHtml(QStringLiteral("<p style='margin:0'><b>Tavrel</b> 1.2 色环电阻计算器</p>"
                                    "<p style='margin:0'>基于 Qt 构建，"
                                    "<a href='https://example.org/'>许可证</a></p>"));

    auto* menu = new QMenu(&window);
    for (const char* name : {"棕色", "红色", "橙色", "黄色", "绿色", "蓝色", "紫色", "灰色",
                             "白色", "黑色", "金色", "银色", "无色*"}) {
        menu->addAction(QString::fromUtf8(name));
    }

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);

#ifdef BARE_WITH_ICON
    window.setWindowIcon(tavrel::WindowIcon());
#endif
    window.setFixedSize(405, 366);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        window.move(area.x() + (area.width() - 407) / 2, area.y() + (area.height() - 387) / 2);
    }
    window.show();
    return QApplication::exec();
}
