#pragma once

#include <functional>

#include "TObject.h"

namespace platform {

// An event's handler, bound by name to a published method of a form; empty while no handler
// is bound.
class EventHandler {
  public:
    EventHandler() = default;
    explicit EventHandler(std::function<void(TObject* sender)> call) : call_(std::move(call)) {}

    explicit operator bool() const { return static_cast<bool>(call_); }

    // Calls the handler with the object that raised the event. Whatever escapes it goes to the
    // default handling of exceptions, which reports it and lets the program run on: no
    // exception ever unwinds into the toolkit.
    void operator()(TObject* sender) const;

  private:
    std::function<void(TObject* sender)> call_;
};

// The default handling of an exception that escaped a handler: reports it in the message
// dialog. Call it from inside a catch block.
void handleEscapedException() noexcept;

}  // namespace platform
