/*
 * Passes a button's caption to its peer and the peer's clicks to OnClick, leaving other properties
 * and events to TControl.
 */
#include "TButton.h"

namespace platform {

TButton::TButton(std::string name, FormPeer& form)
    : TButton(std::move(name), form.makeButton([this] { OnClick(this); })) {}

// The base binds its reference to *peer before the pointer is moved; the move leaves the peer
// itself in place.
TButton::TButton(std::string name, std::unique_ptr<ButtonPeer> peer)
    : TControl(std::move(name), *peer), peer_(std::move(peer)) {}

void TButton::applyProperty(const DescriptionProperty& property) {
    if (property.name == "Caption") {
        setCaption(textOf(name(), property));
    } else {
        TControl::applyProperty(property);
    }
}

void TButton::bindEvent(const std::string& event, EventHandler handler) {
    if (event == "OnClick") {
        OnClick = std::move(handler);
    } else {
        TControl::bindEvent(event, std::move(handler));
    }
}

}  // namespace platform
