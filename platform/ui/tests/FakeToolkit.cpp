/*
 * Gives the core its toolkit in tests: platform::toolkit() hands out one shared object whose peers
 * draw nothing. A test puts descriptions and settings into it before it creates a form, and they
 * stay there for whatever runs next in the process.
 */
#include "FakeToolkit.h"

#include "platform/ui/FormDescriptionError.h"

namespace fake {
namespace {

struct Application final : platform::ApplicationPeer {
    void initialize() override {}
    void setTitle(const Text&) override {}
    void setVersion(const Text&) override {}
    int run(platform::FormPeer& mainForm) override {
        mainForm.show();
        return 0;
    }
};

}  // namespace

std::unique_ptr<platform::ApplicationPeer> Toolkit::makeApplication(const std::string&) {
    return std::make_unique<Application>();
}

std::unique_ptr<platform::FormPeer> Toolkit::makeForm(std::function<void(Size)> onResized) {
    auto form = std::make_unique<Form>(std::move(onResized));
    // Set before the core receives the form, so that even its first size is reported in the chosen
    // way.
    form->reportsAtOnce = nextFormReportsAtOnce;
    return form;
}

std::string Toolkit::formDescription(std::string_view className) {
    const auto found = descriptions.find(className);
    if (found == descriptions.end()) {
        platform::failDescription(className, std::string(className), "no form description for");
    }
    return found->second;
}

Toolkit& toolkit() {
    static Toolkit toolkit;
    return toolkit;
}

}  // namespace fake

platform::Toolkit& platform::toolkit() { return fake::toolkit(); }
