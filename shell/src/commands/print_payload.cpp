#include "commands/print_payload.h"

#include <array>
#include <set>

#include <nlohmann/json.hpp>

namespace morvel {
namespace {

using nlohmann::json;
using Result = PrintResult<NativePrintPayload>;

constexpr std::array<const char*, 6> kFields = {"type", "data", "interface", "address", "port", "printer"};

// The JSON reader's text without its "[json.exception.parse_error.101] " tag.
std::string parse_fault(const json::exception& error) {
  std::string text = error.what();
  if (!text.empty() && text[0] == '[') {
    std::size_t close = text.find("] ");
    if (close != std::string::npos) text.erase(0, close + 2);
  }
  return text;
}

std::string invalid_type(const std::string& field, const json& value, const char* expected) {
  return "invalid type: " + std::string(value.type_name()) + " for field `" + field + "`, expected " + expected;
}

// Reads one field's value into the payload. Fails on a wrong type; null in an optional
// field leaves it absent.
std::optional<std::string> read_field(std::size_t index, const json& value, NativePrintPayload& payload) {
  const std::string field = kFields[index];
  bool required = index < 2;
  if (value.is_null() && !required) return std::nullopt;
  if (index == 4) {
    if (!value.is_number_integer()) return invalid_type(field, value, "u16");
    bool in_range = value.is_number_unsigned() ? value.get<std::uint64_t>() <= 65535 : false;
    if (!in_range) return "invalid value: integer `" + value.dump() + "` for field `port`, expected u16";
    payload.port = static_cast<std::uint16_t>(value.get<std::uint64_t>());
    return std::nullopt;
  }
  if (!value.is_string()) return invalid_type(field, value, "a string");
  std::string text = value.get<std::string>();
  switch (index) {
    case 0: payload.type = std::move(text); break;
    case 1: payload.data = std::move(text); break;
    case 2: payload.interface = std::move(text); break;
    case 3: payload.address = std::move(text); break;
    default: payload.printer = std::move(text); break;
  }
  return std::nullopt;
}

Result read_object(const json& object) {
  NativePrintPayload payload;
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    auto found = object.find(kFields[i]);
    if (found == object.end()) {
      if (i < 2) return Result::fail("missing field `" + std::string(kFields[i]) + "`");
      continue;
    }
    if (std::optional<std::string> fault = read_field(i, *found, payload)) return Result::fail(*fault);
  }
  return Result::ok(std::move(payload));
}

Result read_array(const json& array) {
  if (array.size() != kFields.size()) {
    return Result::fail("invalid length " + std::to_string(array.size()) +
                        ", expected struct NativePrintPayload with 6 elements");
  }
  NativePrintPayload payload;
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    if (std::optional<std::string> fault = read_field(i, array[i], payload)) return Result::fail(*fault);
  }
  return Result::ok(std::move(payload));
}

}  // namespace

Result read_native_print_payload(const std::string& payload_json) {
  // The JSON library keeps the last of repeated keys without a word, so the keys of the
  // outer object are watched while it is read: a field given twice is refused.
  std::set<std::string> seen;
  std::string repeated;
  bool outer_is_object = false;
  bool first_event = true;
  auto watch = [&](int depth, json::parse_event_t event, json& parsed) {
    if (first_event) {
      outer_is_object = event == json::parse_event_t::object_start;
      first_event = false;
    }
    if (outer_is_object && depth == 1 && event == json::parse_event_t::key && repeated.empty()) {
      const std::string& key = parsed.get_ref<const std::string&>();
      bool is_field = false;
      for (const char* field : kFields) is_field = is_field || key == field;
      if (is_field && !seen.insert(key).second) repeated = key;
    }
    return true;
  };

  json value;
  try {
    value = json::parse(payload_json, watch);
  } catch (const json::exception& error) {
    return Result::fail(parse_fault(error));
  }
  if (!repeated.empty()) return Result::fail("duplicate field `" + repeated + "`");
  if (value.is_object()) return read_object(value);
  if (value.is_array()) return read_array(value);
  return Result::fail("invalid type: " + std::string(value.type_name()) + ", expected struct NativePrintPayload");
}

}  // namespace morvel
