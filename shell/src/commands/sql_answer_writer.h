// The rows of a query written straight into the SqlQueryReply text, without a JSON tree in
// between. Each row is an object keyed by the result column names in ascending byte order
// (a later column with the same name wins); values by the storage class of each value:
// NULL -> null, INTEGER -> exact integer, REAL -> number (non-finite -> null), TEXT -> string
// with invalid UTF-8 replaced by U+FFFD, BLOB -> standard base64.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <sqlite3.h>

namespace morvel::sql {

class RowWriter {
 public:
  // Takes the statement's result column names (the AS alias, else the column's name) once:
  // made valid UTF-8, ordered, the later of equal names kept, each written as its key text.
  explicit RowWriter(sqlite3_stmt* statement);

  // Appends the current row's object to `out`. Returns the cause text on failure (`out` is
  // then left with part of a row).
  std::optional<std::string> append_row(sqlite3* db, sqlite3_stmt* statement,
                                        std::string& out) const;

 private:
  struct Key {
    std::string text;  // "name": with the comma before it for all but the first key
    int column = 0;    // the last column of that name
  };
  std::vector<Key> keys_;
  int name_count_ = 0;  // the statement's column count when the names were taken
};

// Steps a prepared and bound statement (null: a text without a statement, no rows) to its
// end and answers SqlQueryReply, or the FailureReply of the first row read, step or reset
// that fails ("sqliteQuery row read failed: ", "sqliteQuery iterate failed: ").
std::string write_query_answer(sqlite3* db, sqlite3_stmt* statement, const RowWriter& writer);

}  // namespace morvel::sql
