#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Peers.h"

// A toolkit that draws nothing: its peers keep what the core asks of them, so that the core's
// rules can be tested without a display, and tests play the window system through them.
namespace fake {

using platform::Bounds;
using platform::Size;
using platform::Text;

struct Control : virtual platform::ControlPeer {
    Bounds bounds;
    Text accessibleName;
    void setBounds(const Bounds& value) override { bounds = value; }
    void setAccessibleName(const Text& name) override { accessibleName = name; }
};

struct Edit final : Control, platform::EditPeer {
    explicit Edit(std::function<void()> onClick) : click(std::move(onClick)) {}
    Text content;
    int selectAlls = 0;
    std::function<void()> click;  // the user's click into the field
    Text text() const override { return content; }
    void setText(const Text& text) override { content = text; }
    void selectAll() override { ++selectAlls; }
};

struct RadioGroup final : Control, platform::RadioGroupPeer {
    Text caption;
    std::vector<Text> items;
    std::vector<Text> descriptions;
    int checked = -1;  // the user checks an item by setting it
    void setCaption(const Text& text) override { caption = text; }
    void setItems(const std::vector<Text>& texts) override { items = texts; }
    void setItemDescriptions(const std::vector<Text>& texts) override { descriptions = texts; }
    int itemIndex() const override { return checked; }
};

struct Button final : Control, platform::ButtonPeer {
    explicit Button(std::function<void()> onClick) : click(std::move(onClick)) {}
    Text caption;
    std::function<void()> click;  // the user's press
    void setCaption(const Text& text) override { caption = text; }
};

struct Form final : platform::FormPeer {
    explicit Form(std::function<void(Size)> onResized) : resized(std::move(onResized)) {}

    Text caption;
    int left = -1, top = -1;
    Size outerSize;
    std::vector<Size> sizesSet;  // every size the core set, in order
    platform::SystemColour colour = platform::SystemColour::Window;
    platform::FontDescription font;
    std::string icon;
    std::vector<platform::ControlPeer*> tabOrder;
    bool handleCreated = false, shown = false;
    // Like Windows, report a size set by the core at once, from inside setOuterSize.
    bool reportsAtOnce = false;
    std::function<void(Size)> resized;  // the window system's report of a new size

    // What the user does to the window's frame: the window system sizes it and reports that.
    void drag(Size outer) {
        outerSize = outer;
        resized(outer);
    }

    void setCaption(const Text& text) override { caption = text; }
    void setPosition(int x, int y) override { left = x, top = y; }
    void setOuterSize(Size outer) override {
        outerSize = outer;
        sizesSet.push_back(outer);
        if (reportsAtOnce) resized(outer);
    }
    void setColour(platform::SystemColour value) override { colour = value; }
    void setFont(const platform::FontDescription& value) override { font = value; }
    bool setIcon(std::string_view name) override {
        if (name != "MAINICON") return false;
        icon = name;
        return true;
    }
    std::unique_ptr<platform::EditPeer> makeEdit(std::function<void()> onClick) override {
        return std::make_unique<Edit>(std::move(onClick));
    }
    std::unique_ptr<platform::RadioGroupPeer> makeRadioGroup() override {
        return std::make_unique<RadioGroup>();
    }
    std::unique_ptr<platform::ButtonPeer> makeButton(std::function<void()> onClick) override {
        return std::make_unique<Button>(std::move(onClick));
    }
    void setTabOrder(const std::vector<platform::ControlPeer*>& controls) override {
        tabOrder = controls;
    }
    void createHandle(const std::string&) override { handleCreated = true; }
    void show() override { shown = true; }
};

struct Message {
    Text caption;
    Text text;
};

class Toolkit final : public platform::Toolkit {
  public:
    std::map<std::string, std::string, std::less<>> descriptions;  // by class name
    std::vector<Message> messages;
    bool nextFormReportsAtOnce = false;

    std::unique_ptr<platform::ApplicationPeer> makeApplication(const std::string&) override;
    std::unique_ptr<platform::FormPeer> makeForm(std::function<void(Size)> onResized) override;
    std::string formDescription(std::string_view className) override;
    void showMessage(const Text& caption, const Text& text) override {
        messages.push_back({caption, text});
    }
};

Toolkit& toolkit();

template <class Peer, class Face>
Peer& peerOf(const Face& face) {
    return dynamic_cast<Peer&>(face.peer());
}

}  // namespace fake
