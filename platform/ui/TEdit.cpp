#include "TEdit.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <limits>

#include "Conversion.h"

namespace platform {
namespace {

class EditWidget : public QLineEdit {
  public:
    EditWidget(QWidget* parent, TEdit& edit) : QLineEdit(parent), edit_(edit) {
        setMaxLength(std::numeric_limits<int>::max());
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            pressedInside_ = rect().contains(event->position().toPoint());
        }
        QLineEdit::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        QLineEdit::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && pressedInside_) {
            pressedInside_ = false;
            if (rect().contains(event->position().toPoint())) {
                edit_.OnClick(&edit_);
            }
        }
    }

    // The whole text is selected whenever the field takes the focus other than by a click:
    // by Tab, by a shortcut, or as the window's first focus. Coming back to the window, or
    // from a context menu, leaves the selection as it was.
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        const Qt::FocusReason reason = event->reason();
        const bool selects = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                             reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason ||
                             (reason == Qt::ActiveWindowFocusReason && !focusedBefore_);
        focusedBefore_ = true;
        if (selects) {
            selectAll();
        }
    }

  private:
    TEdit& edit_;
    bool pressedInside_ = false;
    bool focusedBefore_ = false;
};

}  // namespace

TEdit::TEdit(QWidget* parent) : TControl(new EditWidget(parent, *this)) {}

QLineEdit* TEdit::lineEdit() const { return static_cast<QLineEdit*>(widget()); }

Text TEdit::text() const { return toText(lineEdit()->text()); }

void TEdit::setText(const Text& text) { lineEdit()->setText(toQString(text)); }

void TEdit::selectAll() { lineEdit()->selectAll(); }

void TEdit::applyProperty(const QString& name, const QJsonValue& value) {
    if (name == u"Text") {
        setText(textValue(name, value));
    } else {
        TControl::applyProperty(name, value);
    }
}

void TEdit::bindEvent(const QString& name, EventHandler handler) {
    if (name == u"OnClick") {
        OnClick = handler;
    } else {
        TControl::bindEvent(name, handler);
    }
}

}  // namespace platform
