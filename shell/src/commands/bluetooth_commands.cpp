#include "commands/bluetooth_commands.h"

#include <nlohmann/json.hpp>

#include "commands/replies.h"

// This shell drives no Bluetooth printer: every command answers a fixed text so that the
// page's printer code keeps one path. Nothing is stored, nothing can fail.
namespace morvel {

using nlohmann::json;

std::string bluetooth_get_state() {
  return answer_text(json{{"enabled", true},
                          {"permission", true},
                          {"state", "powered_on"},
                          {"success", true},
                          {"supported", true}});
}

std::string bluetooth_start_scan() {
  return answer_text(json{{"devices", json::array()}, {"scanning", true}, {"success", true}});
}

std::string bluetooth_stop_scan() {
  return answer_text(json{{"scanning", false}, {"success", true}});
}

std::string bluetooth_get_scan_results() {
  return answer_text(json{{"devices", json::array()}, {"success", true}});
}

std::string bluetooth_connect(const std::string& identifier) {
  return answer_text(
      json{{"address", identifier}, {"connected", true}, {"ready", true}, {"success", true}});
}

std::string bluetooth_disconnect(const std::optional<std::string>& /*identifier*/) {
  return answer_text(json{{"success", true}});
}

std::string bluetooth_get_connection() {
  return answer_text(json{{"connected", false}, {"success", true}});
}

}  // namespace morvel
