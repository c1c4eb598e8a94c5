#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// A form description that doesn't fit the form: an unknown class, property, field or handler,
// or a value of the wrong kind. The message names what is wrong.
class FormDescriptionError : public std::runtime_error {
  public:
    explicit FormDescriptionError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
};

}  // namespace platform
