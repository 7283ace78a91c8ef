// The printing commands. This first cut only answers that printing is not ready, so that the
// dispatcher can wire the four commands; the spooler and socket paths follow.
#include "commands/print_commands.h"

#include "commands/replies.h"

namespace morvel {

std::string list_printers() {
  return answer_text(nlohmann::json{
      {"devices", nlohmann::json::array()}, {"error", "Printing is not available yet"}, {"success", false}});
}

std::string native_print(const std::string& /*payload_json*/) {
  return failure_reply("Printing is not available yet");
}

std::string print_network(const std::string& /*address*/, const std::string& /*data*/,
                          std::optional<std::uint16_t> /*port*/,
                          const std::optional<std::string>& /*print_type*/) {
  return failure_reply("Printing is not available yet");
}

std::string test_network_printer(const std::string& /*address*/, std::optional<std::uint16_t> /*port*/) {
  return failure_reply("Printing is not available yet");
}

}  // namespace morvel
