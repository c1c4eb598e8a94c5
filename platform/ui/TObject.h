#pragma once

namespace platform {

// The root of the class library: every control, form and sender of an event is one.
class TObject {
  public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

}  // namespace platform
