// The database file and the statement steps the SQL commands share: opening the file,
// preparing the first statement of a text, binding a parameter list and running a statement
// that must not return rows. Failures come back as cause texts (what follows the command's
// prefix); nothing here throws for an engine failure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "commands/app_handle.h"
#include "commands/sql_handle.h"
#include "commands/sql_params.h"

namespace morvel::sql {

inline constexpr const char* kDatabaseFileName = "morvelpos.sqlite3";

// The open connection, or the whole failure text ("Failed to resolve app data dir: ...",
// "Failed to create app data dir: ...", "Failed to open sqlite DB: ...").
struct OpenedDb {
  Connection db;
  std::string failure;
};

// Resolves the data folder, creates it with its parents and opens morvelpos.sqlite3 in it:
// read-write, created when missing, URI names allowed, no per-connection mutex, extended
// result codes, busy time-out 5,000 ms, and total_changes() counting every connection of the
// shell (sql_change_counter.h). Issues no PRAGMA.
OpenedDb open_db(const AppHandle& app);

// The engine's message for the connection's last error.
std::string engine_cause(sqlite3* db);

// Prepares the first statement of sql (later text is never run). A text that holds no
// statement (empty, only comments) gives a null statement and no failure.
std::optional<std::string> prepare_first(sqlite3* db, const std::string& sql, Statement& out);

// Binds params to parameters 1, 2, ... and enforces that their number equals the
// statement's parameter count.
std::optional<std::string> bind_params(sqlite3* db, sqlite3_stmt* statement,
                                       const ParamList& params);

// Prepare, bind, step once and reset; a returned row is a failure. On success the
// connection's change count is the statement's.
std::optional<std::string> execute_once(sqlite3* db, const std::string& sql,
                                        const ParamList& params);

// The connection's change count after its last statement.
std::int64_t change_count(sqlite3* db);

}  // namespace morvel::sql
