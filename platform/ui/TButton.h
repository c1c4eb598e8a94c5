#pragma once

#include "TControl.h"

class QPushButton;

namespace platform {

// A push button. It is never a default or cancel button: Enter and Escape don't press it.
class TButton : public TControl {
    Q_OBJECT
  public:
    explicit TButton(QWidget* parent);

    void setCaption(const Text& caption);

    EventHandler OnClick;

    QPushButton* pushButton() const;

    void applyProperty(const QString& name, const QJsonValue& value) override;
    void bindEvent(const QString& name, EventHandler handler) override;
};

}  // namespace platform
