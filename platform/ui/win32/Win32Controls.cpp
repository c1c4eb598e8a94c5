#include "Win32Controls.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "Win32Accessible.h"
#include "platform/ui/EventHandler.h"
#include "platform/ui/RadioGroupLayout.h"

namespace platform::win32 {
namespace {

// The control that subclass() put at hand on its window.
template <class Control>
Control* controlOf(HWND window) {
    return static_cast<Control*>(
        reinterpret_cast<Win32Control*>(::GetWindowLongPtrA(window, GWLP_USERDATA)));
}

}  // namespace

void keepWindowText(Text& kept, HWND window, const Text& text) {
    kept = text;
    if (window != nullptr) ::SetWindowTextA(window, text.c_str());
}

Win32Control::~Win32Control() {
    if (handle_ == nullptr || ownProcedure_ == nullptr) return;
    ::SetWindowLongPtrA(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ownProcedure_));
    ::SetWindowLongPtrA(handle_, GWLP_USERDATA, 0);
}

void Win32Control::commanded(HWND, WORD) {}

void Win32Control::subclass(WNDPROC procedure) {
    ::SetWindowLongPtrA(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ownProcedure_ = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

LRESULT Win32Control::callOwnProcedure(HWND window, UINT message, WPARAM wParam,
                                       LPARAM lParam) const {
    return ::CallWindowProcA(ownProcedure_, window, message, wParam, lParam);
}

DpiScale DpiScale::ofScreen() {
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return DpiScale(dpi > 0 ? dpi : 96);
}

void Win32Control::setBounds(const Bounds& bounds) {
    bounds_ = bounds;
    if (handle_ != nullptr) {
        const Bounds pixels = scale_.toPixels(bounds);
        ::MoveWindow(handle_, pixels.left, pixels.top, pixels.width, pixels.height, TRUE);
    }
}

void Win32Control::focusAsByTab() { ::SetFocus(handle_); }

HWND createSystemWindow(DWORD extendedStyle, const char* windowClass, const char* text, DWORD style,
                        const Bounds& bounds, HWND parent, HMENU menu, void* creationData) {
    ::SetLastError(0);  // so that the code reported is this call's
    HWND window = ::CreateWindowExA(extendedStyle, windowClass, text, style, bounds.left,
                                    bounds.top, bounds.width, bounds.height, parent, menu,
                                    ::GetModuleHandleA(nullptr), creationData);
    if (window == nullptr) {
        throw std::runtime_error(std::string("Windows made no ") + windowClass +
                                 " window (system error " + std::to_string(::GetLastError()) + ")");
    }
    return window;
}

HWND Win32Control::makeWindow(const char* windowClass, const Text& text, DWORD style,
                              DWORD extendedStyle, const Bounds& bounds, HWND parent, HFONT font,
                              int identifier) {
    HWND window =
        createSystemWindow(extendedStyle, windowClass, text.c_str(), style | WS_CHILD | WS_VISIBLE,
                           scale_.toPixels(bounds), parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(identifier)), nullptr);
    if (font != nullptr) {
        ::SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    return window;
}

// An EDIT that scrolls sideways. Its whole text is selected when it takes the focus other than
// by a click: the dialog manager of the form's message loop does that on Tab.
void Win32Edit::createWindow(HWND form, HFONT font, int& nextIdentifier) {
    handle_ = makeWindow("EDIT", text_, WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                         bounds_, form, font, nextIdentifier++);
    ::SendMessageA(handle_, EM_SETLIMITTEXT, 0, 0);  // 0: as long as the system allows
    subclass(&Win32Edit::subclassProcedure);
}

// OnClick comes when a press of the left button in the field is released over it, after the
// field has handled the release itself. The field holds the mouse while the button is down,
// so the release comes here wherever it happens.
LRESULT CALLBACK Win32Edit::subclassProcedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    Win32Edit* edit = controlOf<Win32Edit>(window);
    // Ctrl+V and the context menu's Paste come as WM_PASTE; Shift+Insert may not
    const bool shiftInsert = message == WM_KEYDOWN && wParam == VK_INSERT &&
                             ::GetKeyState(VK_SHIFT) < 0 && ::GetKeyState(VK_CONTROL) >= 0;
    if (message == WM_PASTE || shiftInsert) {
        try {
            edit->pasteTheFirstLine();
        } catch (...) {
            handleEscapedException();
        }
        return 0;
    }
    const LRESULT result = edit->callOwnProcedure(window, message, wParam, lParam);
    try {
        if (message == WM_LBUTTONDOWN) {
            edit->pressedInside_ = true;
        } else if (message == WM_LBUTTONUP && std::exchange(edit->pressedInside_, false)) {
            RECT client{};
            ::GetClientRect(window, &client);
            const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            if (::PtInRect(&client, at)) edit->onClick_();
        }
    } catch (...) {
        handleEscapedException();
    }
    return result;
}

// The field is one line. The system's own paste ends the line at LF alone and keeps a lone CR;
// here CR, LF and CR LF each end it, as everywhere else in the program. With no text on the
// clipboard a paste does nothing.
void Win32Edit::pasteTheFirstLine() {
    if (!::IsClipboardFormatAvailable(CF_TEXT) || !::OpenClipboard(handle_)) return;
    Text line;
    bool pasted = false;
    if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
        if (const auto* text = static_cast<const char*>(::GlobalLock(data))) {
            const std::string_view whole(text, ::strnlen(text, ::GlobalSize(data)));
            line = Text(whole.substr(0, std::min(whole.find_first_of("\r\n"), whole.size())));
            pasted = true;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    if (pasted)
        ::SendMessageA(handle_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
}

Text Win32Edit::text() const {
    if (handle_ == nullptr) return text_;
    Text text(static_cast<std::size_t>(::GetWindowTextLengthA(handle_)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextA(handle_, text.data(), static_cast<int>(text.size()))));
    return text;
}

void Win32Edit::setText(const Text& text) { keepWindowText(text_, handle_, text); }

void Win32Edit::focusAsByTab() {
    Win32Control::focusAsByTab();
    selectAll();
}

void Win32Edit::selectAll() {
    if (handle_ != nullptr) ::SendMessageA(handle_, EM_SETSEL, 0, -1);
}

// A group box with the items as auto radio buttons above it, children of the form, so that
// the dialog manager sees them as one group: one Tab stop, the arrow keys move and check.
void Win32RadioGroup::createWindow(HWND form, HFONT font, int& nextIdentifier) {
    handle_ = makeWindow("BUTTON", caption_, BS_GROUPBOX | WS_GROUP, 0, bounds_, form, font,
                         nextIdentifier++);
    TEXTMETRICA metrics{};
    HDC context = ::GetDC(form);
    HGDIOBJ previous = ::SelectObject(context, font);
    ::GetTextMetricsA(context, &metrics);
    ::SelectObject(context, previous);
    ::ReleaseDC(form, context);
    const std::vector<Bounds> rows = radioButtonRows(
        {bounds_.width, bounds_.height}, scale_.toUnits(metrics.tmHeight), items_.size());
    for (std::size_t index = 0; index < items_.size(); ++index) {
        // the first starts the group and is its Tab stop until another is checked
        // BS_NOTIFY: the form learns when a button takes the focus
        const DWORD style =
            BS_AUTORADIOBUTTON | BS_NOTIFY | (index == 0 ? WS_GROUP | WS_TABSTOP : 0);
        // the buttons are the form's children, beside the group box
        Bounds bounds = rows[index];
        bounds.left += bounds_.left;
        bounds.top += bounds_.top;
        HWND button =
            makeWindow("BUTTON", items_[index], style, 0, bounds, form, font, nextIdentifier++);
        buttons_.push_back(button);
        ::SetWindowLongPtrA(button, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(static_cast<Win32Control*>(this)));
        buttonsOwnProcedures_.push_back(reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
            button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32RadioGroup::buttonProcedure))));
    }
}

