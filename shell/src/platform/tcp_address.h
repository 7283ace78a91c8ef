// IP socket addresses written as text: "192.168.1.50:9100" or "[fe80::1]:9100". Only
// literals are read; no host name is ever looked up.
#pragma once

#include <sys/socket.h>

#include <optional>
#include <string>

namespace morvel::platform {

struct TcpEndpoint {
  sockaddr_storage storage{};
  socklen_t length = 0;
};

// The endpoint, or nothing with `error` set to a description of the fault.
std::optional<TcpEndpoint> parse_tcp_endpoint(const std::string& text, std::string& error);

}  // namespace morvel::platform
