#pragma once

#include "TControl.h"

class QLineEdit;

namespace platform {

// A single-line edit field with no length limit.
class TEdit : public TControl {
    Q_OBJECT
  public:
    explicit TEdit(QWidget* parent);

    Text text() const;
    void setText(const Text& text);
    void selectAll();

    // Raised when a press of the left mouse button in the field is released over it, after
    // the field has handled the release itself.
    EventHandler OnClick;

    QLineEdit* lineEdit() const;

    void applyProperty(const QString& name, const QJsonValue& value) override;
    void bindEvent(const QString& name, EventHandler handler) override;
};

}  // namespace platform
