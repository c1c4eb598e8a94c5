/*
 * Collects the program's forms, builds each as it is handed over, and runs the message loop on the
 * first whose creation succeeded. A creation that throws is reported and remembered, so Run then
 * returns 1 without entering the loop.
 */
#include "TApplication.h"

#include <filesystem>

#include "EventHandler.h"
#include "MessageDialog.h"

namespace platform {

TApplication* Application = nullptr;

TApplication::TApplication(const char* programPath)
    : peer_(toolkit().makeApplication(
          std::filesystem::path(programPath ? programPath : "").filename().string())) {
    Application = this;
}

TApplication::~TApplication() {
    // Left to member destruction, the forms would go only after Application is null.
    forms_.clear();
    setMessageCaption(Text());
    Application = nullptr;
}

void TApplication::Initialize() { peer_->initialize(); }

void TApplication::setTitle(const Text& title) {
    setMessageCaption(title);
    peer_->setTitle(title);
}

void TApplication::setVersion(const Text& version) { peer_->setVersion(version); }

void TApplication::adopt(std::unique_ptr<TForm> form) {
    TForm* created = form.get();
    // Owned before it is built, so a form whose creation throws still lives until the destructor.
    forms_.push_back(std::move(form));
    try {
        created->create();
        if (mainForm_ == nullptr) {
            mainForm_ = created;
        }
    } catch (...) {
        handleEscapedException();
        startFailed_ = true;
    }
}

int TApplication::Run() {
    if (startFailed_ || mainForm_ == nullptr) {
        return 1;
    }
    return peer_->run(mainForm_->peer());
}

}  // namespace platform
