// The shell's count of changed rows across its connections. Every call opens a connection of
// its own, so the engine's total_changes() would only count what the current call did; the
// page needs to know whether any write landed between two of its reads (a long table read in
// several calls). Each connection therefore answers total_changes() with the rows changed by
// every connection the shell has closed since it started, plus its own.
#pragma once

#include <cstdint>

#include <sqlite3.h>

namespace morvel::sql {

// Makes total_changes() on `db` give the shell-wide count. SQLITE_OK, or the engine's code.
int install_change_counter(sqlite3* db);

// Adds what `db` changed to the shell-wide count; called as the connection is closed.
void count_changes_of(sqlite3* db) noexcept;

// Rows changed by the connections closed so far.
std::int64_t closed_connection_changes() noexcept;

}  // namespace morvel::sql
