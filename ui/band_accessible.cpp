// SPDX-License-Identifier: GPL-3.0-or-later
#include "band_accessible.h"

#include "band_box.h"

namespace tavrel {

// The band is kept as the wrapped widget and recovered by band(), and the role Button is what
// makes assistive technology present it as a push button.
BandAccessible::BandAccessible(BandBox* band) : QAccessibleWidget(band, QAccessible::Button) {}

BandBox* BandAccessible::band() const {
    return static_cast<BandBox*>(widget());
}

QAccessible::State BandAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    // Pressing opens a pop-up menu.
    s.hasPopup = true;
    return s;
}

QString BandAccessible::text(QAccessible::Text t) const {
    // Only the Accelerator text is replaced, with the shortcut in the platform's notation. Name
    // and description come from the widget's accessible name and description, which
    // BandBox::Describe keeps current.
    if (t == QAccessible::Accelerator) {
        return band()->shortcut().toString(QKeySequence::NativeText);
    }
    return QAccessibleWidget::text(t);
}

QStringList BandAccessible::actionNames() const {
    // A hidden band offers no action, so a screen reader sees nothing to press while it is off the
    // drawing.
    if (band()->isHidden()) {
        return {};
    }
    return {pressAction()};
}

void BandAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction()) {
        // pressWithoutMouse only queues the press, so this returns before any pop-up opens.
        band()->pressWithoutMouse();
    }
}

QStringList BandAccessible::keyBindingsForAction(const QString& actionName) const {
    // An empty list also covers a band without a shortcut, such as a hidden one.
    if (actionName != pressAction() || band()->shortcut().isEmpty()) {
        return {};
    }
    return {band()->shortcut().toString(QKeySequence::NativeText)};
}

} // namespace tavrel
