/*
 * Turns the SQL commands' JSON texts into parameter lists and batch statements, and turns one JSON
 * value into the value bound for it. parse_params_json and parse_statements_json each run a
 * JsonReader over the whole text, catch its JsonFault and put the description into a Parsed
 * failure, so no reading fault leaves them as an exception. Statements are read one array element
 * at a time by read_statement, which walks object members itself so that a repeated sql or params
 * key can be refused. is_blank decides, before any JSON is read, whether a parameter text counts
 * as absent.
 */
#include "commands/sql_params.h"

#include <limits>
#include <string_view>

#include "commands/sql_json_reader.h"

namespace morvel::sql {
namespace {

// Characters with the Unicode White_Space property, as code points.
bool is_unicode_space(unsigned cp) {
  // The range 0x09..0x0D covers tab, line feed, vertical tab, form feed and carriage return.
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
         cp == 0x205F || cp == 0x3000;
}

// Reads one statement at the reader's place, in either of its two forms.
BatchStatement read_statement(JsonReader& reader) {
  // Taken before anything is read, so faults about the statement as a whole point at its opening
  // bracket.
  const std::size_t at = reader.offset();
  BatchStatement statement;
  if (reader.peek() == '{') {
    bool have_sql = false;
    bool have_params = false;
    // Members arrive in text order with every key kept, which is what lets a second sql or params
    // key be caught here.
    reader.read_object([&](std::string key, std::size_t key_at) {
      if (key != "sql" && key != "params") {
        reader.read_value();  // other keys are ignored, but must still be valid JSON
        return;
      }
      // The reference lets both accepted keys share one duplicate check.
      bool& seen = key == "sql" ? have_sql : have_params;
      if (seen) reader.fail_at(key_at, "duplicate field `" + key + "` in a statement");
      seen = true;
      // The value's own offset, so a type fault points at the value rather than at its key.
      const std::size_t value_at = reader.offset();
      nlohmann::json value = reader.read_value();
      if (key == "sql") {
        if (!value.is_string()) {
          reader.fail_at(value_at, "`sql` must be a string, found " + describe_json_type(value));
        }
        statement.sql = value.get<std::string>();
      } else {
        if (!value.is_array()) {
          reader.fail_at(value_at,
                         "`params` must be an array, found " + describe_json_type(value));
        }
        statement.params = value.get<ParamList>();
      }
    });
    // An empty object or one with only params ends here; sql without params leaves the parameter
    // list empty.
    if (!have_sql) reader.fail_at(at, "missing field `sql` in a statement");
    return statement;
  }
  // The array form is read whole, so a JSON syntax fault inside it is reported before the shape
  // checks below.
  nlohmann::json value = reader.read_value();
  if (!value.is_array()) {
    reader.fail_at(at, "a statement must be an object or an array, found " +
                           describe_json_type(value));
  }
  // Only sizes 1 ([sql]) and 2 ([sql, params]) pass; for example [] reports 0 elements and ["x",
  // [], 1] reports 3.
  if (value.empty() || value.size() > 2) {
    reader.fail_at(at, "a statement array must hold the SQL text and optionally the "
                       "parameter array, found " + std::to_string(value.size()) + " elements");
  }
  if (!value[0].is_string()) {
    reader.fail_at(at, "a statement array must begin with the SQL text, found " +
                           describe_json_type(value[0]));
  }
  statement.sql = value[0].get<std::string>();
  if (value.size() == 2) {
    if (!value[1].is_array()) {
      reader.fail_at(at, "the second element of a statement array must be the parameter "
                         "array, found " + describe_json_type(value[1]));
    }
    statement.params = value[1].get<ParamList>();
  }
  return statement;
}

}  // namespace

// Decodes UTF-8 one code point at a time and answers false at the first sequence that is
// malformed, cut off, over-long or not white space; an empty text never enters the loop and is
// blank.
bool is_blank(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned lead = byte(i);
    unsigned cp = 0;
    std::size_t length = 1;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      cp = lead & 0x1F;
      length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
      cp = lead & 0x0F;
      length = 3;
    } else {
      return false;  // no white space lies outside the first three UTF-8 lengths
    }
    // A sequence cut off by the end of the text is not white space.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) return false;
      // For example E3 80 80: 0x3, then 0x3 << 6 = 0xC0, then 0xC0 << 6 = 0x3000, the ideographic
      // space.
      cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Over-long forms decode to a small code point; refuse them so that only the shortest
    // forms count as white space.
    const unsigned shortest = length == 1 ? 0 : length == 2 ? 0x80 : 0x800;
    if (cp < shortest || !is_unicode_space(cp)) return false;
    i += length;
  }
  return true;
}

Parsed<ParamList> parse_params_json(const std::optional<std::string>& params_json) {
  // Checked before any JSON is read, so an empty or all-space text means no parameters instead of
  // a syntax fault.
  if (!params_json || is_blank(*params_json)) return Parsed<ParamList>::ok({});
  nlohmann::json value;
  try {
    JsonReader reader(*params_json);
    value = reader.read_value();
    // Text after the value, as in "[1] 2", is a fault, not ignored.
    reader.expect_end();
  } catch (const JsonFault& fault) {
    return Parsed<ParamList>::fail(std::string("Invalid params JSON: ") + fault.what());
  }
  // The shape check follows the syntax check: "{" reports the JSON fault, "{}" reports this
  // message.
  if (!value.is_array()) return Parsed<ParamList>::fail("paramsJson must be a JSON array");
  return Parsed<ParamList>::ok(value.get<ParamList>());
}

Parsed<std::vector<BatchStatement>> parse_statements_json(const std::string& statements_json) {
  std::vector<BatchStatement> statements;
  try {
    JsonReader reader(statements_json);
    // peek skips leading white space; a value not starting with '[' is still read in full, so a
    // malformed one reports its own fault first.
    if (reader.peek() != '[') {
      const std::size_t at = reader.offset();
      const nlohmann::json value = reader.read_value();  // a fault in the value comes first
      reader.fail_at(at, "expected an array of statements, found " + describe_json_type(value));
    }
    // read_statement consumes exactly one value per element, as read_array requires.
    reader.read_array([&] { statements.push_back(read_statement(reader)); });
    reader.expect_end();
  } catch (const JsonFault& fault) {
    return Parsed<std::vector<BatchStatement>>::fail(std::string("Invalid statements JSON: ") +
                                                      fault.what());
  }
  return Parsed<std::vector<BatchStatement>>::ok(std::move(statements));
}

// Chooses by nlohmann's stored type, so 1 binds as an integer while 1.0 binds as a double.
SqlValue json_to_sql_value(const nlohmann::json& value) {
  using Type = nlohmann::json::value_t;
  switch (value.type()) {
    case Type::null: return nullptr;
    // Booleans bind as the integers 1 and 0.
    case Type::boolean: return std::int64_t{value.get<bool>() ? 1 : 0};
    case Type::number_integer: return value.get<std::int64_t>();
    case Type::number_unsigned: {
      const auto unsigned_value = value.get<std::uint64_t>();
      // For example 9223372036854775808, one past the int64 maximum, becomes the double
      // 9223372036854775808.0.
      if (unsigned_value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return static_cast<std::int64_t>(unsigned_value);
      }
      return static_cast<double>(unsigned_value);
    }
    case Type::number_float: return value.get<double>();
    case Type::string: return value.get<std::string>();
    default:
      // Arrays and objects: nlohmann keeps object keys sorted, so dump() gives them in
      // ascending byte order. An infinity inside (a number beyond the double range) has no
      // JSON text and is written null.
      return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
}

}  // namespace morvel::sql
