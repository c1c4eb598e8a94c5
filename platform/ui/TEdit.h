#pragma once

#include <memory>

#include "TControl.h"

namespace platform {

// A single-line edit field with no length limit.
class TEdit : public TControl {
  public:
    TEdit(std::string name, FormPeer& form);

    Text text() const { return peer_->text(); }
    void setText(const Text& text) { peer_->setText(text); }
    void selectAll() { peer_->selectAll(); }

    // Raised when a press of the left mouse button in the field is released over it, after
    // the field has handled the release itself.
    EventHandler OnClick;

    void applyProperty(const DescriptionProperty& property) override;
    void bindEvent(const std::string& event, EventHandler handler) override;

  private:
    TEdit(std::string name, std::unique_ptr<EditPeer> peer);
    std::unique_ptr<EditPeer> peer_;
};

}  // namespace platform
