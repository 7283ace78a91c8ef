// A value or the failure text that stands in for it: what the printing steps hand back.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace morvel {

template <typename T>
class PrintResult {
 public:
  static PrintResult ok(T value) { return PrintResult(std::move(value), {}); }
  static PrintResult fail(std::string error) { return PrintResult(std::nullopt, std::move(error)); }

  explicit operator bool() const { return value_.has_value(); }
  const T& value() const { return *value_; }
  T& value() { return *value_; }
  const std::string& error() const { return error_; }

 private:
  PrintResult(std::optional<T> value, std::string error) : value_(std::move(value)), error_(std::move(error)) {}
  std::optional<T> value_;
  std::string error_;
};

// Success is no text; a failure is its text.
using PrintFailure = std::optional<std::string>;

}  // namespace morvel
