/*
 * Rebuilds a query answer by stepping a SQLite statement and turning each row into a JSON object
 * keyed by column name. Column names are read once, before stepping. Each row is then filled by
 * reading every column according to its storage type, and the rows are collected in an array that
 * is answered beside "success": true. A failing step, reset or column read stops at once and
 * answers a failure reply with the cause.
 */
#include "support/json_row_builder.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/replies.h"
#include "commands/sql_database.h"
#include "commands/sql_rows.h"

namespace morvel::sql::testing {
namespace {

// A null pointer or a non-positive size gives an empty view, so a zero-length or missing value
// reads as "".
std::string_view column_bytes_view(const void* data, int size) {
  if (data == nullptr || size <= 0) return {};
  return {static_cast<const char*>(data), static_cast<std::size_t>(size)};
}

std::vector<std::string> column_names(sqlite3_stmt* statement) {
  std::vector<std::string> names;
  const int count = sqlite3_column_count(statement);
  names.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const char* name = sqlite3_column_name(statement, i);
    // A null name becomes an empty key, and every name is made valid UTF-8 before it is used as a
    // key.
    names.push_back(to_valid_utf8(name ? name : ""));
  }
  return names;
}

std::optional<std::string> read_row(sqlite3* db, sqlite3_stmt* statement,
                                    const std::vector<std::string>& names, nlohmann::json& row) {
  row = nlohmann::json::object();
  const int count = sqlite3_column_count(statement);
  for (std::size_t index = 0; index < names.size(); ++index) {
    // Guards against the statement reporting fewer columns than were named before stepping.
    if (index >= static_cast<std::size_t>(count)) {
      return "Invalid column index: " + std::to_string(index);
    }
    const int i = static_cast<int>(index);
    nlohmann::json value;
    switch (sqlite3_column_type(statement, i)) {
      case SQLITE_INTEGER: value = static_cast<std::int64_t>(sqlite3_column_int64(statement, i)); break;
      case SQLITE_FLOAT: {
        const double real = sqlite3_column_double(statement, i);
        // Infinite and NaN values are left as JSON null.
        if (std::isfinite(real)) value = real;
        break;
      }
      case SQLITE_TEXT: {
        const unsigned char* text = sqlite3_column_text(statement, i);
        // The size is read after the text call, so it counts the bytes of the text just returned.
        const int size = sqlite3_column_bytes(statement, i);
        // A null pointer counts as a failure only when SQLite reports out of memory; otherwise it
        // becomes an empty string.
        if (text == nullptr && sqlite3_errcode(db) == SQLITE_NOMEM) return std::string("out of memory");
        value = to_valid_utf8(column_bytes_view(text, size));
        break;
      }
      case SQLITE_BLOB: {
        const void* blob = sqlite3_column_blob(statement, i);
        const int size = sqlite3_column_bytes(statement, i);
        // A zero-length blob may come back as null, so only a null pointer with bytes to read
        // counts as a failure.
        if (blob == nullptr && size > 0) return std::string("out of memory");
        value = base64_encode(column_bytes_view(blob, size));
        break;
      }
      default: break;  // NULL
    }
    // When two columns share a name, the later one overwrites the earlier key.
    row[names[index]] = std::move(value);
  }
  return std::nullopt;
}

}  // namespace

std::string tree_query_answer(sqlite3* db, sqlite3_stmt* statement) {
  const std::vector<std::string> names = column_names(statement);
  nlohmann::json rows = nlohmann::json::array();
  // A null statement skips the loop and answers an empty list of rows.
  while (statement != nullptr) {
    const int step = sqlite3_step(statement);
    if (step == SQLITE_DONE) {
      // A failing reset after the last row is also reported as an iterate failure.
      if (sqlite3_reset(statement) != SQLITE_OK) {
        return failure_reply("sqliteQuery iterate failed: " + engine_cause(db));
      }
      break;
    }
    if (step != SQLITE_ROW) return failure_reply("sqliteQuery iterate failed: " + engine_cause(db));
    nlohmann::json row;
    if (auto cause = read_row(db, statement, names, row)) {
      return failure_reply("sqliteQuery row read failed: " + *cause);
    }
    rows.push_back(std::move(row));
  }
  return answer_text({{"rows", std::move(rows)}, {"success", true}});
}

}  // namespace morvel::sql::testing
