/*
 * Gathers messages in a locked list until release() hands them over; after that hold() refuses and
 * reason() gives its fallback.
 */
#include "StartMessages.h"

#include <utility>

namespace platform::qt {

bool StartMessages::hold(const QString& message) {
    const std::scoped_lock guard(lock_);
    if (released_) return false;
    held_ << message;
    return true;
}

QString StartMessages::reason(const QString& fallback) const {
    const std::scoped_lock guard(lock_);
    return held_.isEmpty() ? fallback : held_.front();
}

QStringList StartMessages::release() {
    const std::scoped_lock guard(lock_);
    // Flag and list change under one lock, so no message lands in a list already handed out.
    released_ = true;
    return std::exchange(held_, {});
}

}  // namespace platform::qt
