#include "TForm.h"

#include <QFile>
#include <QFont>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QResizeEvent>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <map>

#include "Conversion.h"
#include "FormDescriptionError.h"
#include "TButton.h"
#include "TEdit.h"
#include "TRadioGroup.h"

namespace platform {

class FormWindow : public QWidget {
  public:
    explicit FormWindow(TForm& form) : form_(form) {}

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        form_.windowResized(event->size());
    }

  private:
    TForm& form_;
};

namespace {

[[noreturn]] void fail(const QString& message) { throw FormDescriptionError(message); }

QJsonObject objectValue(const QJsonObject& parent, const char* key) {
    const QJsonValue value = parent.value(QLatin1String(key));
    if (!value.isUndefined() && !value.isObject()) {
        fail(QStringLiteral("%1 must be an object").arg(QLatin1String(key)));
    }
    return value.toObject();
}

QString stringValue(const QJsonObject& parent, const char* key) {
    const QJsonValue value = parent.value(QLatin1String(key));
    if (!value.isString()) {
        fail(QStringLiteral("%1 must be a text").arg(QLatin1String(key)));
    }
    return value.toString();
}

// Every key of a description object must be one of those known; a misspelt one is an error.
void requireKnownEntries(const QJsonObject& object, const QStringList& known,
                         const QString& where) {
    for (auto key = object.begin(); key != object.end(); ++key) {
        if (!known.contains(key.key())) {
            fail(QStringLiteral("%1 has an unknown entry %2").arg(where, key.key()));
        }
    }
}

// The handler that an event entry names, bound to the form.
EventHandler handlerNamed(QObject& form, const QString& event, const QJsonValue& name) {
    if (!name.isString()) fail(QStringLiteral("%1 must name a handler").arg(event));
    return EventHandler::bind(form, name.toString());
}

using ControlFactory = std::function<TControl*(QWidget* parent)>;

const std::map<QString, ControlFactory>& controlClasses() {
    static const std::map<QString, ControlFactory> classes = {
        {QStringLiteral("TEdit"), [](QWidget* parent) { return new TEdit(parent); }},
        {QStringLiteral("TRadioGroup"), [](QWidget* parent) { return new TRadioGroup(parent); }},
        {QStringLiteral("TButton"), [](QWidget* parent) { return new TButton(parent); }},
    };
    return classes;
}

// The system colours that a description may name, as roles of the style's palette.
const std::map<QString, QPalette::ColorRole>& systemColours() {
    static const std::map<QString, QPalette::ColorRole> colours = {
        {QStringLiteral("clBtnFace"), QPalette::Button},
        {QStringLiteral("clWindow"), QPalette::Base},
        {QStringLiteral("clWindowText"), QPalette::WindowText},
    };
    return colours;
}

QPalette::ColorRole systemColour(const QString& name, const QJsonValue& value) {
    const auto found = systemColours().find(value.toString());
    if (!value.isString() || found == systemColours().end()) {
        fail(QStringLiteral("%1 names no known colour").arg(name));
    }
    return found->second;
}

void requireValue(const QString& name, const QJsonValue& value, const QJsonValue& supported) {
    if (value != supported) {
        fail(QStringLiteral("%1 is supported only as %2")
                 .arg(name,
                      QString::fromUtf8(
                          QJsonDocument(QJsonArray{supported}).toJson(QJsonDocument::Compact))));
    }
}

QFont fontOf(const QJsonObject& description, QPalette& palette) {
    QFont font;
    for (auto property = description.begin(); property != description.end(); ++property) {
        const QString name = QStringLiteral("Font.") + property.key();
        const QJsonValue value = property.value();
        if (property.key() == u"Name") {
            // fontconfig stands in with a similar face where this one isn't installed
            font.setFamilies({toQString(textValue(name, value))});
            font.setStyleHint(QFont::SansSerif);
        } else if (property.key() == u"Height") {
            // a negative height is the character height in pixels, without internal leading
            const int height = integerValue(name, value);
            if (height >= 0) fail(QStringLiteral("%1 must be negative").arg(name));
            font.setPixelSize(-height);
        } else if (property.key() == u"Color") {
            const QPalette::ColorRole role = systemColour(name, value);
            palette.setColor(QPalette::WindowText, palette.color(role));
            palette.setColor(QPalette::Text, palette.color(role));
        } else if (property.key() == u"Charset") {
            requireValue(name, value, QStringLiteral("DEFAULT_CHARSET"));
        } else if (property.key() == u"Style") {
            requireValue(name, value, QJsonArray());
        } else {
            fail(QStringLiteral("the font has no property %1").arg(property.key()));
        }
    }
    return font;
}

}  // namespace

