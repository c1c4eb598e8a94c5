#pragma once

#include <QJsonValue>
#include <QObject>
#include <QWidget>
#include <vector>

#include "EventHandler.h"
#include "platform/text/Text.h"

namespace platform {

class TForm;

// A control on a form: one Qt widget, placed in the form's client area.
class TControl : public QObject {
    Q_OBJECT
  public:
    int width() const { return widget_->width(); }
    void setWidth(int width) { widget_->resize(width, widget_->height()); }

    // The widget itself, for the form description's loader and for tests.
    QWidget* widget() const { return widget_; }

    // The widgets that take the focus by Tab, in their order within the control.
    virtual std::vector<QWidget*> tabStops() const { return {widget_}; }

    // A property or event from the form description. Throws FormDescriptionError for one that
    // this kind of control doesn't have, or for a value of the wrong kind.
    virtual void applyProperty(const QString& name, const QJsonValue& value);
    virtual void bindEvent(const QString& name, EventHandler handler);

    int tabOrder() const { return tabOrder_; }

  protected:
    // The widget is a child of the form's window, which owns it.
    explicit TControl(QWidget* widget);

    [[noreturn]] void unknown(const char* what, const QString& name) const;

  private:
    QWidget* widget_;
    int tabOrder_ = -1;
};

// The values of a form description, checked for their kind; each throws FormDescriptionError
// naming the property when the value is of another kind.
int integerValue(const QString& name, const QJsonValue& value);
Text textValue(const QString& name, const QJsonValue& value);

}  // namespace platform
