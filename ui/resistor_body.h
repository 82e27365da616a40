#pragma once

#include <QWidget>

namespace tavrel {

// The resistor's body: a pale fill with a thin black rounded outline. The
// bands are its children and are drawn over it.
class ResistorBody : public QWidget {
    Q_OBJECT

public:
    explicit ResistorBody(QWidget* parent = nullptr);

    static constexpr QRgb kBodyColor = 0xFFC4F0F0; // (196, 240, 240)

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tavrel
