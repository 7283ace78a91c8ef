/*
 * Serialises reply trees as compact JSON with no indentation, and builds the shared failure reply
 * from an error text.
 */
#include "commands/replies.h"

namespace morvel {

std::string answer_text(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string failure_reply(const std::string& error) {
  return answer_text(nlohmann::json{{"error", error}, {"success", false}});
}

}  // namespace morvel
