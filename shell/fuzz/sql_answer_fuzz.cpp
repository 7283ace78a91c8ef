// Fuzzes the query answer writer against the JSON tree builder it replaced: the input becomes
// column names and rows of values of every storage class in an in-memory database, and both
// must answer the same bytes. The JSON pieces are checked against nlohmann's dump as well:
// any bytes as a string (as the dev host writes an answer into its body) and any 8 bytes as a
// real.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "commands/json_writer.h"
#include "commands/sql_answer_writer.h"
#include "commands/sql_handle.h"
#include "support/json_row_builder.h"

namespace {

using nlohmann::json;

void check(bool condition) {
  if (!condition) std::abort();
}

std::string dumped(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Reads the input front to back; past its end every read gives zeros or nothing.
class Input {
 public:
  explicit Input(std::string_view bytes) : bytes_(bytes) {}
  bool empty() const { return bytes_.empty(); }
  std::uint8_t byte() {
    if (bytes_.empty()) return 0;
    const auto value = static_cast<std::uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return value;
  }
  std::string_view take(std::size_t size) {
    size = std::min(size, bytes_.size());
    const std::string_view taken = bytes_.substr(0, size);
    bytes_.remove_prefix(size);
    return taken;
  }

 private:
  std::string_view bytes_;
};

void check_pieces(std::string_view bytes) {
  std::string written;
  morvel::append_json_string(written, bytes);
  check(written == dumped(json(std::string(bytes))));
  if (bytes.size() >= sizeof(double)) {
    double real = 0;
    std::memcpy(&real, bytes.data(), sizeof real);
    written.clear();
    morvel::append_json_real(written, real);
    check(written == (std::isfinite(real) ? dumped(json(real)) : "null"));
  }
}

// Binds one value of the storage class the next byte picks (NULL once the input has ended).
void bind_value(sqlite3_stmt* statement, int index, Input& input) {
  const std::uint8_t kind = input.byte();
  switch (kind % 5) {
    case 0: sqlite3_bind_null(statement, index); break;
    case 1: {
      std::int64_t integer = 0;
      const std::string_view raw = input.take(sizeof integer);
      std::memcpy(&integer, raw.data(), raw.size());
      sqlite3_bind_int64(statement, index, integer);
      break;
    }
    case 2: {
      double real = 0;
      const std::string_view raw = input.take(sizeof real);
      std::memcpy(&real, raw.data(), raw.size());
      sqlite3_bind_double(statement, index, real);
      break;
    }
    default: {
      const std::string_view bytes = input.take(kind / 5 % 24);
      static const char kNothing = 0;
      const char* data = bytes.empty() ? &kNothing : bytes.data();
      if (kind % 5 == 3) {
        sqlite3_bind_text(statement, index, data, static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
      } else {
        sqlite3_bind_blob(statement, index, data, static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
      }
    }
  }
}

std::string answer_of(sqlite3* db, const std::string& sql, bool tree) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) return "unprepared";
  const morvel::sql::Statement statement(raw);
  if (tree) return morvel::sql::testing::tree_query_answer(db, statement.get());
  const morvel::sql::RowWriter writer(statement.get());
  return morvel::sql::write_query_answer(db, statement.get(), writer);
}

constexpr int kMaxColumns = 6;

// One in-memory database with one table for the whole run: opening a database or changing
// the schema for each input would take most of the time.
struct Fixture {
  morvel::sql::Connection db;
  morvel::sql::Statement insert;
  morvel::sql::Statement clear;
};

Fixture& fixture() {
  static Fixture made = [] {
    Fixture f;
    sqlite3* raw = nullptr;
    sqlite3_open(":memory:", &raw);
    f.db.reset(raw);
    sqlite3_exec(raw, "CREATE TABLE t(c0, c1, c2, c3, c4, c5)", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(raw, "INSERT INTO t VALUES(?, ?, ?, ?, ?, ?)", -1, &statement, nullptr);
    f.insert.reset(statement);
    sqlite3_prepare_v2(raw, "DELETE FROM t", -1, &statement, nullptr);
    f.clear.reset(statement);
    return f;
  }();
  return made;
}

void check_query(Input& input) {
  Fixture& f = fixture();
  if (!f.insert || !f.clear) std::abort();
  sqlite3* db = f.db.get();
  sqlite3_step(f.clear.get());
  sqlite3_reset(f.clear.get());
  const int columns = 1 + input.byte() % kMaxColumns;
  std::string select = "SELECT ";
  for (int c = 0; c < columns; ++c) {
    // A quoted alias of any bytes but NUL (the engine's names end there); quotes doubled.
    std::string alias;
    for (const char ch : input.take(input.byte() % 6)) {
      if (ch == '\0') continue;
      alias += ch;
      if (ch == '"') alias += '"';
    }
    select += (c ? ", c" : "c") + std::to_string(c) + " AS \"" + alias + "\"";
  }
  for (int row = 0; row < 64 && !input.empty(); ++row) {
    sqlite3_clear_bindings(f.insert.get());
    for (int c = 0; c < columns; ++c) bind_value(f.insert.get(), c + 1, input);
    if (sqlite3_step(f.insert.get()) != SQLITE_DONE) std::abort();
    sqlite3_reset(f.insert.get());
  }
  const std::string sql = select + " FROM t";
  const std::string tree = answer_of(db, sql, true);
  check(answer_of(db, sql, false) == tree);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check_pieces(bytes);
  Input input(bytes);
  check_query(input);
  return 0;
}
