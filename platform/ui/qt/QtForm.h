#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "X11Geometry.h"
#include "platform/ui/Peers.h"

namespace platform::qt {

// A form's window: a top-level QWidget whose client area is the outer size less the fixed
// frame.
class QtForm final : public FormPeer {
  public:
    explicit QtForm(std::function<void(Size outer)> onResized);
    ~QtForm() override;

    QWidget* window() const { return window_.get(); }

    void setCaption(const Text& caption) override;
    void setPosition(int left, int top) override;
    void setOuterSize(Size outer) override;
    void setColour(SystemColour colour) override;
    void setFont(const FontDescription& font) override;
    bool setIcon(std::string_view resourceName) override;

    std::unique_ptr<EditPeer> makeEdit(std::function<void()> onClick) override;
    std::unique_ptr<RadioGroupPeer> makeRadioGroup() override;
    std::unique_ptr<ButtonPeer> makeButton(std::function<void()> onClick) override;
    void setTabOrder(const std::vector<ControlPeer*>& controls) override;

    void createHandle(const std::string& formClass) override;
    void show() override;

  private:
    // A size that the window reports, from the window manager or from Qt's own resize.
    void resized(QSize clientSize);
    // Tells the window manager the least size, where it differs from what it was told last.
    void tellLeastSize();
    // Lets go of the least size once the drag that needed it has ended.
    void dragEnded();

    std::function<void(Size outer)> onResized_;
    // Whether the form is answering a size that the window reported, and the client size it
    // springs back to from it.
    bool answering_ = false;
    QSize springBack_;
    // The least client size that the window manager is told, 0 where there is none.
    QSize leastSize_{0, 0};
    QSize toldLeastSize_{0, 0};
    std::unique_ptr<QWidget> window_;
    std::unique_ptr<SizeKeeper> sizeKeeper_;
    std::unique_ptr<FramePlacer> framePlacer_;
    std::unique_ptr<DragEndWatch> dragEndWatch_;
    QPoint position_;
};

}  // namespace platform::qt
