// Raw TCP printing against listeners on this machine: bytes received, refusals, a printer
// that never reads, a connect that gets no answer, and the address rules.
#include "commands/print_commands.h"
#include "commands/print_network.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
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
  // With no print type the text goes out as given, "base64" sends the decoded bytes and "raw"
  // sends the text itself. The last case mixes every byte below 128 with a two-byte UTF-8 sequence
  // to show that nothing is filtered or re-encoded.
  const Case cases[] = {
      {std::string("\x1bp\x00\x19\x19", 5), std::nullopt, std::string("\x1bp\x00\x19\x19", 5)},
      {"G3AAGRk=", "base64", std::string("\x1bp\x00\x19\x19", 5)},
      {"G3AAGRk=", "raw", "G3AAGRk="},
      {"Total  Rp 12.000\n", std::nullopt, "Total  Rp 12.000\n"},
      {all_bytes.substr(0, 128) + "\xC3\xA9", std::nullopt, all_bytes.substr(0, 128) + "\xC3\xA9"},
  };
  // All cases share one recorder, so the n-th job is done once n connections have closed. The
  // newest closed connection is the one to check.
  std::size_t done = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(print_network("127.0.0.1", c.data, printer.port(), c.print_type), R"({"success":true})");
    // ASSERT rather than EXPECT: if no connection closed, the back() below would have nothing to
    // read.
    ASSERT_TRUE(printer.wait_for_closed(++done, 5s));
    EXPECT_EQ(text_of(printer.closed_connections().back()), c.received);
  }
}

TEST(PrintNetwork, LargeJobArrivesWhole) {
  TcpRecorder printer;
  std::vector<std::uint8_t> job(3 * 1024 * 1024);
  // A 3 MiB pattern whose value changes from each byte to the next, compared whole against what
  // arrived.
  for (std::size_t i = 0; i < job.size(); ++i) job[i] = static_cast<std::uint8_t>((i * 7919) >> 3);
  // send_to_network_printer answers nullopt on success instead of JSON.
  EXPECT_EQ(send_to_network_printer("127.0.0.1", printer.port(), job), std::nullopt);
  ASSERT_TRUE(printer.wait_for_closed(1, 10s));
  EXPECT_EQ(printer.closed_connections()[0], job);
}

TEST(TestNetworkPrinter, ConnectsAndSendsNothing) {
  TcpRecorder printer;
  EXPECT_EQ(test_network_printer("127.0.0.1", printer.port()), R"({"success":true})");
  ASSERT_TRUE(printer.wait_for_closed(1, 5s));
  // The probe opens and closes a connection without writing a byte.
  EXPECT_TRUE(printer.closed_connections()[0].empty());
}

