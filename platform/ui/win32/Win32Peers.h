#pragma once

#include <windows.h>

#include <vector>

#include "platform/ui/TControl.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TRadioGroup.h"

namespace platform::win32 {

// What takes the next message of the thread, as GetMessageA does: TRUE for a message, FALSE for
// WM_QUIT, -1 where it fails.
using GetMessageFunction = BOOL(WINAPI*)(MSG* message, HWND window, UINT first, UINT last);

// The exit code of a program whose message loop could take no message. GetMessageA fails only
// for a window or a place for the message that isn't one, which the loop never gives it; should
// it fail all the same, the loop can't go on, and the program ends as one that could not run,
// as a failed start does, not with what the last message left behind.
inline constexpr int messageLoopFailed = 1;

// The program's message loop over the messages that `getMessage` takes, the keys to the dialog
// manager of `dialog` first, until WM_QUIT; the exit code that WM_QUIT carries, or
// messageLoopFailed. The program runs it with GetMessageA, its tests with stand-ins.
int runMessageLoop(HWND dialog, GetMessageFunction getMessage);

// The windows behind the class library's forms and controls, for the Win32 peer's tests. The
// program itself never needs them.
HWND windowOf(const TForm& form);
HWND windowOf(const TControl& control);
std::vector<HWND> buttonsOf(const TRadioGroup& group);

}  // namespace platform::win32
