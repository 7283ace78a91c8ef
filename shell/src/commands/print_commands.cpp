// The printing commands wired to the real parts: CUPS for queues, sockets for network
// printers, stderr for the print log.
#include "commands/print_commands.h"

#include <iostream>

#include "commands/bluetooth_commands.h"
#include "commands/print_data.h"
#include "commands/print_listing.h"
#include "commands/print_native.h"
#include "commands/print_network.h"
#include "commands/replies.h"
#include "platform/cups_destinations.h"

namespace morvel {
namespace {

std::string network_reply(const PrintFailure& failure) {
  if (failure) return failure_reply(*failure);
  return answer_text(nlohmann::json{{"success", true}});
}

}  // namespace

std::string list_printers() {
  try {
    return printer_list_reply(platform::list_cups_destinations());
  } catch (const std::exception& error) {
    return answer_text(nlohmann::json{
        {"devices", nlohmann::json::array()}, {"error", std::string("Failed to list printers: ") + error.what()},
        {"success", false}});
  }
}

std::string native_print(const std::string& payload_json) {
  NativePrintEnvironment environment;
  environment.make_job = [] { return platform::make_cups_raw_job(); };
  environment.release_bluetooth = [] { bluetooth_disconnect(std::nullopt); };
  environment.log = &std::cerr;
  return native_print_in(payload_json, environment);
}

std::string print_network(const std::string& address, const std::string& data, std::optional<std::uint16_t> port,
                          const std::optional<std::string>& print_type) {
  try {
    PrintResult<PrintBytes> decoded = decode_print_data(print_type.value_or(""), data);
    if (!decoded) return failure_reply(decoded.error());
    return network_reply(send_to_network_printer(address, port.value_or(kDefaultPrinterPort), decoded.value()));
  } catch (const std::exception& error) {
    return failure_reply(std::string("Print failed: ") + error.what());
  }
}

std::string test_network_printer(const std::string& address, std::optional<std::uint16_t> port) {
  try {
    return network_reply(send_to_network_printer(address, port.value_or(kDefaultPrinterPort), {}));
  } catch (const std::exception& error) {
    return failure_reply(std::string("Print failed: ") + error.what());
  }
}

}  // namespace morvel
