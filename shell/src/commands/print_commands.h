// The printing commands: CUPS raw jobs, raw TCP printing and the printer listing.
// Each answers its reply text; none throws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace morvel {

std::string list_printers();
std::string native_print(const std::string& payload_json);
// Run as tasks on worker threads: they may block on the network.
std::string print_network(const std::string& address, const std::string& data,
                          std::optional<std::uint16_t> port,
                          const std::optional<std::string>& print_type);
std::string test_network_printer(const std::string& address, std::optional<std::uint16_t> port);

}  // namespace morvel
