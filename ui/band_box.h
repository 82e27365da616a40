// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "band_color_table.h"

#include <QKeySequence>
#include <QWidget>

namespace tavrel {

// One colour band of the resistor drawing. It stores its BandColor exactly as
// written, kNoColor included, and fills its whole rectangle with it; kNoColor
// is painted in the palette's button face colour.
class BandBox : public QWidget {
    Q_OBJECT

public:
    explicit BandBox(QWidget* parent = nullptr);

    BandColor bandColor() const { return m_color; }
    void setBandColor(BandColor color);

    // The band's place on the resistor ("第一环"). Screen readers and the
    // tooltip name the place and the current colour: "第一环：棕色".
    void setPlaceName(const QString& place);
    QString placeName() const { return m_place; }

    // The key that presses the band from anywhere in the window (Ctrl+1 for
    // the leftmost band shown), or none while the band is hidden. Screen
    // readers hear it in the band's description and key binding.
    void setShortcut(const QKeySequence& key);
    QKeySequence shortcut() const { return m_shortcut; }

    // Presses the band without the mouse, for its key or a screen reader's
    // Press: leftPressed is raised from the event loop, not from inside the
    // caller, so that the modal pop-up never runs inside a key handler or
    // inside an accessibility call that waits for its answer. Ignored while
    // a pop-up is open.
    void pressWithoutMouse();
    // True while leftPressed runs for a press without the mouse.
    bool pressedWithoutMouse() const { return m_pressedWithoutMouse; }

signals:
    // A left mouse button went down over the band (not the release), or the
    // band was pressed without the mouse (pressWithoutMouse).
    void leftPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Describe();

    BandColor m_color = 0;
    QString m_place;
    QKeySequence m_shortcut;
    bool m_pressedWithoutMouse = false;
};

} // namespace tavrel
