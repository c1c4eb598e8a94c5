#include "EventHandler.h"

#include <QMetaMethod>
#include <cstdio>
#include <exception>

#include "FormDescriptionError.h"
#include "MessageDialog.h"

namespace platform {

EventHandler EventHandler::bind(QObject& receiver, const QString& name) {
    const QMetaObject* type = receiver.metaObject();
    const QByteArray signature = QMetaObject::normalizedSignature((name + "(QObject*)").toUtf8());
    const int index = type->indexOfMethod(signature.constData());
    if (index < 0 || type->method(index).returnType() != QMetaType::Void) {
        throw FormDescriptionError(QStringLiteral("%1 has no published handler %2(QObject* Sender)")
                                       .arg(QString::fromLatin1(type->className()), name));
    }
    EventHandler handler;
    handler.receiver_ = &receiver;
    handler.methodIndex_ = index;
    return handler;
}

void EventHandler::operator()(QObject* sender) const {
    if (receiver_.isNull()) {
        return;
    }
    try {
        // qt_metacall goes straight to the code that moc generated for the form, so a throwing
        // handler unwinds through our own frames only, up to the catch below; QMetaMethod's
        // invoke would put Qt's frames in between.
        void* arguments[] = {nullptr, &sender};
        receiver_->qt_metacall(QMetaObject::InvokeMetaMethod, methodIndex_, arguments);
    } catch (...) {
        handleEscapedException();
    }
}

void handleEscapedException() noexcept {
    try {
        try {
            throw;
        } catch (const std::exception& error) {
            showMessage(error.what());
        } catch (...) {
            showMessage("Unbekannter Fehler");
        }
    } catch (...) {
        // Not even the message could be shown (out of memory, say): say it where we still can.
        std::fputs("Letterjig: an error could not be reported\n", stderr);
    }
}

}  // namespace platform
