// Turning result rows into JSON objects, by the storage class of each value: NULL -> null,
// INTEGER -> exact integer, REAL -> number (non-finite -> null), TEXT -> string with invalid
// UTF-8 replaced by U+FFFD, BLOB -> standard base64.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

namespace morvel::sql {

// The statement's result column names (the AS alias, else the column's name).
std::vector<std::string> column_names(sqlite3_stmt* statement);

// Builds the current row's object, walking the names in order (a later column with the same
// name replaces the earlier one). Returns the cause text on failure.
std::optional<std::string> read_row(sqlite3* db, sqlite3_stmt* statement,
                                    const std::vector<std::string>& names, nlohmann::json& row);

// Valid UTF-8: each maximal ill-formed subpart replaced by U+FFFD.
std::string to_valid_utf8(std::string_view bytes);

// Standard base64 (A-Z a-z 0-9 + /) with "=" filling the last group.
std::string base64_encode(std::string_view bytes);

}  // namespace morvel::sql
