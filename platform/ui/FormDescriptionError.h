#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// A form description that doesn't fit the form: malformed JSON, an unknown class, property,
// event, field or handler, a field left without a control, or a value of the wrong kind.
class FormDescriptionError : public std::runtime_error {
  public:
    FormDescriptionError(std::string object, std::string name, std::string_view problem);

    // The object of the description at fault ("Form1", "edttext"), and the name in it.
    const std::string& object() const { return object_; }
    const std::string& name() const { return name_; }

  private:
    std::string object_;
    std::string name_;
};

// Every error of the form description is raised here, so that all are phrased one way:
// "form description, <object>: <problem> '<name>'".
[[noreturn]] void failDescription(std::string_view object, std::string_view name,
                                  std::string_view problem);

}  // namespace platform
