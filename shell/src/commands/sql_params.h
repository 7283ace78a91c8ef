// Reading the SQL commands' JSON inputs: the optional parameter list of sqlite_exec and
// sqlite_query, the statement list of sqlite_batch_exec, and the conversion of one JSON value
// to the SQL value that is bound for it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace morvel::sql {

// A failure text or a value; the failure text is the whole answer's error text.
template <typename T>
struct Parsed {
  std::optional<T> value;
  std::string failure;

  static Parsed ok(T v) { return {std::move(v), {}}; }
  static Parsed fail(std::string text) { return {std::nullopt, std::move(text)}; }
  explicit operator bool() const { return value.has_value(); }
};

using ParamList = std::vector<nlohmann::json>;

// paramsJson: absent, empty or only (Unicode) white space -> no parameters; otherwise one
// JSON array. Failures: "Invalid params JSON: <fault>" or "paramsJson must be a JSON array".
Parsed<ParamList> parse_params_json(const std::optional<std::string>& params_json);

// One statement of a batch.
struct BatchStatement {
  std::string sql;
  ParamList params;
};

// statementsJson: a JSON array of statements, each {"sql": text, "params": [..]} (params
// optional; other keys ignored; a repeated sql or params key refused) or [sql] / [sql, params].
// Failure: "Invalid statements JSON: <fault>".
Parsed<std::vector<BatchStatement>> parse_statements_json(const std::string& statements_json);

// The value bound for one JSON element. Holds no BLOB: none is ever bound.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

// null -> NULL; booleans -> 1 / 0; integers within int64 -> INTEGER; any other number ->
// REAL (the nearest double: an infinity beyond the range); strings unchanged; arrays and
// objects -> their compact JSON text (keys sorted, an infinity inside written null).
SqlValue json_to_sql_value(const nlohmann::json& value);

// True when the text is empty or holds only Unicode white space.
bool is_blank(const std::string& text);

}  // namespace morvel::sql
