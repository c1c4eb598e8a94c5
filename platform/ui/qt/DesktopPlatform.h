#pragma once
#include <QByteArray>
#include <functional>

namespace platform::qt {

// Reads one variable of the process's environment; empty where it is unset.
using EnvironmentVariable = std::function<QByteArray(const char* name)>;

// The platform plugins, as Qt's -platform takes them, that the program starts on where the
// desktop calls for another than Qt's own choice; empty where Qt's choice, or the user's
// QT_QPA_PLATFORM, stands.
//
// GNOME's compositor draws no frames for Wayland programs; the frame that Qt draws there
// itself cuts the title off, and Wayland lets no program place its windows, so the message
// stands in a corner. Through XWayland, GNOME draws the frame and honours the places the
// program asks for, as on X11. Only a GNOME session on Wayland with an X11 display in it is
// started there, with Wayland as the fallback.
QByteArray desktopPlatform(const EnvironmentVariable& variable);

}  // namespace platform::qt
