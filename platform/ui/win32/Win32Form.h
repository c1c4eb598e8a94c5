#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Win32Controls.h"
#include "platform/ui/Peers.h"

namespace platform::win32 {

// A form's window: a top-level window whose window class is named after the form class,
// sizeable, with system menu and minimise and maximise buttons. Its controls are made when its
// own window is, in the order that Tab goes through them.
class Win32Form final : public FormPeer {
  public:
    explicit Win32Form(std::function<void(Size outer)> onResized);
    ~Win32Form() override;

    HWND handle() const { return handle_; }

    void setCaption(const Text& caption) override;
    void setPosition(int left, int top) override;
    void setOuterSize(Size outer) override;
    void setColour(SystemColour colour) override;
    void setFont(const FontDescription& font) override;
    bool setIcon(std::string_view resourceName) override;

    std::unique_ptr<EditPeer> makeEdit(std::function<void()> onClick) override;
    std::unique_ptr<RadioGroupPeer> makeRadioGroup() override;
    std::unique_ptr<ButtonPeer> makeButton(std::function<void()> onClick) override;
    void setTabOrder(const std::vector<ControlPeer*>& controls) override;

    void createHandle(const std::string& formClass) override;
    void show() override;

  private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    Win32Control* controlOwning(HWND window) const;
    // The control that had the focus when the user left the window takes it again, with its
    // selection as it was; the first control takes it, as by Tab, where none had it.
    void restoreFocus();
    void takeBackFocusFromTheForm();

    std::function<void(Size outer)> onResized_;
    std::vector<Win32Control*> controls_;  // in Tab order, once it is given
    Text caption_;
    // in the class library's units
    int left_ = CW_USEDEFAULT;
    int top_ = CW_USEDEFAULT;
    Size outerSize_;
    SystemColour colour_ = SystemColour::BtnFace;
    FontDescription font_;
    std::string icon_;
    DpiScale scale_;  // the screen's, from when the window is made
    HWND handle_ = nullptr;
    HFONT fontHandle_ = nullptr;
    HWND lastFocus_ = nullptr;  // the control's window that took the focus last
};

}  // namespace platform::win32
