#pragma once

#include "band_color_table.h"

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

signals:
    // A left mouse button went down over the band (not the release).
    void leftPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Describe();

    BandColor m_color = 0;
    QString m_place;
};

} // namespace tavrel
