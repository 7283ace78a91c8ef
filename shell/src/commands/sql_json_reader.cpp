/*
 * Reads JSON text strictly into nlohmann::json values, tracking a byte position and a nesting
 * depth. read_value looks at the next character and hands off to the string, number, literal,
 * array or object reader. The container readers call back once per element or member, so a caller
 * can walk the structure without building a tree. Every error goes through fail_at, which throws a
 * JsonFault naming the line and column, so no reader returns a partial value.
 */
#include "commands/sql_json_reader.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include <locale.h>

namespace morvel::sql {
namespace {

bool is_json_whitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Numbers are read in the C locale whatever the process's locale (GTK sets the user's, whose
// decimal separator may be a comma).
double parse_double_c_locale(const std::string& text) {
  // The locale is created once, on first use, and kept for the life of the process, so every
  // number reuses the same C locale object.
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return strtod_l(text.c_str(), nullptr, c_locale);
}

// Encodes one code point as UTF-8; for example, U+20AC becomes the three bytes E2 82 AC.
void append_utf8(std::string& out, unsigned code_point) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    out += static_cast<char>(0xE0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code_point >> 18));
    out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

// Length of the well-formed UTF-8 sequence starting at text[at], or 0 when it is not one.
std::size_t utf8_sequence_length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
  };
  const unsigned lead = byte(at);
  const auto in = [](unsigned value, unsigned low, unsigned high) {
    return value >= low && value <= high;
  };
  // The ranges refuse overlong forms (C0, C1, E0 below A0, F0 below 90), UTF-16 surrogates (ED
  // above 9F) and code points past U+10FFFF (F4 above 8F, F5 and up). A byte past the end reads as
  // 0, so a cut-off sequence also gives 0.
  if (lead < 0x80) return 1;
  if (in(lead, 0xC2, 0xDF)) return in(byte(at + 1), 0x80, 0xBF) ? 2 : 0;
  if (in(lead, 0xE0, 0xEF)) {
    const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned high = lead == 0xED ? 0x9F : 0xBF;
    return in(byte(at + 1), low, high) && in(byte(at + 2), 0x80, 0xBF) ? 3 : 0;
  }
  if (in(lead, 0xF0, 0xF4)) {
    const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
    const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
    return in(byte(at + 1), low, high) && in(byte(at + 2), 0x80, 0xBF) &&
                   in(byte(at + 3), 0x80, 0xBF)
               ? 4
               : 0;
  }
  return 0;
}

}  // namespace

std::string describe_json_type(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    // Every remaining kind, including the integer, unsigned and floating number kinds, is reported
    // as a number.
    default: return "a number";
  }
}

