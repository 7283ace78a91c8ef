// The former way of answering a query, kept for the tests only: every row built as a tree of
// JSON objects, then the whole answer dumped. The answer writer must match it byte for byte.
#pragma once

#include <string>

#include <sqlite3.h>

namespace morvel::sql::testing {

// Steps a prepared and bound statement (null: no rows) to its end and answers
// SqlQueryReply or the FailureReply, as the tree builder did.
std::string tree_query_answer(sqlite3* db, sqlite3_stmt* statement);

}  // namespace morvel::sql::testing
