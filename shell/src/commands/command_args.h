// Reading a call's arguments by key, in the order a command lists them. The first argument
// that cannot be read is kept as the call's rejection; later reads do nothing and answer
// empty values, so the command is not run (the caller checks `failed()`).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/command_call.h"

namespace morvel {

class ArgumentReader {
 public:
  // Keeps references: `call` must outlive the reader.
  explicit ArgumentReader(const CommandCall& call) : call_(call) {}

  // A JSON string under `key`; missing, null or another type fails.
  std::string required_text(std::string_view key);
  // A JSON string; missing or null is absent; another type fails.
  std::optional<std::string> optional_text(std::string_view key);
  // A JSON integer from 0 to 65535; missing or null is absent; anything else fails.
  std::optional<std::uint16_t> optional_port(std::string_view key);

  bool failed() const { return rejection_.has_value(); }
  // "invalid args `KEY` for command `NAME`: CAUSE" of the first failed read.
  const std::string& rejection_text() const { return *rejection_; }
  CommandReply rejection() const { return CommandReply::reject(*rejection_); }

 private:
  // The value under `key`, nullptr when absent; records the failure of a bytes payload or of
  // arguments that are not a JSON object.
  const nlohmann::json* find(std::string_view key);
  void fail(std::string_view key, const std::string& cause);

  const CommandCall& call_;
  std::optional<std::string> rejection_;
};

// How the JSON reader names a value it did not expect, e.g. `string "9100"`, `null`.
std::string describe_json_value(const nlohmann::json& value);

}  // namespace morvel
