// The outcome of an operation on the device: success, or a failure with a
// message fit to show to whoever wrote the script.
#pragma once

#include <string>
#include <utility>

namespace pocketpc {

class [[nodiscard]] Status {
  public:
    static Status Ok() { return Status(); }
    static Status Failure(std::string message) { return Status(std::move(message)); }

    bool ok() const { return !failed_; }
    const std::string& message() const { return message_; }

  private:
    Status() = default;
    explicit Status(std::string message) : failed_(true), message_(std::move(message)) {}

    bool failed_ = false;
    std::string message_;
};

}  // namespace pocketpc
