// Raw TCP printing against listeners on this machine: bytes received, refusals, a printer
// that never reads, a connect that gets no answer, and the address rules.
#include "commands/print_commands.h"
#include "commands/print_network.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "support/tcp_recorder.h"

namespace morvel {
namespace {

using namespace std::chrono_literals;
using test::TcpRecorder;

std::string text_of(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(PrintNetwork, DeliversTheJobBytesUnchanged) {
  TcpRecorder printer;
  std::string all_bytes;
  for (int i = 0; i < 256; ++i) all_bytes += static_cast<char>(i);
  struct Case {
    std::string data;
    std::optional<std::string> print_type;
    std::string received;
  };
  const Case cases[] = {
      {std::string("\x1bp\x00\x19\x19", 5), std::nullopt, std::string("\x1bp\x00\x19\x19", 5)},
      {"G3AAGRk=", "base64", std::string("\x1bp\x00\x19\x19", 5)},
      {"G3AAGRk=", "raw", "G3AAGRk="},
      {"Total  Rp 12.000\n", std::nullopt, "Total  Rp 12.000\n"},
      {all_bytes.substr(0, 128) + "\xC3\xA9", std::nullopt, all_bytes.substr(0, 128) + "\xC3\xA9"},
  };
  std::size_t done = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(print_network("127.0.0.1", c.data, printer.port(), c.print_type), R"({"success":true})");
    ASSERT_TRUE(printer.wait_for_closed(++done, 5s));
    EXPECT_EQ(text_of(printer.closed_connections().back()), c.received);
  }
}

TEST(PrintNetwork, LargeJobArrivesWhole) {
  TcpRecorder printer;
  std::vector<std::uint8_t> job(3 * 1024 * 1024);
  for (std::size_t i = 0; i < job.size(); ++i) job[i] = static_cast<std::uint8_t>((i * 7919) >> 3);
  EXPECT_EQ(send_to_network_printer("127.0.0.1", printer.port(), job), std::nullopt);
  ASSERT_TRUE(printer.wait_for_closed(1, 10s));
  EXPECT_EQ(printer.closed_connections()[0], job);
}

TEST(TestNetworkPrinter, ConnectsAndSendsNothing) {
  TcpRecorder printer;
  EXPECT_EQ(test_network_printer("127.0.0.1", printer.port()), R"({"success":true})");
  ASSERT_TRUE(printer.wait_for_closed(1, 5s));
  EXPECT_TRUE(printer.closed_connections()[0].empty());
}

TEST(PrintNetwork, RefusedConnectionsAndBadInputAreAnswered) {
  std::uint16_t closed_port = test::unused_local_port();
  const std::string refused = R"j({"error":"Connect failed: Connection refused (os error 111)","success":false})j";
  EXPECT_EQ(print_network("127.0.0.1", "x", closed_port, std::nullopt), refused);
  EXPECT_EQ(test_network_printer("127.0.0.1", closed_port), refused);
  // Port 0 is used as given, never replaced by 9100.
  EXPECT_EQ(test_network_printer("127.0.0.1", std::uint16_t{0}).rfind(R"({"error":"Connect failed: )", 0), 0u);
  // Bad base64: refused before any connection is made.
  TcpRecorder printer;
  EXPECT_EQ(print_network("127.0.0.1", "G3AAGRk", printer.port(), "base64"),
            R"({"error":"Invalid base64 data: Invalid padding.","success":false})");
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(printer.accepted(), 0u);
}

TEST(PrintNetwork, OnlyIpLiteralsAreAddresses) {
  const std::string invalid = R"({"error":"Invalid address: invalid socket address syntax","success":false})";
  for (const std::string address : {"localhost", "printer.local", "127.0.0.1:9100", "192.168.1", "192.168.1.256",
                                    "192.168.01.5", " 127.0.0.1", "127.0.0.1 ", "::1", "[::1", "[127.0.0.1]", "",
                                    "1.2.3.4.5", "[fe80::1%eth0]", "[fe80::1%]", "[::1]:9100",
                                    "[::1]x", "-1.2.3.4", "1.2.3.4/24"}) {
    EXPECT_EQ(print_network(address, "x", 9100, std::nullopt), invalid) << address;
    EXPECT_EQ(test_network_printer(address, std::nullopt), invalid) << address;
  }
}

TEST(PrintNetwork, BracketedIpv6LiteralIsAccepted) {
  // A refused connection shows that the address was read and a connection attempted.
  std::uint16_t closed_port = test::unused_local_port();
  for (const std::string address : {"[::1]", "[::ffff:127.0.0.1]", "[fe80::1%1]"}) {
    std::string answer = test_network_printer(address, closed_port);
    EXPECT_EQ(answer.rfind(R"({"error":"Connect failed: )", 0), 0u) << address << ": " << answer;
  }
}

TEST(PrintNetwork, UnansweredConnectGivesUpAfterThreeSeconds) {
  test::FullBacklogListener silent;
  auto start = std::chrono::steady_clock::now();
  auto answer = std::async(std::launch::async, [&] { return test_network_printer("127.0.0.1", silent.port()); });
  ASSERT_EQ(answer.wait_for(20s), std::future_status::ready) << "the connect did not give up";
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(answer.get(), R"j({"error":"Connect failed: Connection timed out (os error 110)","success":false})j");
  EXPECT_GE(seconds, 2.5);  // the three-second allowance was given, not cut short
}

TEST(PrintNetwork, PrinterThatStopsReadingFailsTheWrite) {
  TcpRecorder stalled(TcpRecorder::Mode::never_read);
  std::string job(64 * 1024 * 1024, 'x');
  auto answer = std::async(std::launch::async, [&] { return print_network("127.0.0.1", job, stalled.port(), std::nullopt); });
  ASSERT_EQ(answer.wait_for(60s), std::future_status::ready) << "the write never gave up";
  EXPECT_EQ(answer.get(),
            R"j({"error":"Write failed: no progress for 10 s (Connection timed out (os error 110))","success":false})j");
}

}  // namespace
}  // namespace morvel
