// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

namespace tavrel {

class BandBox;

// A band as assistive technology meets it: a push button named by its place
// and colour ("第一环：棕色"), whose Press opens the band's colour pop-up as
// its key does, with that key as the action's key binding.
class BandAccessible : public QAccessibleWidget {
public:
    explicit BandAccessible(BandBox* band);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    BandBox* band() const;
};

} // namespace tavrel
