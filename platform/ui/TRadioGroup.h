#pragma once

#include <vector>

#include "TControl.h"

class QButtonGroup;
class QGroupBox;
class QRadioButton;

namespace platform {

// A captioned group of radio buttons in one column, of which at most one is selected.
class TRadioGroup : public TControl {
    Q_OBJECT
  public:
    explicit TRadioGroup(QWidget* parent);

    // The selected item's index, or −1 while none is selected.
    int itemIndex() const;

    void setCaption(const Text& caption);
    void setItems(const std::vector<Text>& items);

    QGroupBox* groupBox() const;
    std::vector<QRadioButton*> buttons() const;

    // The group is one stop for Tab: the selected button, or the first while none is selected.
    // The arrow keys move between the buttons.
    std::vector<QWidget*> tabStops() const override;

    void applyProperty(const QString& name, const QJsonValue& value) override;

  private:
    void updateTabStop();

    QButtonGroup* group_;
};

}  // namespace platform
