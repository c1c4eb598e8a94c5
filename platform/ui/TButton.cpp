#include "TButton.h"

#include <QPushButton>

#include "Conversion.h"

namespace platform {

TButton::TButton(QWidget* parent) : TControl(new QPushButton(parent)) {
    pushButton()->setAutoDefault(false);
    pushButton()->setDefault(false);
    connect(pushButton(), &QPushButton::clicked, this, [this] { OnClick(this); });
}

QPushButton* TButton::pushButton() const { return static_cast<QPushButton*>(widget()); }

void TButton::setCaption(const Text& caption) { pushButton()->setText(toQString(caption)); }

void TButton::applyProperty(const QString& name, const QJsonValue& value) {
    if (name == u"Caption") {
        setCaption(textValue(name, value));
    } else {
        TControl::applyProperty(name, value);
    }
}

void TButton::bindEvent(const QString& name, EventHandler handler) {
    if (name == u"OnClick") {
        OnClick = handler;
    } else {
        TControl::bindEvent(name, handler);
    }
}

}  // namespace platform
