#pragma once

#include <memory>
#include <vector>

#include "TControl.h"

namespace platform {

// A captioned group of radio buttons in one column, of which at most one is selected.
class TRadioGroup : public TControl {
  public:
    TRadioGroup(std::string name, FormPeer& form);

    // The selected item's index, or −1 while none is selected.
    int itemIndex() const { return peer_->itemIndex(); }

    void setCaption(const Text& caption) { peer_->setCaption(caption); }
    void setItems(const std::vector<Text>& items) { peer_->setItems(items); }
    // For screen readers: what each item is, where its caption doesn't say it.
    void setItemDescriptions(const std::vector<Text>& descriptions) {
        peer_->setItemDescriptions(descriptions);
    }

    void applyProperty(const DescriptionProperty& property) override;

  private:
    TRadioGroup(std::string name, std::unique_ptr<RadioGroupPeer> peer);
    std::unique_ptr<RadioGroupPeer> peer_;
};

}  // namespace platform