TEST(PrintNetwork, RefusedConnectionsAndBadInputAreAnswered) {
  std::uint16_t closed_port = test::unused_local_port();
  // Both calls give this same refusal text, which includes the operating system's error number.
  const std::string refused = R"j({"error":"Connect failed: Connection refused (os error 111)","success":false})j";
  EXPECT_EQ(print_network("127.0.0.1", "x", closed_port, std::nullopt), refused);
  EXPECT_EQ(test_network_printer("127.0.0.1", closed_port), refused);
  // Port 0 is used as given, never replaced by 9100.
  EXPECT_EQ(test_network_printer("127.0.0.1", std::uint16_t{0}).rfind(R"({"error":"Connect failed: )", 0), 0u);
  // Bad base64: refused before any connection is made.
  TcpRecorder printer;
  // The base64 text lacks its final padding, so it is refused before any connect.
  EXPECT_EQ(print_network("127.0.0.1", "G3AAGRk", printer.port(), "base64"),
            R"({"error":"Invalid base64 data: Invalid padding.","success":false})");
  // Gives the recorder time to see a connection, had one been made, before checking that none was
  // accepted.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(printer.accepted(), 0u);
}

TEST(PrintNetwork, OnlyIpLiteralsAreAddresses) {
  const std::string invalid = R"({"error":"Invalid address: invalid socket address syntax","success":false})";
  // Each of these is refused with the same text by both calls: host names, an address with a port,
  // incomplete or out-of-range IPv4, a leading zero and surrounding spaces. Also refused are IPv6
  // without brackets or with unbalanced ones, a bracketed IPv4, named and empty zones, trailing
  // text, a sign and a prefix length.
  for (const std::string address : {"localhost", "printer.local", "127.0.0.1:9100", "192.168.1", "192.168.1.256",
                                    "192.168.01.5", " 127.0.0.1", "127.0.0.1 ", "::1", "[::1", "[127.0.0.1]", "",
                                    "1.2.3.4.5", "[fe80::1%eth0]", "[fe80::1%]", "[::1]:9100",
                                    "[::1]x", "-1.2.3.4", "1.2.3.4/24"}) {
    EXPECT_EQ(print_network(address, "x", 9100, std::nullopt), invalid) << address;
    EXPECT_EQ(test_network_printer(address, std::nullopt), invalid) << address;
  }
  // A NUL inside the text is no part of an IP literal, whatever follows or precedes it.
  using namespace std::string_literals;
  // The s suffix keeps the NUL and the text after it inside each std::string. The diagnostic
  // prints the size because a NUL does not show.
  for (const std::string& address : {"[::1\0junk]"s, "[::1\0]"s, "[\0::1]"s, "127.0.0.1\0"s}) {
    EXPECT_EQ(print_network(address, "x", 9100, std::nullopt), invalid) << address.size();
    EXPECT_EQ(test_network_printer(address, std::nullopt), invalid) << address.size();
  }
}

TEST(PrintNetwork, BracketedIpv6LiteralIsAccepted) {
  // A refused connection shows that the address was read and a connection attempted.
  std::uint16_t closed_port = test::unused_local_port();
  // Accepted forms are loopback, an IPv4-mapped address and a numeric zone index, unlike the named
  // zone refused above.
  for (const std::string address : {"[::1]", "[::ffff:127.0.0.1]", "[fe80::1%1]"}) {
    std::string answer = test_network_printer(address, closed_port);
    // rfind at position 0 only checks that the answer starts with the prefix, since the connect
    // error itself may differ per address.
    EXPECT_EQ(answer.rfind(R"({"error":"Connect failed: )", 0), 0u) << address << ": " << answer;
  }
}

TEST(PrintNetwork, UnansweredConnectGivesUpAfterThreeSeconds) {
  // Connects to this listener are expected to go unanswered, so the probe can only end through its
  // own time-out.
  test::FullBacklogListener silent;
  auto start = std::chrono::steady_clock::now();
  // The probe runs on another thread so the wait for it can be bounded at 20 s.
  auto answer = std::async(std::launch::async, [&] { return test_network_printer("127.0.0.1", silent.port()); });
  ASSERT_EQ(answer.wait_for(20s), std::future_status::ready) << "the connect did not give up";
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(answer.get(), R"j({"error":"Connect failed: Connection timed out (os error 110)","success":false})j");
  EXPECT_GE(seconds, 2.5);  // the three-second allowance was given, not cut short
}

// Runs `body` in a child process inside a network namespace of its own where 10.213.0.2 is
// reached through a veth pair whose far end has no such address, so every packet to it is
// dropped: an address that never answers, as a switched-off printer on the shop's network.
// The namespace (and the pair) end with the child; nothing leaves the machine.
std::optional<std::string> in_dropping_namespace(const std::function<std::string()>& body, std::string& why_not) {
  // The child reports through this pipe, since its result cannot be returned across fork.
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) {
    why_not = "pipe failed";
    return std::nullopt;
  }
  // From here the child moves itself into a new network namespace, so the links it adds never
  // touch the test machine's network.
  pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_fds[0]);
    std::string answer;
    // unshare usually needs privileges. A failure is sent with a leading '!', which the parent
    // reads as a reason to skip rather than as an answer.
    if (::unshare(CLONE_NEWNET) != 0) {
      answer = "!unshare(CLONE_NEWNET) failed: " + std::string(std::strerror(errno));
    } else if (std::system("ip link set lo up && ip link add drop0 type veth peer name drop1 && "
                           "ip addr add 10.213.0.1/24 dev drop0 && ip link set drop1 up && ip link set drop0 up && "
                           "ip neigh add 10.213.0.2 lladdr 02:00:00:00:00:02 dev drop0 nud permanent") != 0) {
      // Without the permanent neighbour entry, unanswered address resolution could end the connect
      // with an unreachability error instead of a time-out.
      answer = "!cannot set up the veth pair with ip(8)";
    } else {
      answer = body();
    }
    // The text is written in one call. The child then ends with _exit, which skips the exit
    // handlers and static destructors it inherited from the test process.
    [[maybe_unused]] ssize_t written = ::write(pipe_fds[1], answer.data(), answer.size());
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  // The parent closed its write end first, so read returns 0 once the child exits and the loop
  // ends.
  std::string answer;
  char buffer[512];
  ssize_t got;
  while ((got = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0) answer.append(buffer, static_cast<std::size_t>(got));
  ::close(pipe_fds[0]);
  // waitpid reaps the child; its status is not examined, only the text it sent.
  int status = 0;
  ::waitpid(child, &status, 0);
  // An empty text or one starting with '!' means the setup failed or the child sent nothing, and
  // the reason goes to why_not.
  if (answer.empty() || answer[0] == '!') {
    why_not = answer.empty() ? "the child gave no answer" : answer.substr(1);
    return std::nullopt;
  }
  return answer;
}

TEST(PrintNetwork, AddressThatDropsPacketsGivesUpAfterThreeSeconds) {
  std::string why_not;
  double seconds = 0;
  std::optional<std::string> answer = in_dropping_namespace(
      [&] {
        auto start = std::chrono::steady_clock::now();
        // Neither a port nor a print type is given.
        std::string text = print_network("10.213.0.2", "receipt", std::nullopt, std::nullopt);
        double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The answer and the elapsed seconds travel back as one text joined by '|'.
        return text + "|" + std::to_string(elapsed);
      },
      why_not);
  if (!answer) GTEST_SKIP() << "no network namespace of our own here (" << why_not << "); the full-backlog case covers the time-out";
  // rfind finds the last '|', the one added after the answer.
  std::size_t bar = answer->rfind('|');
  seconds = std::stod(answer->substr(bar + 1));
  EXPECT_EQ(answer->substr(0, bar), R"j({"error":"Connect failed: Connection timed out (os error 110)","success":false})j");
  EXPECT_GE(seconds, 2.5);
  // The upper bound shows that the connect ended at the three-second limit rather than a far
  // longer system limit.
  EXPECT_LT(seconds, 10.0);
}

TEST(PrintNetwork, PrinterThatStopsReadingFailsTheWrite) {
  // The recorder accepts the connection but never reads, so once the socket buffers fill the
  // writer can make no progress.
  TcpRecorder stalled(TcpRecorder::Mode::never_read);
  // 64 MiB is far beyond what socket buffers usually hold, so the write stalls.
  std::string job(64 * 1024 * 1024, 'x');
  auto answer = std::async(std::launch::async, [&] { return print_network("127.0.0.1", job, stalled.port(), std::nullopt); });
  ASSERT_EQ(answer.wait_for(60s), std::future_status::ready) << "the write never gave up";
  // The write gives up after 10 s without progress and wraps the system's time-out text.
  EXPECT_EQ(answer.get(),
            R"j({"error":"Write failed: no progress for 10 s (Connection timed out (os error 110))","success":false})j");
}

}  // namespace
}  // namespace morvel
