#include "Win32Form.h"

#include "platform/ui/EventHandler.h"

namespace platform::win32 {
namespace {

int systemColourIndex(SystemColour colour) {
    switch (colour) {
        case SystemColour::Window:
            return COLOR_WINDOW;
        case SystemColour::WindowText:
            return COLOR_WINDOWTEXT;
        case SystemColour::BtnFace:
            break;
    }
    return COLOR_BTNFACE;
}

}  // namespace

Win32Form::Win32Form(std::function<void(Size outer)> onResized)
    : onResized_(std::move(onResized)) {}

Win32Form::~Win32Form() {
    controls_.clear();
    if (handle_ != nullptr) {
        ::SetWindowLongPtrA(handle_, GWLP_USERDATA, 0);
        ::DestroyWindow(handle_);
    }
    if (fontHandle_ != nullptr) ::DeleteObject(fontHandle_);
}

void Win32Form::setCaption(const Text& caption) { keepWindowText(caption_, handle_, caption); }

void Win32Form::setPosition(int left, int top) {
    left_ = left;
    top_ = top;
    if (handle_ != nullptr) {
        ::SetWindowPos(handle_, nullptr, scale_.toPixels(left), scale_.toPixels(top), 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Windows reports the new size through WM_SIZE from inside SetWindowPos.
void Win32Form::setOuterSize(Size outer) {
    outerSize_ = outer;
    if (handle_ != nullptr) {
        ::SetWindowPos(handle_, nullptr, 0, 0, scale_.toPixels(outer.width),
                       scale_.toPixels(outer.height), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void Win32Form::setColour(SystemColour colour) { colour_ = colour; }

void Win32Form::setFont(const FontDescription& font) { font_ = font; }

bool Win32Form::setIcon(std::string_view resourceName) {
    icon_ = std::string(resourceName);
    return ::FindResourceA(::GetModuleHandleA(nullptr), icon_.c_str(),
                           MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */) != nullptr;
}

std::unique_ptr<EditPeer> Win32Form::makeEdit(std::function<void()> onClick) {
    auto edit = std::make_unique<Win32Edit>(std::move(onClick));
    controls_.push_back(edit.get());
    return edit;
}

std::unique_ptr<RadioGroupPeer> Win32Form::makeRadioGroup() {
    auto group = std::make_unique<Win32RadioGroup>();
    controls_.push_back(group.get());
    return group;
}

std::unique_ptr<ButtonPeer> Win32Form::makeButton(std::function<void()> onClick) {
    auto button = std::make_unique<Win32Button>(std::move(onClick));
    controls_.push_back(button.get());
    return button;
}

// The dialog manager goes through the controls in the order their windows were made.
void Win32Form::setTabOrder(const std::vector<ControlPeer*>& controls) {
    controls_.clear();
    for (ControlPeer* control : controls)
        controls_.push_back(&dynamic_cast<Win32Control&>(*control));
}

void Win32Form::createHandle(const std::string& formClass) {
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Win32Form::windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512) /* IDC_ARROW */);
    windowClass.hbrBackground =
        reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(systemColourIndex(colour_) + 1));
    windowClass.lpszClassName = formClass.c_str();
    if (!icon_.empty()) {
        windowClass.hIcon = ::LoadIconA(instance, icon_.c_str());
        windowClass.hIconSm = static_cast<HICON>(::LoadImageA(instance, icon_.c_str(), IMAGE_ICON,
                                                              ::GetSystemMetrics(SM_CXSMICON),
                                                              ::GetSystemMetrics(SM_CYSMICON), 0));
    }
    ::RegisterClassExA(&windowClass);  // fails harmlessly when a second form registers it again

    scale_ = DpiScale::ofScreen();
    if (!font_.name.empty() || font_.pixelHeight > 0) {
        fontHandle_ =
            ::CreateFontA(-scale_.toPixels(font_.pixelHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                          FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                          DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, font_.name.c_str());
    }
    // The window is placed at Left/Top with its outer size; WM_SIZE during the creation reports
    // the size the form already has.
    // CW_USEDEFAULT, where the description gives no place, is Windows' own and not scaled
    const auto place = [this](int units) {
        return units == CW_USEDEFAULT ? units : scale_.toPixels(units);
    };
    handle_ = createSystemWindow(0, formClass.c_str(), caption_.c_str(), WS_OVERLAPPEDWINDOW,
                                 {place(left_), place(top_), scale_.toPixels(outerSize_.width),
                                  scale_.toPixels(outerSize_.height)},
                                 nullptr, nullptr, this);
    int nextIdentifier = 100;  // above IDOK and IDCANCEL, which Enter and Escape send
    for (Win32Control* control : controls_) {
        control->create(handle_, fontHandle_, scale_, nextIdentifier);
    }
}

void Win32Form::show() {
    ::ShowWindow(handle_, SW_SHOWNORMAL);
    ::UpdateWindow(handle_);
    restoreFocus();
}

void Win32Form::restoreFocus() {
    if (lastFocus_ != nullptr && ::IsChild(handle_, lastFocus_)) {
        ::SetFocus(lastFocus_);
    } else if (!controls_.empty()) {
        controls_.front()->focusAsByTab();
    }
}

// A window that the taskbar brings back is activated while it is still minimised, where no
// control can take the focus, so the form keeps it (or, on Windows, nobody has it); once the
// window is restored, the focus already on the form doesn't move and brings no WM_SETFOCUS.
// So a restored or activated window whose focus sits on the form gives it to the control.
void Win32Form::takeBackFocusFromTheForm() {
    const HWND focus = ::GetFocus();
    if (::GetActiveWindow() == handle_ && (focus == handle_ || focus == nullptr)) restoreFocus();
}

Win32Control* Win32Form::controlOwning(HWND window) const {
    for (Win32Control* control : controls_) {
        if (control->owns(window)) return control;
    }
    return nullptr;
}

// Nothing escapes into Windows' callback frames: what a handler throws is reported here and
// the window runs on.
LRESULT CALLBACK Win32Form::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        auto* form = static_cast<Win32Form*>(creation->lpCreateParams);
        form->handle_ = window;
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<Win32Form*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (form == nullptr) return ::DefWindowProcA(window, message, wParam, lParam);
    try {
        return form->handle(message, wParam, lParam);
    } catch (...) {
        handleEscapedException();
        return 0;
    }
}

LRESULT Win32Form::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE: {
            if (wParam != SIZE_MINIMIZED) takeBackFocusFromTheForm();
            RECT outer{};
            ::GetWindowRect(handle_, &outer);
            onResized_({scale_.toUnits(outer.right - outer.left),
                        scale_.toUnits(outer.bottom - outer.top)});
            return 0;
        }
        case WM_COMMAND:
            // Enter and Escape send IDOK and IDCANCEL without a control: they press nothing.
            if (lParam != 0) {
                const auto from = reinterpret_cast<HWND>(lParam);
                // Every control tells when it takes the focus; the last one takes it again
                // when the user comes back, however the window was left.
                const WORD notification = HIWORD(wParam);
                if (notification == EN_SETFOCUS || notification == BN_SETFOCUS) lastFocus_ = from;
                if (Win32Control* control = controlOwning(from)) {
                    control->commanded(from, HIWORD(wParam));
                }
            }
            return 0;
        // Windows gives the form itself the focus when it is activated and not minimised.
        case WM_SETFOCUS:
            restoreFocus();
            return 0;
        case WM_ACTIVATE: {
            const LRESULT result = ::DefWindowProcA(handle_, message, wParam, lParam);
            if (LOWORD(wParam) != WA_INACTIVE && !::IsIconic(handle_)) takeBackFocusFromTheForm();
            return result;
        }
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        default:
            return ::DefWindowProcA(handle_, message, wParam, lParam);
    }
}

}  // namespace platform::win32
