#pragma once

#include <string>
#include <string_view>

#include "EventHandler.h"
#include "FormDescription.h"
#include "Peers.h"
#include "TObject.h"

namespace platform {

// A control on a form, placed in the form's client area and drawn by its peer.
class TControl : public TObject {
  public:
    // The object name that the form description gives it.
    const std::string& name() const { return name_; }

    int width() const { return bounds_.width; }
    void setWidth(int width);

    // The control's place in the form's Tab order; −1 where the description gives none.
    int tabOrder() const { return tabOrder_; }

    ControlPeer& peer() const { return peer_; }

    // A property or event from the form description. Throws FormDescriptionError for one that
    // this class of control doesn't have, or for a value of the wrong kind.
    virtual void applyProperty(const DescriptionProperty& property);
    virtual void bindEvent(const std::string& event, EventHandler handler);

  protected:
    TControl(std::string name, ControlPeer& peer) : name_(std::move(name)), peer_(peer) {}

  private:
    std::string name_;
    ControlPeer& peer_;
    Bounds bounds_;
    int tabOrder_ = -1;
};

}  // namespace platform
