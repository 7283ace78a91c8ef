// Fuzzes the parameter-list and statement-list readers of the SQL commands. Besides never
// crashing, the reader must agree with nlohmann's parser on what is JSON (up to the nesting
// limit) and on the values read; a statement list it accepts must have the shape the batch
// command relies on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "commands/sql_params.h"

namespace {

using nlohmann::json;
using morvel::sql::BatchStatement;

void check(bool condition) {
  if (!condition) std::abort();
}

int depth_of(const json& value) {
  if (!value.is_structured()) return 0;
  int deepest = 0;
  for (const auto& element : value) deepest = std::max(deepest, depth_of(element));
  return deepest + 1;
}

bool starts_with(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

void check_sql_values(const morvel::sql::ParamList& params) {
  for (const auto& param : params) {
    const auto value = morvel::sql::json_to_sql_value(param);
    if (param.is_structured()) {
      // Arrays and objects are bound as JSON text that reads back as the same value.
      check(std::holds_alternative<std::string>(value));
      check(json::parse(std::get<std::string>(value)) == param);
    }
  }
}

// nlohmann refuses a number beyond the double range, which the reader takes as the nearest
// double (an infinity): a text holding one has no reference value to compare with.
bool beyond_double_range(const std::string& text) {
  try {
    static_cast<void>(json::parse(text));
  } catch (const json::out_of_range& error) {
    return error.id == 406;
  } catch (const json::exception&) {
  }
  return false;
}

void fuzz_params(const std::string& text, const json& reference, bool reference_ok,
                 bool comparable) {
  const auto parsed = morvel::sql::parse_params_json(text);
  if (morvel::sql::is_blank(text)) {
    check(parsed && parsed.value->empty());
    return;
  }
  const bool read_as_json = parsed || parsed.failure == "paramsJson must be a JSON array";
  if (!read_as_json) check(starts_with(parsed.failure, "Invalid params JSON: "));
  if (!comparable) return;
  if (reference_ok && depth_of(reference) <= 128) {
    check(read_as_json);
    check(bool(parsed) == reference.is_array());
    if (parsed) {
      check(json(*parsed.value) == reference);
      check_sql_values(*parsed.value);
    }
  } else {
    check(!read_as_json);
  }
}

void fuzz_statements(const std::string& text, const json& reference, bool reference_ok,
                     bool comparable) {
  const auto parsed = morvel::sql::parse_statements_json(text);
  if (!parsed) {
    check(starts_with(parsed.failure, "Invalid statements JSON: "));
    return;
  }
  if (!comparable) return;
  check(reference_ok && reference.is_array() && depth_of(reference) <= 128);
  check(parsed.value->size() == reference.size());
  for (std::size_t i = 0; i < reference.size(); ++i) {
    const BatchStatement& statement = (*parsed.value)[i];
    const json& element = reference[i];
    json sql;
    json params = json::array();
    if (element.is_object()) {
      // Accepted, so neither key was repeated: nlohmann's value is the only one.
      sql = element.at("sql");
      if (element.contains("params")) params = element.at("params");
    } else {
      check(element.is_array() && !element.empty() && element.size() <= 2);
      sql = element[0];
      if (element.size() == 2) params = element[1];
    }
    check(sql.is_string() && sql.get<std::string>() == statement.sql);
    check(params.is_array() && params == json(statement.params));
    check_sql_values(statement.params);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const json reference = json::parse(text, nullptr, false);
  // nlohmann takes a NUL byte for the end of its input; JSON allows none anywhere.
  const bool reference_ok = !reference.is_discarded() && text.find('\0') == std::string::npos;
  const bool comparable = reference_ok || !beyond_double_range(text);
  fuzz_params(text, reference, reference_ok, comparable);
  fuzz_statements(text, reference, reference_ok, comparable);
  return 0;
}
