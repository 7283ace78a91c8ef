// A strict JSON reader for the SQL commands' parameter and statement lists.
//
// Stricter than nlohmann's parser where the commands need it: nesting is limited, only JSON
// white space may follow the value, and callers walking an object see every key (a repeated
// key is visible to them; nlohmann keeps only the last). Every fault is described with its
// line and column. Values are built as nlohmann::json:
//   - an integer written without fraction or exponent that fits int64 -> number_integer;
//   - one above the int64 maximum up to the uint64 maximum -> number_unsigned;
//   - any other number -> number_float, the nearest double (an infinity beyond the range);
//   - in objects, a key that occurs twice keeps its last value.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace morvel::sql {

inline constexpr int kMaxJsonDepth = 128;

// A reading fault; what() is the description, ending " at line L column C".
class JsonFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  // Reads one complete value at the current place (white space before it skipped).
  nlohmann::json read_value();

  // Reads an array, calling on_element() once per element with the reader placed at it;
  // on_element must consume exactly one value (read_value, read_object, ...).
  void read_array(const std::function<void()>& on_element);

  // Reads an object, calling on_member(key, key_offset) per member in text order, with the
  // reader placed at the member's value, which on_member must consume.
  void read_object(const std::function<void(std::string key, std::size_t key_offset)>& on_member);

  // The next byte after white space, or '\0' at the end of the text.
  char peek();
  // Byte offset of the next token (after white space).
  std::size_t offset();

  // Only white space may remain.
  void expect_end();

  [[noreturn]] void fail_at(std::size_t at, std::string_view what) const;

 private:
  void skip_whitespace();
  void enter_nesting();
  std::string read_string();
  nlohmann::json read_number();
  void read_literal(std::string_view word);
  unsigned read_hex4();

  std::string_view text_;
  std::size_t pos_ = 0;
  int depth_ = 0;
};

// JSON's own type name of a value, for fault descriptions ("null", "a string", ...).
std::string describe_json_type(const nlohmann::json& value);

}  // namespace morvel::sql
