// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QWidget>

#include <memory>

class QMenu;
class QStyle;

namespace tavrel {

// The menu skin of the main window: it has no appearance of its own and is
// never shown. It owns the look of the colour menu's pop-up (the style that
// draws the items) and the swatches of the colour items; the pop-up gets both
// through Apply() without knowing how they are drawn.
class MenuSkin : public QWidget {
    Q_OBJECT

public:
    explicit MenuSkin(QWidget* parent = nullptr);
    ~MenuSkin() override;

    // The swatch of the colour item at table position 1 to 13, or a null icon
    // for "无色*". It is drawn at paint time, so it is sharp at any scale.
    static QIcon Swatch(int position);

    // Gives a pop-up menu the skin's look.
    void Apply(QMenu* popup) const;

private:
    std::unique_ptr<QStyle> m_style;
};

} // namespace tavrel
