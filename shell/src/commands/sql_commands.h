// The SQL commands over the local database file morvelpos.sqlite3 in the data folder.
// Each answers its reply text (SqlExecReply / SqlQueryReply / SqlBatchReply or a
// FailureReply); none throws.
#pragma once

#include <optional>
#include <string>

#include "commands/app_handle.h"

namespace morvel {

std::string sqlite_exec(const AppHandle& app, const std::string& sql,
                        const std::optional<std::string>& params_json);
std::string sqlite_query(const AppHandle& app, const std::string& sql,
                         const std::optional<std::string>& params_json);
std::string sqlite_batch_exec(const AppHandle& app, const std::string& statements_json);

}  // namespace morvel