Win32RadioGroup::~Win32RadioGroup() {
    for (std::size_t index = 0; index < buttonsOwnProcedures_.size(); ++index) {
        ::SetWindowLongPtrA(buttons_[index], GWLP_WNDPROC,
                            reinterpret_cast<LONG_PTR>(buttonsOwnProcedures_[index]));
        ::SetWindowLongPtrA(buttons_[index], GWLP_USERDATA, 0);
    }
}

// A screen reader's request for a button's object gets the one that describes it; the button's
// own procedure has everything else.
LRESULT CALLBACK Win32RadioGroup::buttonProcedure(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam) {
    Win32RadioGroup* group = controlOf<Win32RadioGroup>(window);
    const auto index =
        static_cast<std::size_t>(std::find(group->buttons_.begin(), group->buttons_.end(), window) -
                                 group->buttons_.begin());
    if (message == WM_GETOBJECT && index < group->descriptions_.size()) {
        const LRESULT answer =
            describedRadioButton(window, wParam, lParam, group->descriptions_[index]);
        if (answer != 0) return answer;
    }
    return ::CallWindowProcA(group->buttonsOwnProcedures_[index], window, message, wParam, lParam);
}

bool Win32RadioGroup::owns(HWND window) const {
    return Win32Control::owns(window) ||
           std::find(buttons_.begin(), buttons_.end(), window) != buttons_.end();
}

