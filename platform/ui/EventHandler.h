#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace platform {

// A handler bound by name to a published method of a form: a Q_INVOKABLE method that takes the
// control that raised the event, `void Name(QObject* Sender)`.
class EventHandler {
  public:
    EventHandler() = default;

    // Throws FormDescriptionError, naming the handler, when the receiver publishes none of
    // that name.
    static EventHandler bind(QObject& receiver, const QString& name);

    explicit operator bool() const { return !receiver_.isNull(); }

    // Calls the handler. Whatever escapes it goes to the default handling of exceptions, which
    // reports it and lets the program run on: no exception ever unwinds into Qt.
    void operator()(QObject* sender) const;

  private:
    QPointer<QObject> receiver_;
    int methodIndex_ = -1;
};

// Reports the exception being handled in the message dialog. Call it from inside a catch block.
void handleEscapedException() noexcept;

}  // namespace platform
