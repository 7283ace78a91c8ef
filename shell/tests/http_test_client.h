// A blocking HTTP/1.1 client over one loopback connection, just enough for the dev host's
// tests: send a request, read one response (status and body).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <utility>

#include "http_server.h"

namespace morvel::devhost::http_testing {

// One client connection speaking just enough HTTP/1.1 for these tests.
class Client {
 public:
  explicit Client(std::uint16_t port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    timeval timeout{10, 0};
    ::setsockopt(fd_.get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  }
  bool connected() const { return connected_; }

  void send(const std::string& text) {
    ASSERT_EQ(::send(fd_.get(), text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
  }

  // Status and body of the next response (empty status text on a closed connection).
  std::pair<int, std::string> receive() {
    std::size_t head_end;
    while ((head_end = buffer_.find("\r\n\r\n")) == std::string::npos) {
      if (!fill()) return {0, ""};
    }
    const std::string head = buffer_.substr(0, head_end);
    const int status = std::stoi(head.substr(9, 3));
    std::smatch match;
    std::size_t length = 0;
    if (std::regex_search(head, match, std::regex("Content-Length: (\\d+)"))) length = std::stoul(match[1]);
    buffer_.erase(0, head_end + 4);
    while (buffer_.size() < length) {
      if (!fill()) return {0, ""};
    }
    std::string body = buffer_.substr(0, length);
    buffer_.erase(0, length);
    return {status, body};
  }

  static std::string post(const std::string& name, const std::string& body, const std::string& token) {
    return "POST /ipc/" + name + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Devhost-Token: " + token +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
  }

 private:
  bool fill() {
    char chunk[4096];
    const ssize_t got = ::recv(fd_.get(), chunk, sizeof chunk, 0);
    if (got <= 0) return false;
    buffer_.append(chunk, static_cast<std::size_t>(got));
    return true;
  }

  UniqueFd fd_;
  bool connected_ = false;
  std::string buffer_;
};


}  // namespace morvel::devhost::http_testing
