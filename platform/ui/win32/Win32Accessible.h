#pragma once

#include <windows.h>

#include "platform/text/Text.h"

namespace platform::win32 {

// The answer to WM_GETOBJECT for a radio button that a screen reader is to tell by its
// description: the system's own object for the button's client area, which names it by its
// caption, saying that it is a radio button and giving `description` as its description. 0
// where the request is for another object or none can be made: the system's own answers then.
LRESULT describedRadioButton(HWND button, WPARAM wParam, LPARAM objectId, const Text& description);

}  // namespace platform::win32
