#include "commands/print_network.h"

#include "platform/tcp_address.h"
#include "platform/tcp_socket.h"

namespace morvel {

PrintFailure send_to_network_printer(const std::string& address, std::uint16_t port, const PrintBytes& bytes,
                                     const NetworkTimeouts& timeouts) {
  std::string fault;
  std::optional<platform::TcpEndpoint> endpoint =
      platform::parse_tcp_endpoint(address + ":" + std::to_string(port), fault);
  if (!endpoint) return "Invalid address: " + fault;

  platform::TcpConnection connection;
  if (auto error = connection.connect(*endpoint, timeouts.connect)) return "Connect failed: " + *error;
  if (!bytes.empty()) {
    if (auto error = connection.write_all(bytes.data(), bytes.size(), timeouts.write_stall)) {
      return "Write failed: " + *error;
    }
  }
  connection.close();
  return std::nullopt;
}

}  // namespace morvel
