/*
 * Forwards a radio group's described caption and items to its peer, and other properties to
 * TControl.
 */
#include "TRadioGroup.h"

namespace platform {

TRadioGroup::TRadioGroup(std::string name, FormPeer& form)
    : TRadioGroup(std::move(name), form.makeRadioGroup()) {}

// The base is built before peer_, so *peer is read before the move empties it.
TRadioGroup::TRadioGroup(std::string name, std::unique_ptr<RadioGroupPeer> peer)
    : TControl(std::move(name), *peer), peer_(std::move(peer)) {}

void TRadioGroup::applyProperty(const DescriptionProperty& property) {
    if (property.name == "Caption") {
        setCaption(textOf(name(), property));
    } else if (property.name == "Items") {
        setItems(textsOf(name(), property));
    } else {
        TControl::applyProperty(property);
    }
}

}  // namespace platform
