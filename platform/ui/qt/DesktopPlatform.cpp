/*
 * Picks the platform plugins from four environment variables, with an empty result unless every
 * condition holds.
 */
#include "DesktopPlatform.h"

#include <QList>

namespace platform::qt {

QByteArray desktopPlatform(const EnvironmentVariable& variable) {
    if (!variable("QT_QPA_PLATFORM").isEmpty() || variable("XDG_SESSION_TYPE") != "wayland" ||
        variable("DISPLAY").isEmpty()) {
        return {};
    }
    // A list of names, most specific first: "ubuntu:GNOME", "GNOME-Classic:GNOME".
    for (const QByteArray& desktop : variable("XDG_CURRENT_DESKTOP").split(':')) {
        // Whole entries are compared, ignoring case, so "GNOME-Classic:GNOME" matches only at its
        // second entry.
        if (desktop.compare("GNOME", Qt::CaseInsensitive) == 0) {
            return "xcb;wayland";
        }
    }
    return {};
}

}  // namespace platform::qt
