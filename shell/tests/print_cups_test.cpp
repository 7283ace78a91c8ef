// native_print and list_printers against a private CUPS server started by the test, with raw
// queues in front of TCP listeners that record what reached the "printer".
#include "commands/print_commands.h"
#include "commands/print_spooler.h"
#include "platform/cups_raw_job.h"

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "support/cups_server.h"
#include "support/escpos_decoder.h"
#include "support/png_fixture.h"
#include "support/tcp_recorder.h"

namespace morvel {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

std::string base64_of(const std::vector<std::uint8_t>& bytes) {
  const char* symbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t chunk = static_cast<std::uint32_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) chunk |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) chunk |= bytes[i + 2];
    out += symbols[(chunk >> 18) & 63];
    out += symbols[(chunk >> 12) & 63];
    out += i + 1 < bytes.size() ? symbols[(chunk >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? symbols[chunk & 63] : '=';
  }
  return out;
}

class CupsPrinting : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = std::make_unique<test::CupsServer>();
    receipt_ = std::make_unique<test::TcpRecorder>();
    kitchen_ = std::make_unique<test::TcpRecorder>();
    server_->add_raw_queue("Receipt", receipt_->port());
    server_->add_raw_queue("Kitchen", kitchen_->port());
    server_->set_default("Receipt");
  }
  static void TearDownTestSuite() {
    server_.reset();
    receipt_.reset();
    kitchen_.reset();
  }

  // Waits for the next job to reach `printer` and gives its bytes.
  static std::vector<std::uint8_t> next_job(test::TcpRecorder& printer, std::size_t& seen) {
    EXPECT_TRUE(printer.wait_for_closed(seen + 1, 20s)) << "no job reached the printer";
    auto jobs = printer.closed_connections();
    if (jobs.size() <= seen) return {};
    return jobs[seen++];
  }

  static std::unique_ptr<test::CupsServer> server_;
  static std::unique_ptr<test::TcpRecorder> receipt_;
  static std::unique_ptr<test::TcpRecorder> kitchen_;
  static std::size_t receipt_seen_;
  static std::size_t kitchen_seen_;
};

std::unique_ptr<test::CupsServer> CupsPrinting::server_;
std::unique_ptr<test::TcpRecorder> CupsPrinting::receipt_;
std::unique_ptr<test::TcpRecorder> CupsPrinting::kitchen_;
std::size_t CupsPrinting::receipt_seen_ = 0;
std::size_t CupsPrinting::kitchen_seen_ = 0;

TEST_F(CupsPrinting, EveryByteValueArrivesUnchanged) {
  std::vector<std::uint8_t> job;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 256; ++i) job.push_back(static_cast<std::uint8_t>(i));
  }
  std::string answer = native_print(json{{"type", "base64"}, {"data", base64_of(job)}, {"printer", "Receipt"}}.dump());
  EXPECT_EQ(answer, R"({"bytesLen":512,"interface":"","message":"Print job sent","mode":"raw","payloadType":"base64","printer":"Receipt","success":true})");
  EXPECT_EQ(next_job(*receipt_, receipt_seen_), job);
}

TEST_F(CupsPrinting, JobLargerThanOneWriteArrivesWhole) {
  for (std::size_t size : {4097u, 10000u, 300000u}) {
    std::vector<std::uint8_t> job(size);
    for (std::size_t i = 0; i < size; ++i) job[i] = static_cast<std::uint8_t>((i * 131) ^ (i >> 9));
    std::string answer = native_print(json{{"type", "base64"}, {"data", base64_of(job)}, {"printer", "Kitchen"},
                                           {"interface", "usb"}}.dump());
    EXPECT_NE(answer.find("\"success\":true"), std::string::npos) << answer;
    EXPECT_EQ(next_job(*kitchen_, kitchen_seen_), job) << size;
  }
}

TEST_F(CupsPrinting, TextJobIsSentAsItsUtf8Bytes) {
  std::string receipt = "Kopi Susu  x2   Rp 36.000\n" + std::string("\x1bp\x00\x19\x19", 5) + " caf\xC3\xA9\n";
  std::string answer = native_print(json{{"type", "raw"}, {"data", receipt}, {"address", "Receipt"}}.dump());
  EXPECT_NE(answer.find("\"success\":true"), std::string::npos) << answer;
  std::vector<std::uint8_t> got = next_job(*receipt_, receipt_seen_);
  EXPECT_EQ(std::string(got.begin(), got.end()), receipt);
}

