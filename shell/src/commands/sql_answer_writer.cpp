#include "commands/sql_answer_writer.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "commands/json_writer.h"
#include "commands/large_text.h"
#include "commands/replies.h"
#include "commands/sql_database.h"
#include "commands/sql_rows.h"

namespace morvel::sql {
namespace {

std::string_view column_bytes_view(const void* data, int size) {
  if (data == nullptr || size <= 0) return {};
  return {static_cast<const char*>(data), static_cast<std::size_t>(size)};
}

// The engine's accessors report a failed conversion only through a null pointer.
std::optional<std::string> append_value(sqlite3* db, sqlite3_stmt* statement, int i,
                                        std::string& out) {
  switch (sqlite3_column_type(statement, i)) {
    case SQLITE_INTEGER:
      append_json_integer(out, static_cast<std::int64_t>(sqlite3_column_int64(statement, i)));
      return std::nullopt;
    case SQLITE_FLOAT:
      append_json_real(out, sqlite3_column_double(statement, i));
      return std::nullopt;
    case SQLITE_TEXT: {
      const unsigned char* text = sqlite3_column_text(statement, i);
      const int size = sqlite3_column_bytes(statement, i);
      if (text == nullptr && sqlite3_errcode(db) == SQLITE_NOMEM) return std::string("out of memory");
      append_json_string(out, column_bytes_view(text, size));
      return std::nullopt;
    }
    case SQLITE_BLOB: {
      const void* blob = sqlite3_column_blob(statement, i);
      const int size = sqlite3_column_bytes(statement, i);
      if (blob == nullptr && size > 0) return std::string("out of memory");
      out.push_back('"');
      append_base64(out, column_bytes_view(blob, size));
      out.push_back('"');
      return std::nullopt;
    }
    default:
      out.append("null");
      return std::nullopt;
  }
}

}  // namespace

RowWriter::RowWriter(sqlite3_stmt* statement) {
  name_count_ = sqlite3_column_count(statement);
  struct Named {
    std::string name;
    int column;
  };
  std::vector<Named> named;
  named.reserve(static_cast<std::size_t>(name_count_));
  for (int i = 0; i < name_count_; ++i) {
    const char* name = sqlite3_column_name(statement, i);
    named.push_back({to_valid_utf8(name ? name : ""), i});
  }
  // Equal names end up side by side, the later column last, which is the one kept.
  std::stable_sort(named.begin(), named.end(),
                   [](const Named& a, const Named& b) { return a.name < b.name; });
  for (std::size_t i = 0; i < named.size(); ++i) {
    if (i + 1 < named.size() && named[i + 1].name == named[i].name) continue;
    Key key;
    if (!keys_.empty()) key.text.push_back(',');
    append_json_string(key.text, named[i].name);
    key.text.push_back(':');
    key.column = named[i].column;
    keys_.push_back(std::move(key));
  }
}

std::optional<std::string> RowWriter::append_row(sqlite3* db, sqlite3_stmt* statement,
                                                 std::string& out) const {
  const int count = sqlite3_column_count(statement);
  if (count < name_count_) {
    // The statement lost columns since the names were taken (a schema change made the engine
    // prepare it again): the first name past its columns cannot be read.
    return "Invalid column index: " + std::to_string(count);
  }
  out.push_back('{');
  for (const Key& key : keys_) {
    out.append(key.text);
    if (auto cause = append_value(db, statement, key.column, out)) return cause;
  }
  out.push_back('}');
  return std::nullopt;
}

std::string write_query_answer(sqlite3* db, sqlite3_stmt* statement, const RowWriter& writer) {
  static constexpr std::string_view kHead = "{\"rows\":[";
  static constexpr std::string_view kTail = "],\"success\":true}";
  // Room ahead of each row, so that the answer grows by doubling through reserve_text (a row
  // longer than this still fits: the string then grows by itself).
  constexpr std::size_t kRowRoom = std::size_t{256} << 10;
  std::string answer(kHead);
  bool first = true;
  while (statement != nullptr) {
    const int step = sqlite3_step(statement);
    if (step == SQLITE_DONE) {
      if (sqlite3_reset(statement) != SQLITE_OK) {
        return failure_reply("sqliteQuery iterate failed: " + engine_cause(db));
      }
      break;
    }
    if (step != SQLITE_ROW) return failure_reply("sqliteQuery iterate failed: " + engine_cause(db));
    ensure_room(answer, kRowRoom);
    if (!first) answer.push_back(',');
    first = false;
    if (auto cause = writer.append_row(db, statement, answer)) {
      return failure_reply("sqliteQuery row read failed: " + *cause);
    }
  }
  answer.append(kTail);
  return answer;
}

}  // namespace morvel::sql
