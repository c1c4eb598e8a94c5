/*
 * Applies the properties that controls share and is the last stop for names a derived class didn't
 * take: one unknown here too raises an error.
 */
#include "TControl.h"

#include "FormDescriptionError.h"

namespace platform {

void TControl::setWidth(int width) {
    bounds_.width = width;
    peer_.setBounds(bounds_);
}

void TControl::applyProperty(const DescriptionProperty& property) {
    const std::string& name = property.name;
    if (name == "Left") {
        bounds_.left = wholeNumberOf(name_, property);
    } else if (name == "Top") {
        bounds_.top = wholeNumberOf(name_, property);
    } else if (name == "Width") {
        bounds_.width = wholeNumberOf(name_, property);
    } else if (name == "Height") {
        bounds_.height = wholeNumberOf(name_, property);
    } else if (name == "TabOrder") {
        // Only stored, for the form to sort by later; the bounds are unchanged, so setBounds() is
        // skipped.
        tabOrder_ = wholeNumberOf(name_, property);
        return;
    } else if (name == "AccessibleName") {
        peer_.setAccessibleName(textOf(name_, property));
        return;
    } else {
        failDescription(name_, name, "unknown property");
    }
    // Runs after each single property, so a first Left of 8 sends {8, 0, 0, 0}.
    peer_.setBounds(bounds_);
}

void TControl::bindEvent(const std::string& event, EventHandler) {
    failDescription(name_, event, "unknown event");
}

}  // namespace platform