TEST_F(CupsPrinting, PngJobPrintsItsRaster) {
  test::TestImage image = test::pattern_image(100, 140, 21);
  std::vector<std::uint8_t> png = test::encode_png(image, test::PngKind::rgba8);
  std::string answer = native_print(json::array({"base64", base64_of(png), nullptr, nullptr, nullptr, "Receipt"}).dump());
  json reply = json::parse(answer);
  EXPECT_EQ(reply["success"], true) << answer;
  EXPECT_EQ(reply["mode"], "png-raster-raw");
  EXPECT_EQ(reply["bytesLen"], png.size());
  std::vector<std::uint8_t> got = next_job(*receipt_, receipt_seen_);
  EXPECT_EQ(reply["rasterBytesLen"], got.size());
  test::DecodedRaster raster = test::decode_escpos_raster(got);
  ASSERT_EQ(raster.height, 140u);
  ASSERT_EQ(raster.bytes_per_row, 13u);
  for (std::uint32_t y = 0; y < image.height; ++y) {
    for (std::uint32_t x = 0; x < image.width; ++x) {
      test::Rgba p = image.at(x, y);
      bool dot = p.a >= 17 && 299 * p.r + 587 * p.g + 114 * p.b < 210000;
      ASSERT_EQ(raster.dots[y][x], dot) << x << "," << y;
    }
  }
}

TEST_F(CupsPrinting, UnknownQueueFailsToOpen) {
  using namespace std::string_literals;
  for (const std::string& name : {"NoSuchPrinter"s, " Receipt"s, "Receipt\0x"s}) {
    std::string answer = native_print(json{{"type", "raw"}, {"data", "x"}, {"printer", name}}.dump());
    json reply = json::parse(answer);
    EXPECT_EQ(reply["success"], false);
    EXPECT_EQ(reply["mode"], "raw");
    std::string prefix = "OpenPrinter failed for '" + name + "' (CUPS error 1030: ";
    EXPECT_EQ(reply["error"].get<std::string>().rfind(prefix, 0), 0u) << reply["error"];
    EXPECT_EQ(reply["error"].get<std::string>().back(), ')');
  }
}

TEST_F(CupsPrinting, QueueThatRefusesJobsFailsToStartTheDocument) {
  test::TcpRecorder printer;
  test::CupsServer closed(false);
  closed.add_raw_queue("Closed", printer.port());
  closed.reject_jobs("Closed");
  test::ScopedCupsServer point(closed.socket_path());
  json reply = json::parse(native_print(R"({"type":"raw","data":"x","printer":"Closed"})"));
  EXPECT_EQ(reply["success"], false);
  std::string error = reply["error"].get<std::string>();
  EXPECT_EQ(error.rfind("StartDocPrinter failed (CUPS error 1286: ", 0), 0u) << error;  // not-accepting-jobs
  EXPECT_EQ(printer.accepted(), 0u);
}

TEST_F(CupsPrinting, ListsEveryQueueAsAPrinterEntry) {
  std::string answer = list_printers();
  json expected = {
      {"devices",
       {{{"address", "Kitchen"}, {"bonded", true}, {"driverName", "Local Raw Printer"}, {"name", "Kitchen"},
         {"portName", "socket://127.0.0.1:" + std::to_string(kitchen_->port()) + "/?contimeout=5"},
         {"type", "windows-printer"}},
        {{"address", "Receipt"}, {"bonded", true}, {"driverName", "Local Raw Printer"}, {"name", "Receipt"},
         {"portName", "socket://127.0.0.1:" + std::to_string(receipt_->port()) + "/?contimeout=5"},
         {"type", "windows-printer"}}}},
      {"success", true}};
  EXPECT_EQ(answer, expected.dump());
}

TEST_F(CupsPrinting, ServerWithoutQueuesListsNothing) {
  test::CupsServer empty(false);
  test::ScopedCupsServer point(empty.socket_path());
  EXPECT_EQ(list_printers(), R"({"devices":[],"success":true})");
}

// Active jobs on a queue, as the server lists them.
int active_jobs(const std::string& queue) {
  cups_job_t* jobs = nullptr;
  int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
  cupsFreeJobs(count, jobs);
  return count;
}

