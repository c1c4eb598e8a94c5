/*
 * Gives the tests a small real form and the JSON text that describes it. Creating the form from
 * that text matches the names listed by published() with the objects and handlers the text names,
 * which fills the control pointers and connects the events. The handlers then write to two logs
 * that tests compare, while window() reaches the fake window behind the form to drive it and look
 * at it. Create must come before any resize, since the resize handler uses the edit.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "FakeToolkit.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TRadioGroup.h"

// A form of the shape the program's window has, whose handlers note what reached them.
class TestForm : public platform::TForm {
  public:
    // Null until create finds a control of the published name; a published field without its
    // control is a fault of the description.
    platform::TButton* Button1 = nullptr;
    platform::TEdit* edit = nullptr;
    platform::TRadioGroup* group = nullptr;

    std::vector<std::string> calls;       // "Handler from sender", in order
    std::vector<platform::Size> resizes;  // the size at each entry to Resize

    void Create(platform::TObject* sender) { note("Create", sender); }
    void Click(platform::TObject* sender) { note("Click", sender); }
    void Throw(platform::TObject* sender) {
        // Noted before throwing, so the call is on record although it fails.
        note("Throw", sender);
        throw std::runtime_error("broken");
    }
    // The program's minimum-size rule, nested as the program nests it.
    void Resize(platform::TObject*) {
        resizes.push_back({width(), height()});
        // Done before the size is changed below: a nested run sets the edit for the final size,
        // and nothing here overwrites it afterwards.
        edit->setWidth(width() - 10);
        // Heights up to 241 become 243, while 242 stays. The call may run Resize again before it
        // returns, so the next line asks for the width afresh.
        if (height() < 242) setHeight(243);
        if (width() < 242) setWidth(245);
    }

    const platform::PublishedMembers& published() const override {
        using Publish = platform::Publish<TestForm>;
        // Built once and shared by every TestForm, which works because it holds pointers to
        // members, not to one form's fields.
        static const platform::PublishedMembers members = {
            "TestForm",
            {Publish::field("Button1", &TestForm::Button1), Publish::field("edit", &TestForm::edit),
             Publish::field("group", &TestForm::group)},
            {Publish::method("Create", &TestForm::Create),
             Publish::method("Click", &TestForm::Click), Publish::method("Throw", &TestForm::Throw),
             Publish::method("Resize", &TestForm::Resize)},
        };
        return members;
    }

    fake::Form& window() const { return fake::peerOf<fake::Form>(*this); }

  private:
    void note(const char* handler, platform::TObject* sender) {
        // Null when the sender isn't a control, which ends in "?" below; the form itself is
        // recognised first, by address.
        const auto* control = dynamic_cast<const platform::TControl*>(sender);
        calls.push_back(std::string(handler) + " from " +
                        (sender == this ? "the form"
                         : control      ? control->name()
                                        : "?"));
    }
};

// The description of a TestForm, with whatever the test adds to the form's properties, its
// events, the button's events, and its list of controls.
inline std::string testDescription(const std::string& formProperties = "",
                                   const std::string& buttonEvents = R"("OnClick": "Click")",
                                   const std::string& moreControls = "") {
    // The arguments are pasted in as they are: formProperties and moreControls follow an earlier
    // entry and must start with a comma, while buttonEvents fills its braces alone and must not.
    return R"({"object": "Test", "class": "TestForm",
        "properties": {"Left": 200, "Top": 120, "Width": 236, "Height": 244)" +
           formProperties + R"(},
        "events": {"OnCreate": "Create", "OnResize": "Resize"},
        "controls": [
            {"object": "edit", "class": "TEdit",
             "properties": {"Left": 2, "Top": 0, "Width": 225, "Height": 21, "TabOrder": 1, "Text": "Input"}},
            {"object": "Button1", "class": "TButton",
             "properties": {"Left": 168, "Top": 88, "Width": 57, "Height": 33, "TabOrder": 2, "Caption": "Do it"},
             "events": {)" +
           buttonEvents + R"(}},
            {"object": "group", "class": "TRadioGroup",
             "properties": {"TabOrder": 0, "Caption": "Kind", "Items": ["one", "two"]}})" +
           moreControls + R"(
        ]})";
}
