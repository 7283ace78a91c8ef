// Answer texts shared by the commands: compact JSON, keys in ascending byte order.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace morvel {

// Compact JSON text; invalid UTF-8 in strings is replaced by U+FFFD rather than thrown.
std::string answer_text(const nlohmann::json& value);

// FailureReply: {"error": text, "success": false}.
std::string failure_reply(const std::string& error);

}  // namespace morvel
