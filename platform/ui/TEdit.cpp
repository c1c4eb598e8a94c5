/*
 * Sets an edit field's text through its peer and raises OnClick for the peer's clicks; other
 * properties and events go to TControl.
 */
#include "TEdit.h"

namespace platform {

// The lambda looks up OnClick at each click, so a handler bound later takes effect.
TEdit::TEdit(std::string name, FormPeer& form)
    : TEdit(std::move(name), form.makeEdit([this] { OnClick(this); })) {}

TEdit::TEdit(std::string name, std::unique_ptr<EditPeer> peer)
    : TControl(std::move(name), *peer), peer_(std::move(peer)) {}

void TEdit::applyProperty(const DescriptionProperty& property) {
    if (property.name == "Text") {
        setText(textOf(name(), property));
    } else {
        TControl::applyProperty(property);
    }
}

void TEdit::bindEvent(const std::string& event, EventHandler handler) {
    if (event == "OnClick") {
        OnClick = std::move(handler);
    } else {
        TControl::bindEvent(event, std::move(handler));
    }
}

}  // namespace platform
