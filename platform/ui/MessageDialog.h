#pragma once

#include "platform/text/Text.h"

namespace platform {

// The plain message dialog: modal, centred on the screen, the application's title as its
// caption, the text, no icon and a single "OK" button. Returns when the user has closed it.
void showMessage(const Text& message);

}  // namespace platform
