#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "platform/ui/Peers.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform::qt {

// A control's peer: one Qt widget, a child of the form's window, which owns it.
class QtControl : public virtual ControlPeer {
  public:
    explicit QtControl(QWidget* widget) : widget_(widget) {}

    QWidget* widget() const { return widget_; }
    // The widgets that take the focus by Tab, in their order within the control.
    virtual std::vector<QWidget*> tabStops() const { return {widget_}; }

    void setBounds(const Bounds& bounds) override;
    void setAccessibleName(const Text& name) override;

  private:
    QWidget* widget_;
};

class QtEdit final : public QtControl, public EditPeer {
  public:
    QtEdit(QWidget* form, std::function<void()> onClick);

    QLineEdit* lineEdit() const;

    Text text() const override;
    void setText(const Text& text) override;
    void selectAll() override;
};

class QtRadioGroup final : public QtControl, public RadioGroupPeer {
  public:
    explicit QtRadioGroup(QWidget* form);

    QGroupBox* groupBox() const;
    std::vector<QRadioButton*> buttons() const;

    // The group is one stop for Tab: the selected button, or the first while none is selected.
    // The arrow keys move round the buttons and check the one they reach.
    std::vector<QWidget*> tabStops() const override;

    void setCaption(const Text& caption) override;
    void setItems(const std::vector<Text>& items) override;
    void setItemDescriptions(const std::vector<Text>& descriptions) override;
    int itemIndex() const override;

  private:
    void updateTabStop();
    void describeButtons();

    QButtonGroup* group_;
    std::vector<Text> descriptions_;
};

class QtButton final : public QtControl, public ButtonPeer {
  public:
    QtButton(QWidget* form, std::function<void()> onClick);

    QPushButton* pushButton() const;

    void setCaption(const Text& caption) override;
};

}  // namespace platform::qt
