#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "platform/ui/Peers.h"

namespace platform::win32 {

// Keeps `text` as the window's text: in `kept` for a window yet to be made, and at once on a
// window that exists.
void keepWindowText(Text& kept, HWND window, const Text& text);

// A control's peer: a child window of the form's window. It keeps what it is given until the
// form makes its window, then makes its own, and from then on passes everything on at once.
class Win32Control : public virtual ControlPeer {
  public:
    // Gives a subclassed window its own procedure back, so that the window outlives the control
    // safely.
    ~Win32Control() override;

    // Makes the control's windows as children of the form's, with the form's font; control
    // identifiers are handed out from `nextIdentifier`.
    virtual void createWindow(HWND form, HFONT font, int& nextIdentifier) = 0;
    // A WM_COMMAND notification from one of the control's windows.
    virtual void commanded(HWND from, WORD notification);
    // Whether the window is one of the control's.
    virtual bool owns(HWND window) const { return window != nullptr && window == handle_; }

    HWND handle() const { return handle_; }

    void setBounds(const Bounds& bounds) override;
    // A Windows screen reader names an edit field by the label before it; there is none.
    void setAccessibleName(const Text&) override {}

  protected:
    // Puts the procedure before the window's own, with the control at hand.
    void subclass(WNDPROC procedure);
    // What the window's own procedure makes of the message.
    LRESULT callOwnProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const;
    HWND makeWindow(const char* windowClass, const Text& text, DWORD style, DWORD extendedStyle,
                    const Bounds& bounds, HWND parent, HFONT font, int identifier);

    Bounds bounds_;
    HWND handle_ = nullptr;

  private:
    WNDPROC ownProcedure_ = nullptr;  // the window's own, while the control has put its before it
};

class Win32Edit final : public Win32Control, public EditPeer {
  public:
    explicit Win32Edit(std::function<void()> onClick) : onClick_(std::move(onClick)) {}

    void createWindow(HWND form, HFONT font, int& nextIdentifier) override;

    Text text() const override;
    void setText(const Text& text) override;
    void selectAll() override;

  private:
    static LRESULT CALLBACK subclassProcedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam);

    std::function<void()> onClick_;
    Text text_;
    bool pressedInside_ = false;
};

class Win32RadioGroup final : public Win32Control, public RadioGroupPeer {
  public:
    void createWindow(HWND form, HFONT font, int& nextIdentifier) override;
    bool owns(HWND window) const override;

    void setCaption(const Text& caption) override;
    void setItems(const std::vector<Text>& items) override;
    // Kept nowhere: a description of a Win32 control takes the COM annotation service of
    // oleacc, which the program otherwise doesn't load; screen readers read the captions.
    void setItemDescriptions(const std::vector<Text>&) override {}
    int itemIndex() const override;

    const std::vector<HWND>& buttons() const { return buttons_; }

  private:
    Text caption_;
    std::vector<Text> items_;
    std::vector<HWND> buttons_;
};

class Win32Button final : public Win32Control, public ButtonPeer {
  public:
    explicit Win32Button(std::function<void()> onClick) : onClick_(std::move(onClick)) {}

    void createWindow(HWND form, HFONT font, int& nextIdentifier) override;
    void commanded(HWND from, WORD notification) override;

    void setCaption(const Text& caption) override;

  private:
    static LRESULT CALLBACK subclassProcedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam);

    std::function<void()> onClick_;
    Text caption_;
};

}  // namespace platform::win32
