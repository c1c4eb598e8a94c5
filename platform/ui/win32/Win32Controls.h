#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "platform/ui/Peers.h"

namespace platform::win32 {

// Keeps `text` as the window's text: in `kept` for a window yet to be made, and at once on a
// window that exists.
void keepWindowText(Text& kept, HWND window, const Text& text);

// The class library lays out in units of 96 to the inch; the screen has its own pixels to the
// inch (the system's DPI, which Windows tells a program that says it is DPI-aware). The peer
// converts at its border, so a window looks the same at every DPI.
class DpiScale {
  public:
    explicit DpiScale(int dpi = 96) : dpi_(dpi) {}
    static DpiScale ofScreen();

    int toPixels(int units) const { return ::MulDiv(units, dpi_, 96); }
    int toUnits(int pixels) const { return ::MulDiv(pixels, 96, dpi_); }
    // The edges are scaled, not the sizes, so that controls that meet still meet.
    Bounds toPixels(const Bounds& bounds) const {
        const int left = toPixels(bounds.left);
        const int top = toPixels(bounds.top);
        return {left, top, toPixels(bounds.left + bounds.width) - left,
                toPixels(bounds.top + bounds.height) - top};
    }

  private:
    int dpi_;
};

// CreateWindowExA with the instance of the program. Where it makes no window (a Wine session
// without a display, or the system out of handles) a program with half a window would hang
// without showing anything, so this throws, with the system's error code.
HWND createSystemWindow(DWORD extendedStyle, const char* windowClass, const char* text, DWORD style,
                        const Bounds& bounds, HWND parent, HMENU menu, void* creationData);

// A control's peer: a child window of the form's window. It keeps what it is given until the
// form makes its window, then makes its own, and from then on passes everything on at once.
class Win32Control : public virtual ControlPeer {
  public:
    // Gives a subclassed window its own procedure back, so that the window outlives the control
    // safely.
    ~Win32Control() override;

    // Makes the control's windows as children of the form's, with the form's font, at the
    // form's scale; control identifiers are handed out from `nextIdentifier`.
    void create(HWND form, HFONT font, DpiScale scale, int& nextIdentifier) {
        scale_ = scale;
        createWindow(form, font, nextIdentifier);
    }
    // A WM_COMMAND notification from one of the control's windows.
    virtual void commanded(HWND from, WORD notification);
    // Whether the window is one of the control's.
    virtual bool owns(HWND window) const { return window != nullptr && window == handle_; }

    HWND handle() const { return handle_; }
    // Takes the focus as Tab gives it, which for an edit field selects its whole text.
    virtual void focusAsByTab();

    void setBounds(const Bounds& bounds) override;
    // A Windows screen reader names an edit field by the label before it; there is none.
    void setAccessibleName(const Text&) override {}

  protected:
    virtual void createWindow(HWND form, HFONT font, int& nextIdentifier) = 0;
    // Puts the procedure before the window's own, with the control at hand.
    void subclass(WNDPROC procedure);
    // What the window's own procedure makes of the message.
    LRESULT callOwnProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const;
    // A child window of the form at `bounds`, in the class library's units.
    HWND makeWindow(const char* windowClass, const Text& text, DWORD style, DWORD extendedStyle,
                    const Bounds& bounds, HWND parent, HFONT font, int identifier);

    Bounds bounds_;  // in the class library's units
    DpiScale scale_;
    HWND handle_ = nullptr;

  private:
    WNDPROC ownProcedure_ = nullptr;  // the window's own, while the control has put its before it
};

class Win32Edit final : public Win32Control, public EditPeer {
  public:
    explicit Win32Edit(std::function<void()> onClick) : onClick_(std::move(onClick)) {}

    void createWindow(HWND form, HFONT font, int& nextIdentifier) override;

    void focusAsByTab() override;

    Text text() const override;
    void setText(const Text& text) override;
    void selectAll() override;

  private:
    static LRESULT CALLBACK subclassProcedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam);
    // Puts the first line of the clipboard's text in place of the selection.
    void pasteTheFirstLine();

    std::function<void()> onClick_;
    Text text_;
    bool pressedInside_ = false;
};

class Win32RadioGroup final : public Win32Control, public RadioGroupPeer {
  public:
    // Gives the buttons their own procedure back, so that they outlive the group safely.
    ~Win32RadioGroup() override;

    void createWindow(HWND form, HFONT font, int& nextIdentifier) override;
    bool owns(HWND window) const override;
    // The checked button takes it, or the first while none is checked.
    void focusAsByTab() override;

    void setCaption(const Text& caption) override;
    void setItems(const std::vector<Text>& items) override;
    // A screen reader asks each button for its object through WM_GETOBJECT; the answer gives
    // the button's description.
    void setItemDescriptions(const std::vector<Text>& descriptions) override {
        descriptions_ = descriptions;
    }
    int itemIndex() const override;

    const std::vector<HWND>& buttons() const { return buttons_; }

  private:
    static LRESULT CALLBACK buttonProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);

    Text caption_;
    std::vector<Text> items_;
    std::vector<Text> descriptions_;
    std::vector<HWND> buttons_;
    std::vector<WNDPROC> buttonsOwnProcedures_;  // each button's, before buttonProcedure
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