TForm::TForm() : window_(std::make_unique<FormWindow>(*this)) {}

TForm::~TForm() = default;

QWidget* TForm::window() const { return window_.get(); }

void TForm::create() {
    const QString resource =
        QStringLiteral(":/forms/%1.json").arg(QString::fromLatin1(metaObject()->className()));
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("no form description %1").arg(resource));
    }
    create(file.readAll());
}

void TForm::create(const QByteArray& description) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(description, &error);
    if (document.isNull() || !document.isObject()) {
        fail(QStringLiteral("the form description is no JSON object: %1").arg(error.errorString()));
    }
    const QJsonObject form = document.object();
    requireKnownEntries(form, {"object", "class", "properties", "events", "controls"},
                        QStringLiteral("the form"));
    const QString className = QString::fromLatin1(metaObject()->className());
    if (stringValue(form, "class") != className) {
        fail(QStringLiteral("the description is of class %1, not %2")
                 .arg(stringValue(form, "class"), className));
    }
    setObjectName(stringValue(form, "object"));
    window_->setObjectName(objectName());

    const QJsonValue controls = form.value(QLatin1String("controls"));
    if (!controls.isUndefined() && !controls.isArray())
        fail(QStringLiteral("controls must be a list"));
    applyProperties(objectValue(form, "properties"));
    createControls(controls.toArray());
    bindEvents(objectValue(form, "events"));

    OnCreate(this);

    window_->winId();
    handleCreated_ = true;
    OnResize(this);
}

void TForm::applyProperties(const QJsonObject& properties) {
    QPoint position = window_->pos();
    QSize size = outerSize_;
    QPalette palette = window_->palette();
    for (auto property = properties.begin(); property != properties.end(); ++property) {
        const QString& name = property.key();
        const QJsonValue value = property.value();
        if (name == u"Left") {
            position.setX(integerValue(name, value));
        } else if (name == u"Top") {
            position.setY(integerValue(name, value));
        } else if (name == u"Width") {
            size.setWidth(integerValue(name, value));
        } else if (name == u"Height") {
            size.setHeight(integerValue(name, value));
        } else if (name == u"Caption") {
            window_->setWindowTitle(toQString(textValue(name, value)));
        } else if (name == u"Color") {
            palette.setColor(QPalette::Window, palette.color(systemColour(name, value)));
        } else if (name == u"Font") {
            if (!value.isObject()) fail(QStringLiteral("Font must be an object"));
            window_->setFont(fontOf(value.toObject(), palette));
        } else if (name == u"Icon") {
            const QIcon icon(toQString(textValue(name, value)));
            if (icon.isNull()) fail(QStringLiteral("no icon %1").arg(value.toString()));
            window_->setWindowIcon(icon);
        } else if (name == u"PixelsPerInch") {
            // Qt's device-independent pixels are those of 96 pixels per inch
            requireValue(name, value, 96);
        } else if (name == u"TextHeight") {
            integerValue(name, value);  // the designer's text height; nothing is scaled by it
        } else if (name == u"OldCreateOrder") {
            // OnCreate runs once the form is built, never in the middle of it
            requireValue(name, value, false);
        } else {
            fail(QStringLiteral("%1 has no property %2")
                     .arg(QString::fromLatin1(metaObject()->className()), name));
        }
    }
    window_->setPalette(palette);
    window_->setAutoFillBackground(true);
    window_->move(position);
    resizeTo(size);
}

