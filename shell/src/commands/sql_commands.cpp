// The three SQL commands. Each call opens the database file, does its work and closes it;
// statements are finalised and transactions ended by their handles on every path.
#include "commands/sql_commands.h"

#include <exception>

#include "commands/replies.h"
#include "commands/sql_answer_writer.h"
#include "commands/sql_database.h"
#include "commands/sql_params.h"

namespace morvel {
namespace {

using sql::ParamList;

// The FailureReply text for a failure text.
std::string error_json(const std::string& failure) { return failure_reply(failure); }

// No exception may leave a command: an unexpected one (memory) is answered as a failure.
template <typename Body>
std::string guarded(const char* prefix, Body&& body) {
  try {
    return body();
  } catch (const std::exception& error) {
    return error_json(std::string(prefix) + error.what());
  } catch (...) {
    return error_json(std::string(prefix) + "unexpected error");
  }
}

}  // namespace

std::string sqlite_exec(const AppHandle& app, const std::string& sql,
                        const std::optional<std::string>& params_json) {
  return guarded("sqliteExec failed: ", [&] {
    const auto params = sql::parse_params_json(params_json);
    if (!params) return error_json(params.failure);
    auto opened = sql::open_db(app);
    if (!opened.db) return error_json(opened.failure);
    sqlite3* db = opened.db.get();
    if (auto cause = sql::execute_once(db, sql, *params.value)) {
      return error_json("sqliteExec failed: " + *cause);
    }
    return answer_text({{"rowsAffected", sql::change_count(db)}, {"success", true}});
  });
}

std::string sqlite_query(const AppHandle& app, const std::string& sql,
                         const std::optional<std::string>& params_json) {
  return guarded("sqliteQuery iterate failed: ", [&] {
    const auto params = sql::parse_params_json(params_json);
    if (!params) return error_json(params.failure);
    auto opened = sql::open_db(app);
    if (!opened.db) return error_json(opened.failure);
    sqlite3* db = opened.db.get();

    sql::Statement statement;
    if (auto cause = sql::prepare_first(db, sql, statement)) {
      return error_json("sqliteQuery prepare failed: " + *cause);
    }
    const sql::RowWriter writer(statement.get());
    if (auto cause = sql::bind_params(db, statement.get(), *params.value)) {
      return error_json("sqliteQuery execute failed: " + *cause);
    }
    return sql::write_query_answer(db, statement.get(), writer);
  });
}

std::string sqlite_batch_exec(const AppHandle& app, const std::string& statements_json) {
  return guarded("sqliteBatchExec failed: ", [&] {
    const auto statements = sql::parse_statements_json(statements_json);
    if (!statements) return error_json(statements.failure);
    auto opened = sql::open_db(app);
    if (!opened.db) return error_json(opened.failure);
    sqlite3* db = opened.db.get();

    if (sqlite3_exec(db, "BEGIN DEFERRED", nullptr, nullptr, nullptr) != SQLITE_OK) {
      return error_json("Failed to start transaction: " + sql::engine_cause(db));
    }
    sql::TransactionGuard transaction(db);  // rolls back whatever is left open
    std::int64_t total = 0;
    for (const auto& statement : *statements.value) {
      if (auto cause = sql::execute_once(db, statement.sql, statement.params)) {
        transaction.roll_back();
        return error_json("sqliteBatchExec failed: " + *cause);
      }
      total += sql::change_count(db);
    }
    const bool committed = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Taken before the guard's ROLLBACK, which would replace the connection's message.
    const std::string commit_cause = committed ? std::string() : sql::engine_cause(db);
    transaction.roll_back();
    if (!committed) return error_json("Failed to commit transaction: " + commit_cause);
    return answer_text({{"success", true}, {"totalRowsAffected", total}});
  });
}

}  // namespace morvel
