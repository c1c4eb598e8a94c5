// The Win32 peer of the class library, on the ANSI API: the program's texts are the bytes of
// the system's ANSI code page, with no conversion anywhere.
#include <objbase.h>
#include <windows.h>

#include "Win32Form.h"
#include "Win32Peers.h"
#include "platform/ui/FormDescriptionError.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TRadioGroup.h"

namespace platform::win32 {
namespace {

class Win32Application final : public ApplicationPeer {
  public:
    Win32Application() = default;
    Win32Application(const Win32Application&) = delete;
    Win32Application& operator=(const Win32Application&) = delete;
    ~Win32Application() override {
        if (apartment_) ::CoUninitialize();
    }

    // Windows' own German texts come with a German Windows; nothing is loaded. The GUI thread
    // is a single-threaded apartment: the objects that the radio buttons give screen readers
    // are handed out through COM, and their calls then come in through the message loop, on
    // the thread that owns the buttons. Without one, the program still runs, and a screen
    // reader reads the buttons' captions alone.
    void initialize() override {
        apartment_ = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    }
    // The taskbar names the program by its main window's caption.
    void setTitle(const Text&) override {}
    void setVersion(const Text&) override {}

    int run(FormPeer& mainForm) override {
        mainForm.show();
        return runMessageLoop(dynamic_cast<Win32Form&>(mainForm).handle(), ::GetMessageA);
    }

  private:
    bool apartment_ = false;
};

class Win32Toolkit final : public Toolkit {
  public:
    std::unique_ptr<ApplicationPeer> makeApplication(const std::string&) override {
        return std::make_unique<Win32Application>();
    }

    std::unique_ptr<FormPeer> makeForm(std::function<void(Size outer)> onResized) override {
        return std::make_unique<Win32Form>(std::move(onResized));
    }

    // The program carries its form descriptions as RCDATA resources named after their class.
    std::string formDescription(std::string_view className) override {
        const std::string name(className);
        HMODULE module = ::GetModuleHandleA(nullptr);
        HRSRC resource = ::FindResourceA(module, name.c_str(), MAKEINTRESOURCEA(10) /* RCDATA */);
        HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
        const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
        if (bytes == nullptr) failDescription(className, name, "no form description resource");
        return std::string(static_cast<const char*>(bytes), ::SizeofResource(module, resource));
    }

    // No owner, so Windows centres it on the screen; task-modal, so no window of the program
    // takes input while it is up.
    void showMessage(const Text& caption, const Text& text) override {
        ::MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_TASKMODAL);
    }
};

}  // namespace

// The dialog manager takes the keys that move between the controls: Tab, the arrows, and Enter
// and Escape, which press nothing here.
int runMessageLoop(HWND dialog, GetMessageFunction getMessage) {
    MSG message{};
    for (;;) {
        const BOOL got = getMessage(&message, nullptr, 0, 0);
        if (got == 0) return static_cast<int>(message.wParam);
        if (got == -1) return messageLoopFailed;
        if (!::IsDialogMessageA(dialog, &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
    }
}

HWND windowOf(const TForm& form) { return dynamic_cast<Win32Form&>(form.peer()).handle(); }

HWND windowOf(const TControl& control) {
    return dynamic_cast<Win32Control&>(control.peer()).handle();
}

std::vector<HWND> buttonsOf(const TRadioGroup& group) {
    return dynamic_cast<Win32RadioGroup&>(group.peer()).buttons();
}

}  // namespace platform::win32

platform::Toolkit& platform::toolkit() {
    static win32::Win32Toolkit toolkit;
    return toolkit;
}