void TForm::createControls(const QJsonArray& controls) {
    const QMetaObject* type = metaObject();
    std::vector<TControl*> created;
    for (const QJsonValue& entry : controls) {
        if (!entry.isObject()) fail(QStringLiteral("a control must be an object"));
        const QJsonObject description = entry.toObject();
        const QString name = stringValue(description, "object");
        requireKnownEntries(description, {"object", "class", "properties", "events"}, name);
        const QString className = stringValue(description, "class");

        const auto factory = controlClasses().find(className);
        if (factory == controlClasses().end())
            fail(QStringLiteral("unknown class %1").arg(className));
        TControl* control = factory->second(window_.get());
        control->setParent(this);
        control->setObjectName(name);
        control->widget()->setObjectName(name);
        created.push_back(control);

        const int field = type->indexOfProperty(name.toLatin1().constData());
        if (field < 0) {
            fail(QStringLiteral("%1 has no published field %2")
                     .arg(QString::fromLatin1(type->className()), name));
        }
        if (!type->property(field).write(this,
                                         QVariant::fromValue(static_cast<QObject*>(control)))) {
            fail(QStringLiteral("the field %1 of %2 can't hold a %3")
                     .arg(name, QString::fromLatin1(type->className()), className));
        }

        const QJsonObject properties = objectValue(description, "properties");
        for (auto property = properties.begin(); property != properties.end(); ++property) {
            control->applyProperty(property.key(), property.value());
        }
        const QJsonObject events = objectValue(description, "events");
        for (auto event = events.begin(); event != events.end(); ++event) {
            control->bindEvent(event.key(), handlerNamed(*this, event.key(), event.value()));
        }
    }

    // Every published control field must have been given its control.
    for (int index = type->propertyOffset(); index < type->propertyCount(); ++index) {
        const QMetaProperty field = type->property(index);
        if ((field.metaType().flags() & QMetaType::PointerToQObject) &&
            field.read(this).value<QObject*>() == nullptr) {
            fail(QStringLiteral("the description has no control for the field %1")
                     .arg(QString::fromLatin1(field.name())));
        }
    }

    std::stable_sort(created.begin(), created.end(),
                     [](TControl* a, TControl* b) { return a->tabOrder() < b->tabOrder(); });
    QWidget* previous = nullptr;
    for (TControl* control : created) {
        for (QWidget* stop : control->tabStops()) {
            if (previous != nullptr) QWidget::setTabOrder(previous, stop);
            previous = stop;
        }
    }
}

void TForm::bindEvents(const QJsonObject& events) {
    for (auto event = events.begin(); event != events.end(); ++event) {
        const EventHandler handler = handlerNamed(*this, event.key(), event.value());
        if (event.key() == u"OnCreate") {
            OnCreate = handler;
        } else if (event.key() == u"OnResize") {
            OnResize = handler;
        } else {
            fail(QStringLiteral("a form has no event %1").arg(event.key()));
        }
    }
}

void TForm::setWidth(int width) { resizeTo({width, outerSize_.height()}); }

void TForm::setHeight(int height) { resizeTo({outerSize_.width(), height}); }

void TForm::resizeTo(QSize outerSize) {
    if (outerSize == outerSize_) {
        return;
    }
    // The new size is ours before Qt hears of it, so that a resize event Qt delivers for it,
    // now or later, is known as this change and not raised a second time.
    outerSize_ = outerSize;
    window_->resize(clientSizeOf(outerSize));
    if (handleCreated_) {
        OnResize(this);
    }
}

QSize TForm::clientSizeOf(QSize outerSize) { return (outerSize - frameSize).expandedTo({0, 0}); }

void TForm::windowResized(QSize clientSize) {
    if (clientSizeOf(outerSize_) == clientSize) {
        return;
    }
    outerSize_ = clientSize + frameSize;
    if (handleCreated_) {
        OnResize(this);
    }
}

void TForm::show() { window_->show(); }

}  // namespace platform
