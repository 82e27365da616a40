// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_factory.h"

#include "band_accessible.h"
#include "band_box.h"
#include "credits_accessible.h"
#include "group_accessible.h"

#include <QAccessible>
#include <QGroupBox>
#include <QTextBrowser>

namespace tavrel {
namespace {

// The window has one group box and one hypertext view (the credits), so
// these kinds stand for those controls.
QAccessibleInterface* CreateInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(BandBox::staticMetaObject.className())) {
        return new BandAccessible(static_cast<BandBox*>(object));
    }
    if (className == QLatin1String(QGroupBox::staticMetaObject.className())) {
        return new GroupAccessible(static_cast<QGroupBox*>(object));
    }
    if (className == QLatin1String(QTextBrowser::staticMetaObject.className())) {
        return new CreditsAccessible(static_cast<QTextBrowser*>(object));
    }
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() {
    // The toolkit keeps a factory only once, however often it is installed.
    QAccessible::installFactory(CreateInterface);
}

} // namespace tavrel
