/*
 * Builds a window from its description and keeps its size in step with the peer. create() parses
 * the text, applies the form's own properties, makes and binds the controls, binds the form's
 * events, raises OnCreate and only then makes the system handle. Names are looked up in fixed
 * tables or in published(), and one that isn't found ends the build with an exception. Later size
 * changes, from code or from the window system, meet in outerSize_, which decides whether OnResize
 * is due.
 */
#include "TForm.h"

#include <algorithm>
#include <functional>
#include <map>

#include "FormDescriptionError.h"
#include "TButton.h"
#include "TEdit.h"
#include "TRadioGroup.h"

namespace platform {
namespace {

using ControlFactory = std::function<std::unique_ptr<TControl>(std::string name, FormPeer&)>;

template <class Control>
ControlFactory factoryOf() {
    return [](std::string name, FormPeer& form) {
        return std::make_unique<Control>(std::move(name), form);
    };
}

// The classes a description may use for its controls. A new kind of control needs a row here, or
// createControls() rejects it as an unknown class.
const std::map<std::string, ControlFactory, std::less<>>& controlClasses() {
    static const std::map<std::string, ControlFactory, std::less<>> classes = {
        {"TEdit", factoryOf<TEdit>()},
        {"TRadioGroup", factoryOf<TRadioGroup>()},
        {"TButton", factoryOf<TButton>()},
    };
    return classes;
}

SystemColour systemColour(std::string_view object, const DescriptionProperty& property) {
    static const std::map<Text, SystemColour, std::less<>> colours = {
        {"clBtnFace", SystemColour::BtnFace},
        {"clWindow", SystemColour::Window},
        {"clWindowText", SystemColour::WindowText},
    };
    const auto found = colours.find(textOf(object, property));
    if (found == colours.end()) failDescription(object, property.name, "no known colour for");
    return found->second;
}

}  // namespace

TForm::TForm() : peer_(toolkit().makeForm([this](Size outer) { resized(outer); })) {}

// Members go in reverse order of declaration, so the controls and their peers are destroyed before
// the form's peer, whose child windows they are. Keep peer_ declared ahead of controls_.
TForm::~TForm() = default;

// Separate from the constructor because published() is pure virtual here and can be called only
// once the derived form exists.
void TForm::create() { create(toolkit().formDescription(published().className)); }

void TForm::create(std::string_view description) {
    const std::string& className = published().className;
    const ObjectDescription form = parseFormDescription(description, className);
    if (form.className != className) {
        failDescription(form.name, form.className,
                        "a description of another class than " + className + ":");
    }
    // Set before the steps below, which name the form in their errors.
    name_ = form.name;

    applyProperties(form.properties);
    createControls(form.controls);
    bindEvents(form.events);

    // By now each published field has its control, so the handler may use them all. Sizes it sets
    // are stored and sent to the peer but raise no OnResize yet.
    OnCreate(this);

    peer_->createHandle(className);
    // Set only after createHandle() returns: a size reported during that call is recorded
    // silently, and the one OnResize below covers it.
    handleCreated_ = true;
    OnResize(this);
}

// Position and size are gathered first and applied once at the end, so their order in the
// description doesn't matter. A missing Left or Top counts as 0, and a missing Width or Height
// keeps the current size.
void TForm::applyProperties(const std::vector<DescriptionProperty>& properties) {
    int left = 0;
    int top = 0;
    Size size = outerSize_;
    for (const DescriptionProperty& property : properties) {
        const std::string& name = property.name;
        if (name == "Left") {
            left = wholeNumberOf(name_, property);
        } else if (name == "Top") {
            top = wholeNumberOf(name_, property);
        } else if (name == "Width") {
            size.width = wholeNumberOf(name_, property);
        } else if (name == "Height") {
            size.height = wholeNumberOf(name_, property);
        } else if (name == "Caption") {
            peer_->setCaption(textOf(name_, property));
        } else if (name == "Color") {
            peer_->setColour(systemColour(name_, property));
        } else if (name == "Font") {
            applyFont(propertiesOf(name_, property));
        } else if (name == "Icon") {
            if (!peer_->setIcon(textOf(name_, property))) {
                failDescription(name_, property.value.text, "no icon resource");
            }
        } else if (name == "PixelsPerInch") {
            // the toolkits' device-independent pixels are those of 96 pixels per inch
            if (wholeNumberOf(name_, property) != 96) failDescription(name_, name, "only 96 for");
        } else if (name == "TextHeight") {
            wholeNumberOf(name_, property);  // the designer's text height; nothing is scaled by it
        } else if (name == "OldCreateOrder") {
            // OnCreate runs once the form is built, never in the middle of it
            if (booleanOf(name_, property)) failDescription(name_, name, "only false for");
        } else {
            failDescription(name_, name, "unknown property");
        }
    }
    peer_->setPosition(left, top);
    resizeTo(size);
}

void TForm::applyFont(const std::vector<DescriptionProperty>& font) {
    FontDescription description;
    for (const DescriptionProperty& property : font) {
        const std::string& name = property.name;
        if (name == "Name") {
            description.name = textOf(name_, property);
        } else if (name == "Height") {
            // a negative height is the character height in pixels, without internal leading
            const int height = wholeNumberOf(name_, property);
            // Zero is refused as well as positive numbers; −13 passes and becomes a pixelHeight of
            // 13.
            if (height >= 0) failDescription(name_, "Font.Height", "a negative number for");
            description.pixelHeight = -height;
        } else if (name == "Color") {
            description.colour = systemColour(name_, property);
        } else if (name == "Charset") {
            if (textOf(name_, property) != "DEFAULT_CHARSET") {
                failDescription(name_, "Font.Charset", "only DEFAULT_CHARSET for");
            }
        } else if (name == "Style") {
            if (!textsOf(name_, property).empty())
                failDescription(name_, "Font.Style", "only [] for");
        } else {
            failDescription(name_, "Font." + name, "unknown property");
        }
    }
    peer_->setFont(description);
}

// Takes each control through lookup, creation, field assignment, properties and events before
// starting the next. An exception leaves the controls made so far in controls_, which frees them
// with the form.
void TForm::createControls(const std::vector<ObjectDescription>& controls) {
    const PublishedMembers& members = published();
    std::vector<TControl*> created;
    for (const ObjectDescription& description : controls) {
        const auto factory = controlClasses().find(description.className);
        if (factory == controlClasses().end()) {
            failDescription(description.name, description.className, "unknown class");
        }
        const PublishedMembers::Field* field = members.field(description.name);
        if (field == nullptr) failDescription(name_, description.name, "no published field");
        // controls_ is the owner; the published field assigned below is a plain pointer that lives
        // no longer than the form.
        controls_.push_back(factory->second(description.name, *peer_));
        TControl& control = *controls_.back();
        if (!field->assign(*this, control)) {
            failDescription(name_, description.name,
                            "the field can't hold a " + description.className + ":");
        }
        created.push_back(&control);

        for (const DescriptionProperty& property : description.properties) {
            control.applyProperty(property);
        }
        for (const DescriptionEvent& event : description.events) {
            control.bindEvent(event.name, handlerNamed(event.handler));
        }
    }

    // Every published field must have been given its control.
    for (const PublishedMembers::Field& field : members.fields) {
        // The test is for a non-null pointer, so a form class has to initialise its published
        // fields to nullptr for a missing control to be noticed.
        if (!field.isAssigned(*this))
            failDescription(name_, field.name, "no control for the field");
    }

    // Stable, so controls with equal TabOrder keep the description's order. Those without one hold
    // −1 and come first: 2, −1, 0 becomes −1, 0, 2.
    std::stable_sort(created.begin(), created.end(),
                     [](TControl* a, TControl* b) { return a->tabOrder() < b->tabOrder(); });
    std::vector<ControlPeer*> tabOrder;
    for (TControl* control : created) tabOrder.push_back(&control->peer());
    peer_->setTabOrder(tabOrder);
}

void TForm::bindEvents(const std::vector<DescriptionEvent>& events) {
    for (const DescriptionEvent& event : events) {
        if (event.name == "OnCreate") {
            OnCreate = handlerNamed(event.handler);
        } else if (event.name == "OnResize") {
            OnResize = handlerNamed(event.handler);
        } else {
            failDescription(name_, event.name, "unknown event");
        }
    }
}

// The handler keeps its own copy of the published call and a pointer to this form. That pointer
// holds because the handlers are stored in the form or in controls it owns.
EventHandler TForm::handlerNamed(const std::string& handler) {
    const PublishedMembers::Method* method = published().method(handler);
    if (method == nullptr) failDescription(name_, handler, "no published handler");
    return EventHandler([this, call = method->call](TObject* sender) { call(*this, sender); });
}

// The other dimension is carried over: at 640 by 480, setWidth(800) asks for 800 by 480.
void TForm::setWidth(int width) { resizeTo({width, outerSize_.height}); }

void TForm::setHeight(int height) { resizeTo({outerSize_.width, height}); }

void TForm::resizeTo(Size outer) {
    // Also what ends recursion when an OnResize handler sets the size: a handler that forces width
    // 300 is entered once more for the change to 300, then its second setWidth(300) stops here.
    if (outer == outerSize_) {
        return;
    }
    // The new size is ours before the peer hears of it, so that its report of this change, now
    // or later, is known as this change and not raised a second time.
    outerSize_ = outer;
    peer_->setOuterSize(outer);
    if (handleCreated_) {
        // The handler may resize again, so outerSize_ can differ from `outer` once this returns.
        OnResize(this);
    }
}

// The peer's way in for size changes. After setWidth(800) its report of the same size is dropped,
// while a drag to 810 is stored and raises OnResize. Nothing is sent back to the peer, which
// already has this size.
void TForm::resized(Size outer) {
    if (outer == outerSize_) {
        return;
    }
    outerSize_ = outer;
    if (handleCreated_) {
        OnResize(this);
    }
}

void TForm::show() { peer_->show(); }

}  // namespace platform
