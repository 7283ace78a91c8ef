#include "commands/sql_change_counter.h"

#include <atomic>

namespace morvel::sql {
namespace {

std::atomic<std::int64_t> g_closed_changes{0};

void shell_total_changes(sqlite3_context* context, int /*argc*/, sqlite3_value** /*argv*/) {
  sqlite3* db = sqlite3_context_db_handle(context);
  sqlite3_result_int64(context, closed_connection_changes() + sqlite3_total_changes64(db));
}

}  // namespace

int install_change_counter(sqlite3* db) {
  // An application function of the same name and argument count takes the built-in's place.
  return sqlite3_create_function_v2(db, "total_changes", 0, SQLITE_UTF8, nullptr,
                                    shell_total_changes, nullptr, nullptr, nullptr);
}

void count_changes_of(sqlite3* db) noexcept {
  if (db != nullptr) g_closed_changes.fetch_add(sqlite3_total_changes64(db));
}

std::int64_t closed_connection_changes() noexcept { return g_closed_changes.load(); }

}  // namespace morvel::sql
