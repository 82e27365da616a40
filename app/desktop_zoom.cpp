// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop_zoom.h"

#include "desktop_text.h"

#include <QApplication>
#include <QString>

// Qt scales a whole application by one factor only from QT_SCALE_FACTOR,
// read before the platform theme exists, so before the desktop's font is
// known; the same global factor is set afterwards through Qt's own high-DPI
// scaling, which has no public interface for it (Qt 6.4 to 6.11 alike).
#include <QtGui/private/qhighdpiscaling_p.h>

namespace tavrel {
namespace {

// The factor the user set in the environment, read as Qt reads it.
double UsersScaleFactor() {
    bool ok = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && factor > 0 ? factor : 1.0;
}

} // namespace

void ZoomWithDesktopText() {
    const double zoom = TextZoom(QApplication::font());
    if (zoom > 1.0) {
        QHighDpiScaling::setGlobalFactor(UsersScaleFactor() * zoom);
    }
}

} // namespace tavrel
