#pragma once

#include <windows.h>

#include <vector>

#include "platform/ui/TControl.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TRadioGroup.h"

// The windows behind the class library's forms and controls, for the Win32 peer's tests. The
// program itself never needs them.
namespace platform::win32 {

HWND windowOf(const TForm& form);
HWND windowOf(const TControl& control);
std::vector<HWND> buttonsOf(const TRadioGroup& group);

}  // namespace platform::win32
