// A value or the message of the error that prevented it.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace devrc {

struct Error {
    std::string message;  // complete, e.g. "ui.rc:12: unknown keyword 'icn'"
};

template <typename T>
class Result {
  public:
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    T& value() { return std::get<0>(state_); }
    const T& value() const { return std::get<0>(state_); }
    const std::string& error() const { return std::get<1>(state_).message; }

  private:
    std::variant<T, Error> state_;
};

}  // namespace devrc