void Win32RadioGroup::focusAsByTab() {
    if (buttons_.empty()) return;
    const int checked = itemIndex();
    ::SetFocus(buttons_[checked < 0 ? 0 : static_cast<std::size_t>(checked)]);
}

void Win32RadioGroup::setCaption(const Text& caption) {
    keepWindowText(caption_, handle_, caption);
}

void Win32RadioGroup::setItems(const std::vector<Text>& items) { items_ = items; }

int Win32RadioGroup::itemIndex() const {
    for (std::size_t index = 0; index < buttons_.size(); ++index) {
        if (::SendMessageA(buttons_[index], BM_GETCHECK, 0, 0) == BST_CHECKED) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

// A push button that is never the form's default: it doesn't say it is a push button to the
// dialog manager, which would otherwise make it the default while it has the focus, so that
// Enter and Escape press nothing while another control has the focus. While it has the focus
// itself it looks like the default, and Enter presses it, as Space does.
void Win32Button::createWindow(HWND form, HFONT font, int& nextIdentifier) {
    handle_ = makeWindow("BUTTON", caption_, BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP | WS_GROUP, 0,
                         bounds_, form, font, nextIdentifier++);
    subclass(&Win32Button::subclassProcedure);
}

LRESULT CALLBACK Win32Button::subclassProcedure(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
    Win32Button* button = controlOf<Win32Button>(window);
    switch (message) {
        case WM_GETDLGCODE: {
            // the dialog manager hands Enter on to the button instead of pressing nothing
            const auto* key = reinterpret_cast<const MSG*>(lParam);
            const bool enter =
                key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_RETURN;
            return enter ? DLGC_BUTTON | DLGC_WANTMESSAGE : DLGC_BUTTON;
        }
        case WM_KEYDOWN:
            if (wParam != VK_RETURN) break;
            if ((lParam & (1L << 30)) == 0) {  // once a press, not again as the key repeats
                ::SendMessageA(::GetParent(window), WM_COMMAND,
                               MAKEWPARAM(::GetDlgCtrlID(window), BN_CLICKED),
                               reinterpret_cast<LPARAM>(window));
            }
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS: {
            const LRESULT result = button->callOwnProcedure(window, message, wParam, lParam);
            const WPARAM style = message == WM_SETFOCUS ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
            button->callOwnProcedure(window, BM_SETSTYLE, style, TRUE);
            return result;
        }
        case BM_SETSTYLE:  // from anyone but the button itself
            wParam &= ~static_cast<WPARAM>(BS_DEFPUSHBUTTON);
            break;
        default:
            break;
    }
    return button->callOwnProcedure(window, message, wParam, lParam);
}

void Win32Button::commanded(HWND, WORD notification) {
    if (notification == BN_CLICKED) onClick_();
}

void Win32Button::setCaption(const Text& caption) { keepWindowText(caption_, handle_, caption); }

}  // namespace platform::win32
