/*
 * Opens the shell's database file and runs single statements for the SQL commands. open_db returns
 * an owning Connection set up for the shared change count. prepare_first, bind_params and
 * execute_once are the steps a command chains, and each returns a cause text that the caller
 * prefixes. Connection and Statement own their handles, so every early return releases them.
 */
#include "commands/sql_database.h"

#include <climits>
#include <filesystem>
#include <system_error>

#include "platform/data_folder.h"

namespace morvel::sql {
namespace {

// A lock held by another connection is waited on for up to this many milliseconds before a step
// fails as busy.
constexpr int kBusyTimeoutMs = 5000;
constexpr int kOpenFlags =
    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;

std::string wrong_count_cause(std::size_t offered, int needed) {
  return "Wrong number of parameters passed to query. Got " + std::to_string(offered) +
         ", needed " + std::to_string(needed);
}

// Dispatches on the SqlValue alternative to the matching bind call. SQLITE_TRANSIENT makes the
// engine copy the text at bind time, so the string need not outlive the call.
int bind_value(sqlite3_stmt* statement, int index, const SqlValue& value) {
  struct Binder {
    sqlite3_stmt* statement;
    int index;
    int operator()(std::nullptr_t) const { return sqlite3_bind_null(statement, index); }
    int operator()(std::int64_t v) const { return sqlite3_bind_int64(statement, index, v); }
    int operator()(double v) const { return sqlite3_bind_double(statement, index, v); }
    int operator()(const std::string& v) const {
      return sqlite3_bind_text64(statement, index, v.data(), v.size(), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
    }
  };
  return std::visit(Binder{statement, index}, value);
}

}  // namespace

OpenedDb open_db(const AppHandle& app) {
  const auto folder = platform::app_data_dir(app.identifier);
  if (!folder) {
    return {nullptr,
            "Failed to resolve app data dir: neither XDG_DATA_HOME nor HOME names a folder"};
  }
  std::error_code error;
  std::filesystem::create_directories(*folder, error);
  if (error) return {nullptr, "Failed to create app data dir: " + error.message()};

  const std::string path = (*folder / kDatabaseFileName).string();
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, kOpenFlags, nullptr);
  // The engine can return a handle even when the open fails, and its message is then the better
  // cause; sqlite3_errstr is used only when no handle was made.
  Connection db(raw);  // closed on every path, also when the open failed
  if (rc != SQLITE_OK) {
    return {nullptr, "Failed to open sqlite DB: " +
                         (db ? engine_cause(db.get()) : std::string(sqlite3_errstr(rc)))};
  }
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  if (const int counter = install_change_counter(db.get()); counter != SQLITE_OK) {
    return {nullptr, "Failed to open sqlite DB: " + std::string(sqlite3_errstr(counter))};
  }
  return {std::move(db), {}};
}

std::string engine_cause(sqlite3* db) {
  const char* message = sqlite3_errmsg(db);
  return message ? message : "unknown error";
}

std::optional<std::string> prepare_first(sqlite3* db, const std::string& sql, Statement& out) {
  // The prepare call takes the length as an int that includes the terminating NUL, so a text of
  // INT_MAX bytes or more cannot be passed.
  if (sql.size() >= static_cast<std::size_t>(INT_MAX)) return std::string("string or blob too big");
  // The engine reads a text only up to its first NUL, so "DELETE FROM t\0 WHERE id = 1"
  // would run as "DELETE FROM t". Such a text is refused instead.
  if (const std::size_t nul = sql.find('\0'); nul != std::string::npos) {
    return "the SQL text holds a NUL character at offset " + std::to_string(nul);
  }
  sqlite3_stmt* raw = nullptr;
  // The length counts the terminating NUL, which spares the engine a copy of the text.
  const int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size() + 1), &raw,
                                    nullptr);
  // Ownership is taken whatever the outcome, so the statement is finalised even when preparing
  // fails.
  out.reset(raw);
  if (rc == SQLITE_OK) return std::nullopt;
  std::string cause = engine_cause(db);
  // A negative offset means the engine has no position for the error, and then only the message is
  // returned.
  if (const int at = sqlite3_error_offset(db); at >= 0) {
    cause += " in " + sql + " at offset " + std::to_string(at);
  }
  return cause;
}

std::optional<std::string> bind_params(sqlite3* db, sqlite3_stmt* statement,
                                       const ParamList& params) {
  const int needed = sqlite3_bind_parameter_count(statement);
  std::size_t offered = 0;
  for (const auto& param : params) {
    // For a statement that needs 2 values and a list of 5, values 1 and 2 are bound, and the cause
    // reads "Got 3, needed 2", not 5.
    if (offered == static_cast<std::size_t>(needed)) {
      ++offered;  // one value too many is enough to know the list is wrong
      break;
    }
    ++offered;
    if (bind_value(statement, static_cast<int>(offered), json_to_sql_value(param)) != SQLITE_OK) {
      return engine_cause(db);
    }
  }
  if (offered != static_cast<std::size_t>(needed)) return wrong_count_cause(offered, needed);
  return std::nullopt;
}

std::optional<std::string> execute_once(sqlite3* db, const std::string& sql,
                                        const ParamList& params) {
  Statement statement;
  if (auto failure = prepare_first(db, sql, statement)) return failure;
  if (auto failure = bind_params(db, statement.get(), params)) return failure;
  if (!statement) return std::nullopt;  // no statement in the text: nothing to run
  const int step = sqlite3_step(statement.get());
  // A row means the text was a query; the reset stops that run before the failure is returned.
  if (step == SQLITE_ROW) {
    sqlite3_reset(statement.get());
    return std::string("Execute returned results - did you mean to call query?");
  }
  if (step != SQLITE_DONE) return engine_cause(db);
  // Some errors surface only at reset, so its result is checked as well.
  if (sqlite3_reset(statement.get()) != SQLITE_OK) return engine_cause(db);
  return std::nullopt;
}

std::int64_t change_count(sqlite3* db) { return sqlite3_changes64(db); }

}  // namespace morvel::sql
