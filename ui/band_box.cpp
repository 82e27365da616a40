// SPDX-License-Identifier: GPL-3.0-or-later
#include "band_box.h"

#include "color_items.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace tavrel {

BandBox::BandBox(QWidget* parent) : QWidget(parent) {
    // paintEvent fills every pixel of rect(), so Qt is told it need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Only the colour changes what is drawn, so only this setter repaints; place and shortcut change
// texts alone.
void BandBox::setBandColor(BandColor color) {
    m_color = color;
    Describe();
    update();
}

void BandBox::setPlaceName(const QString& place) {
    m_place = place;
    Describe();
}

void BandBox::setShortcut(const QKeySequence& key) {
    m_shortcut = key;
    Describe();
}

// Called by every setter, so the name, tooltip and description always reflect the current place,
// colour and shortcut together. The description mentions a key only when one is set.
void BandBox::Describe() {
    const QString text = m_place + QStringLiteral("：") + BandColorName(m_color);
    setAccessibleName(text);
    setToolTip(text);
    setAccessibleDescription(m_shortcut.isEmpty()
                                 ? QStringLiteral("按下鼠标左键选择这一环的颜色")
                                 : QStringLiteral("按 %1 或按下鼠标左键选择这一环的颜色")
                                       .arg(m_shortcut.toString(QKeySequence::NativeText)));
}

void BandBox::pressWithoutMouse() {
    // Queued with this band as context: the lambda runs on a later pass of the event loop, and is
    // dropped if the band is deleted before then.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Checked when the press runs rather than when it was asked for, because the band may
            // have been hidden or a pop-up opened in between.
            if (isHidden() || QApplication::activePopupWidget() != nullptr) {
                return;
            }
            // The pop-up's modal loop runs inside the handler; the band may
            // be gone by the time it returns.
            const QPointer<BandBox> self(this);
            // The flag is true only for the duration of the emit, so slots can tell a key or
            // screen-reader press from a mouse press.
            m_pressedWithoutMouse = true;
            emit leftPressed();
            // Writing to a deleted band would touch freed memory, so the flag is reset only if the
            // band survived the handler.
            if (!self.isNull()) {
                m_pressedWithoutMouse = false;
            }
        },
        Qt::QueuedConnection);
}

namespace {

// The colour a BandColor is painted with: 0x00BBGGRR, or the face colour.
QColor PaintColor(BandColor color, const QPalette& palette) {
    if (color == kNoColor) {
        return palette.color(QPalette::Button);
    }
    // With the 0x00BBGGRR layout, 0x00336699 gives red 0x99 (153), green 0x66 (102) and blue 0x33
    // (51).
    const auto bits = static_cast<std::uint32_t>(color);
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                  static_cast<int>((bits >> 16) & 0xFF));
}

} // namespace

void BandBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The palette is read on each paint, so a kNoColor band follows palette changes.
    painter.fillRect(rect(), PaintColor(m_color, palette()));
}

void BandBox::mousePressEvent(QMouseEvent* event) {
    // A left press is accepted and handled here. Other buttons go to QWidget's handler, which
    // ignores them so that they can reach the parent.
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit leftPressed();
        return;
    }
    QWidget::mousePressEvent(event);
}

} // namespace tavrel