TEST_F(CupsPrinting, StartedDocumentThatIsAbandonedNeverPrints) {
  std::vector<std::uint8_t> half(6000, 0x41);
  std::size_t before = receipt_->accepted();
  {
    // Cancelled explicitly.
    std::unique_ptr<platform::RawSpoolJob> job = platform::make_cups_raw_job();
    ASSERT_EQ(job->open_printer("Receipt"), std::nullopt);
    ASSERT_EQ(job->start_document(kSpoolDocumentName), std::nullopt);
    ASSERT_EQ(job->write(half.data(), 4096), std::nullopt);
    job->cancel_document();
  }
  {
    // Dropped with its document open (a path that forgot to end it).
    std::unique_ptr<platform::RawSpoolJob> job = platform::make_cups_raw_job();
    ASSERT_EQ(job->open_printer("Receipt"), std::nullopt);
    ASSERT_EQ(job->start_document(kSpoolDocumentName), std::nullopt);
    ASSERT_EQ(job->write(half.data(), half.size()), std::nullopt);
  }
  std::this_thread::sleep_for(1500ms);
  EXPECT_EQ(active_jobs("Receipt"), 0);
  EXPECT_EQ(receipt_->accepted(), before) << "a cancelled document reached the printer";
  // The queue still prints what follows.
  EXPECT_NE(native_print(R"({"type":"raw","data":"after","printer":"Receipt"})").find("\"success\":true"),
            std::string::npos);
  std::vector<std::uint8_t> got = next_job(*receipt_, receipt_seen_);
  EXPECT_EQ(std::string(got.begin(), got.end()), "after");
}

TEST_F(CupsPrinting, ServerGoneMidJobIsAFailureNotACrash) {
  test::TcpRecorder printer;
  test::CupsServer doomed(false);
  doomed.add_raw_queue("Doomed", printer.port());
  test::ScopedCupsServer point(doomed.socket_path());
  std::unique_ptr<platform::RawSpoolJob> job = platform::make_cups_raw_job();
  ASSERT_EQ(job->open_printer("Doomed"), std::nullopt);
  ASSERT_EQ(job->start_document(kSpoolDocumentName), std::nullopt);
  std::vector<std::uint8_t> piece(4096, 0x55);
  ASSERT_EQ(job->write(piece.data(), piece.size()), std::nullopt);
  doomed.stop();
  // The writes run into a closed socket: a step must fail, and the process (no SIGPIPE
  // death) must carry on.
  bool failed = false;
  for (int i = 0; i < 512 && !failed; ++i) failed = job->write(piece.data(), piece.size()).has_value();
  if (!failed) failed = job->finish_document().has_value();
  EXPECT_TRUE(failed);
}

TEST_F(CupsPrinting, HungServerGivesTheFailureWithinSeconds) {
  test::MuteLocalServer mute(server_->root() / "run" / "mute.sock");
  auto listing = std::async(std::launch::async, [&] {
    test::ScopedCupsServer point((server_->root() / "run" / "mute.sock").string());
    return std::make_pair(list_printers(),
                          native_print(R"({"type":"raw","data":"x","printer":"Receipt"})"));
  });
  ASSERT_EQ(listing.wait_for(60s), std::future_status::ready) << "a hung server holds the command";
  auto [list_answer, print_answer] = listing.get();
  json list_reply = json::parse(list_answer);
  EXPECT_EQ(list_reply["success"], false);
  EXPECT_EQ(list_reply["devices"], json::array());
  EXPECT_EQ(list_reply["error"].get<std::string>().rfind("Failed to list printers (CUPS error ", 0), 0u) << list_answer;
  json print_reply = json::parse(print_answer);
  EXPECT_EQ(print_reply["success"], false);
  EXPECT_EQ(print_reply["error"].get<std::string>().rfind("OpenPrinter failed for 'Receipt' (CUPS error ", 0), 0u)
      << print_answer;
}

// Last in this suite: it stops the server.
TEST_F(CupsPrinting, StoppedServerIsAnAnswerNotAHang) {
  server_->stop();
  std::string print_answer = native_print(R"({"type":"raw","data":"x","printer":"Receipt"})");
  json print_reply = json::parse(print_answer);
  EXPECT_EQ(print_reply["success"], false);
  EXPECT_EQ(print_reply["error"].get<std::string>().rfind("OpenPrinter failed for 'Receipt' (CUPS error 1282: ", 0), 0u)
      << print_answer;
  std::string list_answer = list_printers();
  json list_reply = json::parse(list_answer);
  EXPECT_EQ(list_reply["success"], false);
  EXPECT_EQ(list_reply["devices"], json::array());
  EXPECT_EQ(list_reply["error"].get<std::string>().rfind("Failed to list printers (CUPS error 1282: ", 0), 0u)
      << list_answer;
}

}  // namespace
}  // namespace morvel
