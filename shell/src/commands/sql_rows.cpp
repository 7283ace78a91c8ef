#include "commands/sql_rows.h"

#include <cmath>
#include <cstdint>

namespace morvel::sql {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

std::string_view column_bytes_view(const void* data, int size) {
  if (data == nullptr || size <= 0) return {};
  return {static_cast<const char*>(data), static_cast<std::size_t>(size)};
}

}  // namespace

std::string to_valid_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned lead = byte(i);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    std::size_t length = 0;
    unsigned second_low = 0x80;
    unsigned second_high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) second_low = 0xA0;
      if (lead == 0xED) second_high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) second_low = 0x90;
      if (lead == 0xF4) second_high = 0x8F;
    }
    // Count how much of a well-formed sequence follows; a short count is one ill-formed
    // subpart, replaced as a whole.
    std::size_t valid = length == 0 ? 0 : 1;
    while (valid > 0 && valid < length && i + valid < bytes.size()) {
      const unsigned next = byte(i + valid);
      const unsigned low = valid == 1 ? second_low : 0x80;
      const unsigned high = valid == 1 ? second_high : 0xBF;
      if (next < low || next > high) break;
      ++valid;
    }
    if (length != 0 && valid == length) {
      out.append(bytes.substr(i, length));
      i += length;
    } else {
      out.append(kReplacement);
      i += valid == 0 ? 1 : valid;
    }
  }
  return out;
}

std::string base64_encode(std::string_view bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  const auto byte = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k])); };
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group = (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2);
    out += kAlphabet[(group >> 18) & 0x3F];
    out += kAlphabet[(group >> 12) & 0x3F];
    out += kAlphabet[(group >> 6) & 0x3F];
    out += kAlphabet[group & 0x3F];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t group = byte(i) << 16;
    if (rest == 2) group |= byte(i + 1) << 8;
    out += kAlphabet[(group >> 18) & 0x3F];
    out += kAlphabet[(group >> 12) & 0x3F];
    out += rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=';
    out += '=';
  }
  return out;
}

std::vector<std::string> column_names(sqlite3_stmt* statement) {
  std::vector<std::string> names;
  const int count = sqlite3_column_count(statement);
  names.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const char* name = sqlite3_column_name(statement, i);
    names.push_back(to_valid_utf8(name ? name : ""));
  }
  return names;
}

std::optional<std::string> read_row(sqlite3* db, sqlite3_stmt* statement,
                                    const std::vector<std::string>& names, nlohmann::json& row) {
  row = nlohmann::json::object();
  const int count = sqlite3_column_count(statement);
  for (std::size_t index = 0; index < names.size(); ++index) {
    if (index >= static_cast<std::size_t>(count)) {
      return "Invalid column index: " + std::to_string(index);
    }
    const int i = static_cast<int>(index);
    nlohmann::json value;
    switch (sqlite3_column_type(statement, i)) {
      case SQLITE_INTEGER: value = static_cast<std::int64_t>(sqlite3_column_int64(statement, i)); break;
      case SQLITE_FLOAT: {
        const double real = sqlite3_column_double(statement, i);
        if (std::isfinite(real)) value = real;
        break;
      }
      case SQLITE_TEXT: {
        const unsigned char* text = sqlite3_column_text(statement, i);
        const int size = sqlite3_column_bytes(statement, i);
        if (text == nullptr && sqlite3_errcode(db) == SQLITE_NOMEM) return std::string("out of memory");
        value = to_valid_utf8(column_bytes_view(text, size));
        break;
      }
      case SQLITE_BLOB: {
        const void* blob = sqlite3_column_blob(statement, i);
        const int size = sqlite3_column_bytes(statement, i);
        if (blob == nullptr && size > 0) return std::string("out of memory");
        value = base64_encode(column_bytes_view(blob, size));
        break;
      }
      default: break;  // NULL
    }
    row[names[index]] = std::move(value);
  }
  return std::nullopt;
}

}  // namespace morvel::sql
