/*
 * Reads typed arguments from a call's JSON object and builds the text that rejects the call when
 * one cannot be read. Each reader method returns at once if a rejection is already stored.
 * Otherwise it looks the key up through find, which also refuses bytes payloads and non-object
 * arguments, and then checks the value's JSON type. fail keeps only the first failure, so the
 * earliest bad key in a command's read order names the rejection.
 */
#include "commands/command_args.h"

#include <limits>

namespace morvel {
namespace {

// Long values are cut so that a rejection text stays readable in the page's log.
constexpr std::size_t kShownValueLength = 60;

// Cuts at 60 bytes and appends "...", so a shown value is at most 63 bytes long.
std::string shown(std::string text) {
  if (text.size() > kShownValueLength) {
    text.resize(kShownValueLength);
    text += "...";
  }
  return text;
}

std::string json_text(const nlohmann::json& value) {
  // Compact dump; the replace handler writes U+FFFD in place of invalid UTF-8 instead of throwing,
  // so describing a bad string cannot itself fail.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string describe_json_value(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return value.get<bool>() ? "boolean true" : "boolean false";
    // The dumped text keeps its quotes, e.g. `string "9100"`, and only strings are shortened.
    case nlohmann::json::value_t::string: return "string " + shown(json_text(value));
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "integer " + json_text(value);
    case nlohmann::json::value_t::number_float: return "number " + json_text(value);
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::binary: return "binary data";
    case nlohmann::json::value_t::discarded: break;
  }
  // Reached only for a discarded value, which leaves the switch through its break.
  return "an unreadable value";
}

void ArgumentReader::fail(std::string_view key, const std::string& cause) {
  // Later failures are ignored, so the rejection keeps naming the earliest bad key.
  if (rejection_) return;
  rejection_ = "invalid args `" + std::string(key) + "` for command `" + call_.name + "`: " + cause;
}

const nlohmann::json* ArgumentReader::find(std::string_view key) {
  if (rejection_) return nullptr;
  // Arguments that are not one object (an array, a text, null) are no more readable by key
  // than raw bytes, and every channel refuses them with the same text.
  if (call_.bytes_payload || !call_.args.is_object()) {
    fail(key, "command " + call_.name + " expected a value for key " + std::string(key) +
                  " but the IPC call used a bytes payload");
    return nullptr;
  }
  const auto found = call_.args.find(key);
  return found == call_.args.end() ? nullptr : &*found;
}

std::string ArgumentReader::required_text(std::string_view key) {
  if (rejection_) return {};
  const nlohmann::json* value = find(key);
  // find returns nullptr both for an absent key and after refusing the payload; this check tells
  // the two apart, so only a truly absent key reaches the missing-key failure.
  if (rejection_) return {};
  if (value == nullptr) {
    fail(key, "command " + call_.name + " missing required key " + std::string(key));
    return {};
  }
  if (!value->is_string()) {
    fail(key, "invalid type: " + describe_json_value(*value) + ", expected a string");
    return {};
  }
  return value->get<std::string>();
}

std::optional<std::string> ArgumentReader::optional_text(std::string_view key) {
  if (rejection_) return std::nullopt;
  const nlohmann::json* value = find(key);
  // A refused payload also arrives here as nullptr; the method returns absent while the rejection
  // stays recorded for failed().
  if (value == nullptr || value->is_null()) return std::nullopt;
  if (!value->is_string()) {
    fail(key, "invalid type: " + describe_json_value(*value) + ", expected a string");
    return std::nullopt;
  }
  return value->get<std::string>();
}

std::optional<std::uint16_t> ArgumentReader::optional_port(std::string_view key) {
  if (rejection_) return std::nullopt;
  const nlohmann::json* value = find(key);
  if (value == nullptr || value->is_null()) return std::nullopt;
  constexpr std::int64_t kMax = std::numeric_limits<std::uint16_t>::max();
  // Integers only: a fraction or exponent part makes a JSON float, refused below. Both
  // signed and unsigned storage occur (parsed text vs. values built in code).
  if (value->is_number_integer()) {
    // Unsigned storage is compared as uint64_t, so nothing wraps. Signed storage must lie between
    // 0 and 65535: 9100 passes, and -1 fails with "invalid value: integer -1, expected a port from
    // 0 to 65535".
    const bool in_range = value->is_number_unsigned()
                              ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                              : value->get<std::int64_t>() >= 0 && value->get<std::int64_t>() <= kMax;
    if (in_range) return static_cast<std::uint16_t>(value->get<std::int64_t>());
    fail(key, "invalid value: " + describe_json_value(*value) + ", expected a port from 0 to 65535");
    return std::nullopt;
  }
  // Any non-integer fails here, e.g. the text "9100" gives "invalid type: string "9100", expected
  // a port from 0 to 65535", and a float such as 9100.5 fails the same way.
  fail(key, "invalid type: " + describe_json_value(*value) + ", expected a port from 0 to 65535");
  return std::nullopt;
}

}  // namespace morvel