void JsonReader::fail_at(std::size_t at, std::string_view what) const {
  if (at > text_.size()) at = text_.size();
  std::size_t line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < at; ++i) {
    if (text_[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  throw JsonFault(std::string(what) + " at line " + std::to_string(line) + " column " +
                  std::to_string(at - line_start + 1));
}

void JsonReader::skip_whitespace() {
  while (pos_ < text_.size() && is_json_whitespace(text_[pos_])) ++pos_;
}

// The end of input reads as a NUL character, the same as a real NUL byte in the text, so a caller
// compares pos_ with the size when the difference matters.
char JsonReader::peek() {
  skip_whitespace();
  return pos_ < text_.size() ? text_[pos_] : '\0';
}

std::size_t JsonReader::offset() {
  skip_whitespace();
  return pos_;
}

void JsonReader::expect_end() {
  skip_whitespace();
  if (pos_ != text_.size()) fail_at(pos_, "trailing characters after the JSON value");
}

// The check comes before the increment, so up to kMaxJsonDepth containers may be open at once;
// read_array and read_object undo the increment at their closing bracket.
void JsonReader::enter_nesting() {
  if (depth_ >= kMaxJsonDepth) {
    fail_at(pos_, "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  }
  ++depth_;
}

nlohmann::json JsonReader::read_value() {
  skip_whitespace();
  if (pos_ >= text_.size()) fail_at(pos_, "unexpected end of input while reading a value");
  switch (text_[pos_]) {
    case '{': {
      nlohmann::json object = nlohmann::json::object();
      // When a key appears twice, the later assignment overwrites the earlier, so the last value
      // is kept.
      read_object([&](std::string key, std::size_t) { object[std::move(key)] = read_value(); });
      return object;
    }
    case '[': {
      nlohmann::json array = nlohmann::json::array();
      read_array([&] { array.push_back(read_value()); });
      return array;
    }
    case '"': return read_string();
    case 't': read_literal("true"); return true;
    case 'f': read_literal("false"); return false;
    case 'n': read_literal("null"); return nullptr;
    default:
      // fail_at always throws, so no path leaves the switch without a value.
      if (text_[pos_] == '-' || is_digit(text_[pos_])) return read_number();
      fail_at(pos_, "expected a JSON value");
  }
}

// The callback must consume exactly one value per call. With read_value as the callback, a
// trailing comma as in '[1,]' reaches ']' and fails as "expected a JSON value".
void JsonReader::read_array(const std::function<void()>& on_element) {
  skip_whitespace();
  if (pos_ >= text_.size() || text_[pos_] != '[') fail_at(pos_, "expected '['");
  enter_nesting();
  ++pos_;
  if (peek() == ']') {
    ++pos_;
    --depth_;
    return;
  }
  for (;;) {
    on_element();
    const char next = peek();
    if (next == ',') {
      ++pos_;
      continue;
    }
    if (next == ']') {
      ++pos_;
      --depth_;
      return;
    }
    // The end of input gets its own message before the generic one.
    if (pos_ >= text_.size()) fail_at(pos_, "unexpected end of input while reading an array");
    fail_at(pos_, "expected ',' or ']' in an array");
  }
}

// The key's offset is passed to the callback so that errors the callback raises can point at the
// key rather than past its value.
void JsonReader::read_object(
    const std::function<void(std::string key, std::size_t key_offset)>& on_member) {
  skip_whitespace();
  if (pos_ >= text_.size() || text_[pos_] != '{') fail_at(pos_, "expected '{'");
  enter_nesting();
  ++pos_;
  if (peek() == '}') {
    ++pos_;
    --depth_;
    return;
  }
  for (;;) {
    const char start = peek();
    if (start != '"') {
      if (pos_ >= text_.size()) fail_at(pos_, "unexpected end of input while reading an object");
      fail_at(pos_, "expected a string key in an object");
    }
    const std::size_t key_offset = pos_;
    std::string key = read_string();
    if (peek() != ':') {
      if (pos_ >= text_.size()) fail_at(pos_, "unexpected end of input while reading an object");
      fail_at(pos_, "expected ':' after an object key");
    }
    ++pos_;
    on_member(std::move(key), key_offset);
    const char next = peek();
    if (next == ',') {
      ++pos_;
      continue;
    }
    if (next == '}') {
      ++pos_;
      --depth_;
      return;
    }
    if (pos_ >= text_.size()) fail_at(pos_, "unexpected end of input while reading an object");
    fail_at(pos_, "expected ',' or '}' in an object");
  }
}

// Only the exact word is checked, so 'trues' reads as true and leaves 's' for the caller, which
// then fails on it.
void JsonReader::read_literal(std::string_view word) {
  if (text_.substr(pos_, word.size()) != word) fail_at(pos_, "expected a JSON value");
  pos_ += word.size();
}

// Reads four hex digits of either case, most significant first; '00e9' gives 233.
unsigned JsonReader::read_hex4() {
  unsigned value = 0;
  for (int i = 0; i < 4; ++i, ++pos_) {
    if (pos_ >= text_.size()) fail_at(pos_, "unexpected end of input in a \\u escape");
    const char c = text_[pos_];
    unsigned digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      fail_at(pos_, "invalid hexadecimal digit in a \\u escape");
    }
    value = value * 16 + digit;
  }
  return value;
}

// Expects pos_ on the opening quote, which it skips without checking. Returns the decoded bytes
// and leaves pos_ just after the closing quote.
std::string JsonReader::read_string() {
  ++pos_;  // the opening quote
  std::string out;
  for (;;) {
    if (pos_ >= text_.size()) fail_at(pos_, "unexpected end of input while reading a string");
    const char c = text_[pos_];
    if (c == '"') {
      ++pos_;
      return out;
    }
    // Raw bytes below 0x20 are refused, while 0x7F is let through.
    if (static_cast<unsigned char>(c) < 0x20) {
      fail_at(pos_, "control character in a string (it must be escaped)");
    }
    if (c != '\\') {
      // Unescaped bytes are copied one whole UTF-8 sequence at a time, so the raw text contributes
      // no invalid UTF-8 to the result.
      const std::size_t length = utf8_sequence_length(text_, pos_);
      if (length == 0) fail_at(pos_, "invalid UTF-8 in a string");
      out.append(text_.substr(pos_, length));
      pos_ += length;
      continue;
    }
    // Escape errors are reported at the backslash, not at the character after it.
    const std::size_t escape_at = pos_;
    ++pos_;
    if (pos_ >= text_.size()) fail_at(pos_, "unexpected end of input while reading a string");
    switch (text_[pos_++]) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        unsigned code_point = read_hex4();
        if (code_point >= 0xDC00 && code_point <= 0xDFFF) {
          fail_at(escape_at, "lone trailing surrogate in a \\u escape");
        }
        if (code_point >= 0xD800 && code_point <= 0xDBFF) {
          if (text_.substr(pos_, 2) != "\\u") {
            fail_at(escape_at, "lone leading surrogate in a \\u escape");
          }
          pos_ += 2;
          const unsigned low = read_hex4();
          if (low < 0xDC00 || low > 0xDFFF) {
            fail_at(escape_at, "lone leading surrogate in a \\u escape");
          }
          code_point = 0x10000 + ((code_point - 0xD800) << 10) + (low - 0xDC00);
        }
        append_utf8(out, code_point);
        break;
      }
      default: fail_at(escape_at, "invalid escape in a string");
    }
  }
}

// Follows the JSON number grammar: an optional minus, a lone 0 or a run of digits, then an
// optional fraction and exponent. A leading zero ends the integer part, so '01' reads as 0 and
// leaves '1' for the caller to reject.
nlohmann::json JsonReader::read_number() {
  const std::size_t start = pos_;
  const auto digits = [&] {
    const std::size_t from = pos_;
    while (pos_ < text_.size() && is_digit(text_[pos_])) ++pos_;
    return pos_ - from;
  };
  if (text_[pos_] == '-') ++pos_;
  if (pos_ < text_.size() && text_[pos_] == '0') {
    ++pos_;
  } else if (digits() == 0) {
    fail_at(pos_, "invalid number: expected a digit");
  }
  bool integral = true;
  if (pos_ < text_.size() && text_[pos_] == '.') {
    integral = false;
    ++pos_;
    if (digits() == 0) fail_at(pos_, "invalid number: expected a digit after '.'");
  }
  if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
    integral = false;
    ++pos_;
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
    if (digits() == 0) fail_at(pos_, "invalid number: expected a digit in the exponent");
  }
  const std::string_view written = text_.substr(start, pos_ - start);
  const char* first = written.data();
  const char* last = first + written.size();
  // Integral text is kept exact where it fits: negatives as int64, others as int64 up to its
  // maximum and as uint64 above it.
  if (integral) {
    if (written.front() == '-') {
      std::int64_t value = 0;
      if (const auto r = std::from_chars(first, last, value); r.ec == std::errc() && r.ptr == last) {
        return value;
      }
    } else {
      std::uint64_t value = 0;
      if (const auto r = std::from_chars(first, last, value); r.ec == std::errc() && r.ptr == last) {
        // 9223372036854775808 comes back as an unsigned value, while 18446744073709551616
        // overflows from_chars and falls through to a double.
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
          return static_cast<std::int64_t>(value);
        }
        return value;
      }
    }
  }
  // Beyond the double range this is the nearest double, an infinity (or zero below it): the
  // engine stores an infinity as a REAL, which a query reads back as null.
  return parse_double_c_locale(std::string(written));
}

}  // namespace morvel::sql
