#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Text.h"

// What the class library asks of the toolkit that draws it: one small interface for each kind
// of control, for the form, the application and the message dialog. A peer implements them
// for one toolkit; the faces (TForm, TEdit, ...) hold the rules and talk to nothing else.
namespace platform {

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

// The system colours that a form description may name.
enum class SystemColour { BtnFace, Window, WindowText };

struct FontDescription {
    Text name;
    int pixelHeight = 0;  // the character height, without internal leading
    SystemColour colour = SystemColour::WindowText;
};

// Every control's peer: a child window of its form's window.
class ControlPeer {
  public:
    virtual ~ControlPeer() = default;
    // Relative to the form's client area.
    virtual void setBounds(const Bounds& bounds) = 0;
    // What a screen reader calls a control that has no caption of its own.
    virtual void setAccessibleName(const Text& name) = 0;
};

// A single-line edit field with no length limit. It selects its whole text when it takes the
// focus other than by a click, and calls `onClick` when a press of the left mouse button in
// the field is released over it.
class EditPeer : public virtual ControlPeer {
  public:
    virtual Text text() const = 0;
    virtual void setText(const Text& text) = 0;
    virtual void selectAll() = 0;
};

// A captioned group of radio buttons in one column, spread over its height; one Tab stop, in
// which the arrow keys move and check.
class RadioGroupPeer : public virtual ControlPeer {
  public:
    virtual void setCaption(const Text& caption) = 0;
    virtual void setItems(const std::vector<Text>& items) = 0;
    // What a screen reader says of each item besides its caption, in the items' order; an item
    // beyond the list has none. Holds for the items set before and after.
    virtual void setItemDescriptions(const std::vector<Text>& descriptions) = 0;
    // The checked item's index, or −1 while none is checked.
    virtual int itemIndex() const = 0;
};

// A push button that is never the default or cancel button; it calls `onClick` when pressed.
class ButtonPeer : public virtual ControlPeer {
  public:
    virtual void setCaption(const Text& caption) = 0;
};

// A top-level window: sizeable, with system menu and minimise and maximise buttons.
class FormPeer {
  public:
    virtual ~FormPeer() = default;

    virtual void setCaption(const Text& caption) = 0;
    virtual void setPosition(int left, int top) = 0;
    // The outer size, frame and caption included. A peer may report the new size through
    // `onResized` while this runs, as Windows does.
    virtual void setOuterSize(Size outer) = 0;
    virtual void setColour(SystemColour colour) = 0;
    virtual void setFont(const FontDescription& font) = 0;
    // The icon resource of that name; false when there is none.
    virtual bool setIcon(std::string_view resourceName) = 0;

    virtual std::unique_ptr<EditPeer> makeEdit(std::function<void()> onClick) = 0;
    virtual std::unique_ptr<RadioGroupPeer> makeRadioGroup() = 0;
    virtual std::unique_ptr<ButtonPeer> makeButton(std::function<void()> onClick) = 0;
    // The controls in the order that Tab goes through them.
    virtual void setTabOrder(const std::vector<ControlPeer*>& controls) = 0;

    // Makes the window's system handle, of a window class named after the form's class; the
    // form raises its first OnResize after it.
    virtual void createHandle(const std::string& formClass) = 0;
    virtual void show() = 0;
};

// The application object's side of the toolkit: one per process.
class ApplicationPeer {
  public:
    virtual ~ApplicationPeer() = default;
    // The toolkit's own texts in German, and the application's icon.
    virtual void initialize() = 0;
    // The title names the program to the desktop.
    virtual void setTitle(const Text& title) = 0;
    virtual void setVersion(const Text& version) = 0;
    // Shows the main form and runs the message loop until it is closed; returns the exit code.
    virtual int run(FormPeer& mainForm) = 0;
};

// The toolkit that the program is linked with.
class Toolkit {
  public:
    virtual ~Toolkit() = default;

    virtual std::unique_ptr<ApplicationPeer> makeApplication(const std::string& programName) = 0;
    // `onResized` is called with the new outer size whenever the window system changes it.
    virtual std::unique_ptr<FormPeer> makeForm(std::function<void(Size outer)> onResized) = 0;
    // The form description of the class, as the program carries it; throws
    // FormDescriptionError when there is none.
    virtual std::string formDescription(std::string_view className) = 0;
    // The plain message dialog: modal, centred on the screen, with the caption, the text, no
    // icon and a single "OK" button. Returns when the user has closed it.
    virtual void showMessage(const Text& caption, const Text& text) = 0;
};

// Defined by the peer that the program is linked with.
Toolkit& toolkit();

}  // namespace platform
