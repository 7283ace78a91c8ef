// Owning handles for SQLite objects: a connection is closed and a statement finalised when
// its handle goes out of scope, on every path out of a command.
#pragma once

#include <memory>

#include <sqlite3.h>

#include "commands/sql_change_counter.h"

namespace morvel::sql {

struct ConnectionCloser {
  // What the connection changed joins the shell-wide count before it goes, so a read that
  // follows this call's answer already sees it. close_v2 still frees the connection if a
  // statement were left behind.
  void operator()(sqlite3* db) const noexcept {
    count_changes_of(db);
    sqlite3_close_v2(db);
  }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Leaves no transaction open when it goes out of scope: ROLLBACK, and once more if the
// connection is still inside a transaction afterwards (a failed ROLLBACK can leave it so).
class TransactionGuard {
 public:
  explicit TransactionGuard(sqlite3* db) noexcept : db_(db) {}
  TransactionGuard(const TransactionGuard&) = delete;
  TransactionGuard& operator=(const TransactionGuard&) = delete;
  ~TransactionGuard() { roll_back(); }

  void roll_back() noexcept {
    for (int attempt = 0; attempt < 2 && sqlite3_get_autocommit(db_) == 0; ++attempt) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
  }

 private:
  sqlite3* db_;
};

}  // namespace morvel::sql
