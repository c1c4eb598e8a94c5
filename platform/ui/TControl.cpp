#include "TControl.h"

#include <cmath>

#include "Conversion.h"
#include "FormDescriptionError.h"

namespace platform {

TControl::TControl(QWidget* widget) : widget_(widget) {}

void TControl::applyProperty(const QString& name, const QJsonValue& value) {
    QRect geometry = widget_->geometry();
    if (name == u"Left") {
        geometry.moveLeft(integerValue(name, value));
    } else if (name == u"Top") {
        geometry.moveTop(integerValue(name, value));
    } else if (name == u"Width") {
        geometry.setWidth(integerValue(name, value));
    } else if (name == u"Height") {
        geometry.setHeight(integerValue(name, value));
    } else if (name == u"TabOrder") {
        tabOrder_ = integerValue(name, value);
        return;
    } else if (name == u"AccessibleName") {
        // what a screen reader calls a control that has no caption of its own
        widget_->setAccessibleName(toQString(textValue(name, value)));
        return;
    } else {
        unknown("property", name);
    }
    widget_->setGeometry(geometry);
}

void TControl::bindEvent(const QString& name, EventHandler) { unknown("event", name); }

void TControl::unknown(const char* what, const QString& name) const {
    throw FormDescriptionError(QStringLiteral("%1 %2 has no %3 %4")
                                   .arg(QString::fromLatin1(metaObject()->className()),
                                        objectName(), QString::fromLatin1(what), name));
}

int integerValue(const QString& name, const QJsonValue& value) {
    const double number = value.toDouble(std::nan(""));
    if (!value.isDouble() || number != std::floor(number) || std::abs(number) > 1e9) {
        throw FormDescriptionError(QStringLiteral("%1 must be a whole number").arg(name));
    }
    return static_cast<int>(number);
}

Text textValue(const QString& name, const QJsonValue& value) {
    if (!value.isString()) {
        throw FormDescriptionError(QStringLiteral("%1 must be a text").arg(name));
    }
    return toText(value.toString());
}

}  // namespace platform
