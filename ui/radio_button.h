// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRadioButton>

namespace tavrel {

// A radio button whose text wraps onto further lines, between words or
// between Chinese characters, when it does not fit beside the circle on
// one line; on one line it is the style's own radio button.
class RadioButton : public QRadioButton {
    Q_OBJECT

public:
    using QRadioButton::QRadioButton;

    // The text as drawn: the lines it is broken into, joined by line feeds.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tavrel
