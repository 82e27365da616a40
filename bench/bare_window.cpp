// SPDX-License-Identifier: GPL-3.0-or-later
// The floor that the calculator's start-up is measured against: the plain Qt
// Widgets window a user could have instead. It shows a window of the same
// client size, caption and kinds of controls with the same Chinese labels,
// but none of our own code (no custom painting, no menu style, no colour
// table, no frame fitting), no text in its hypertext view and no window icon.
// What a Qt program of this shape costs to start, Tavrel cannot do better
// than.
//
// It starts at the same place as the calculator (centred, client 405 x 366
// fixed) and closes like it (window close button or Esc).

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

    auto* menu = new QMenu(&window);
    for (const char* name : {"棕色", "红色", "橙色", "黄色", "绿色", "蓝色", "紫色", "灰色",
                             "白色", "黑色", "金色", "银色", "无色*"}) {
        menu->addAction(QString::fromUtf8(name));
    }

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);

    window.setFixedSize(405, 366);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        window.move(area.x() + (area.width() - 407) / 2, area.y() + (area.height() - 387) / 2);
    }
    window.show();
    return QApplication::exec();
}
