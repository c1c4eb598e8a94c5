#pragma once

#include "platform/text/Text.h"

namespace platform {

// The plain message dialog: modal, centred on the screen, the application's title as its
// caption, the text, no icon and a single "OK" button. Returns when the user has closed it.
void showMessage(const Text& message);

// The caption of every message: the application's title, which TApplication hands on here as
// soon as it is set, so that a message shown before any window exists carries it too.
const Text& messageCaption();
void setMessageCaption(const Text& caption);

}  // namespace platform
