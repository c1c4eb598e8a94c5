#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "EventHandler.h"
#include "Peers.h"
#include "Published.h"
#include "TControl.h"
#include "TObject.h"

namespace platform {

// A top-level window built from its form description. A form class publishes its controls and
// handlers in a table (PublishedMembers), through which the description binds them by name.
class TForm : public TObject {
  public:
    TForm();
    ~TForm() override;

    // The table of the class's published fields and handlers, and its class name.
    virtual const PublishedMembers& published() const = 0;

    // The object name that the description gives the form.
    const std::string& name() const { return name_; }

    // The outer size, frame and caption included. Setting either raises OnResize at once, even
    // from inside OnResize, once the window's system handle exists.
    int width() const { return outerSize_.width; }
    int height() const { return outerSize_.height; }
    void setWidth(int width);
    void setHeight(int height);

    EventHandler OnCreate;
    EventHandler OnResize;

    // Builds the form from the description that the program carries for its class and raises
    // OnCreate; then makes the system handle, which raises the first OnResize. Throws
    // FormDescriptionError for a description that doesn't fit the form.
    void create();
    void create(std::string_view description);
    void show();

    FormPeer& peer() const { return *peer_; }

  private:
    void applyProperties(const std::vector<DescriptionProperty>& properties);
    void applyFont(const std::vector<DescriptionProperty>& font);
    void createControls(const std::vector<ObjectDescription>& controls);
    void bindEvents(const std::vector<DescriptionEvent>& events);
    EventHandler handlerNamed(const std::string& handler);
    void resizeTo(Size outer);
    void resized(Size outer);

    std::unique_ptr<FormPeer> peer_;
    std::vector<std::unique_ptr<TControl>> controls_;
    std::string name_;
    Size outerSize_;
    bool handleCreated_ = false;
};

}  // namespace platform
