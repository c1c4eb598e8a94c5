#pragma once

#include <memory>

#include "TControl.h"

namespace platform {

// A push button. It is never a default or cancel button: Enter and Escape don't press it.
class TButton : public TControl {
  public:
    TButton(std::string name, FormPeer& form);

    void setCaption(const Text& caption) { peer_->setCaption(caption); }

    EventHandler OnClick;

    void applyProperty(const DescriptionProperty& property) override;
    void bindEvent(const std::string& event, EventHandler handler) override;

  private:
    TButton(std::string name, std::unique_ptr<ButtonPeer> peer);
    std::unique_ptr<ButtonPeer> peer_;
};

}  // namespace platform
