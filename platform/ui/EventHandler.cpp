#include "EventHandler.h"

#include <cstdio>
#include <exception>
#include <new>

#include "MessageDialog.h"

namespace platform {

void EventHandler::operator()(TObject* sender) const {
    if (!call_) {
        return;
    }
    try {
        call_(sender);
    } catch (...) {
        handleEscapedException();
    }
}

void handleEscapedException() noexcept {
    try {
        try {
            throw;
        } catch (const std::bad_alloc&) {
            // the library's own words name no cause a user knows
            showMessage("Zu wenig Arbeitsspeicher");
        } catch (const std::exception& error) {
            showMessage(error.what());
        } catch (...) {
            showMessage("Unbekannter Fehler");
        }
    } catch (...) {
        // Not even the message could be shown (out of memory, say): say it where we still can.
        std::fprintf(stderr, "%s: an error could not be reported\n", messageCaption().c_str());
    }
}

}  // namespace platform
