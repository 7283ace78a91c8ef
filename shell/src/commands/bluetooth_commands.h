// The Bluetooth commands. This shell has no Bluetooth printing: each answers a fixed text.
#pragma once

#include <optional>
#include <string>

namespace morvel {

std::string bluetooth_get_state();
std::string bluetooth_start_scan();
std::string bluetooth_stop_scan();
std::string bluetooth_get_scan_results();
std::string bluetooth_connect(const std::string& identifier);
std::string bluetooth_disconnect(const std::optional<std::string>& identifier);
std::string bluetooth_get_connection();

}  // namespace morvel
