// The spooler document steps of one raw job, on a recording job driver.
#include "commands/print_spooler.h"

#include <gtest/gtest.h>

#include "support/fake_spool_job.h"

namespace morvel {
namespace {

using Steps = std::vector<std::string>;

// Fills a job of the given size with a fixed pattern, so the written bytes can be checked against
// it byte for byte.
PrintBytes job_of(std::size_t size) {
  PrintBytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
  return bytes;
}

// Pieces are 4096 bytes with the remainder last, so 10000 = 4096 + 4096 + 1808. A successful job
// logs open with the printer name, start with the document name Morvel POS, its writes, then
// finish.
TEST(SendToWindowsPrinter, WritesInPiecesOfAtMost4096Bytes) {
  const std::pair<std::size_t, Steps> cases[] = {
      {1, {"write 1"}},
      {4096, {"write 4096"}},
      {4097, {"write 4096", "write 1"}},
      {10000, {"write 4096", "write 4096", "write 1808"}},
  };
  for (const auto& [size, writes] : cases) {
    test::SpoolLog log;
    test::FakeSpoolJob job(log);
    PrintBytes bytes = job_of(size);
    EXPECT_EQ(send_to_windows_printer(job, "POS-80", bytes), std::nullopt);
    Steps expected = {"open POS-80", "start Morvel POS"};
    expected.insert(expected.end(), writes.begin(), writes.end());
    expected.push_back("finish");
    EXPECT_EQ(log.steps, expected) << size;
    EXPECT_EQ(log.written, bytes) << size;
  }
}

TEST(SendToWindowsPrinter, EachFailedStepNamesItselfAndReleasesTheJob) {
  const std::string suffix = " (CUPS error 1030: The printer or class does not exist.)";
  struct Case {
    std::string fail_step;
    std::string error;
    Steps steps;
  };
  // The name is passed untrimmed, hence the two spaces after open. A failed write is logged and
  // followed by cancel, and its offset is where that piece began: 8192 = 2 * 4096 for the third.
  // Failed open, start and finish steps log no cancel.
  const Case cases[] = {
      {"open", "OpenPrinter failed for ' POS 80 '" + suffix, {"open  POS 80 "}},
      {"start", "StartDocPrinter failed" + suffix, {"open  POS 80 ", "start Morvel POS"}},
      // A job that fails once its document started is cancelled, never finished.
      {"write#1", "WritePrinter failed at offset 0/10000" + suffix,
       {"open  POS 80 ", "start Morvel POS", "write 4096", "cancel"}},
      {"write#3", "WritePrinter failed at offset 8192/10000" + suffix,
       {"open  POS 80 ", "start Morvel POS", "write 4096", "write 4096", "write 1808", "cancel"}},
      {"finish", "EndDocPrinter failed" + suffix,
       {"open  POS 80 ", "start Morvel POS", "write 4096", "write 4096", "write 1808", "finish"}},
  };
  for (const Case& c : cases) {
    test::SpoolLog log;
    test::FakeSpoolJob job(log, c.fail_step);
    EXPECT_EQ(send_to_windows_printer(job, " POS 80 ", job_of(10000)), c.error) << c.fail_step;
    EXPECT_EQ(log.steps, c.steps) << c.fail_step;
  }
}

TEST(SendToWindowsPrinter, EmptyJobOpensNothing) {
  test::SpoolLog log;
  test::FakeSpoolJob job(log);
  // An empty job is refused before the printer is opened, so no step is logged.
  EXPECT_EQ(send_to_windows_printer(job, "POS-80", {}), "Print data is empty");
  EXPECT_TRUE(log.steps.empty());
  // The overload that takes only the printer name gives the same refusal.
  EXPECT_EQ(send_to_windows_printer("POS-80", {}), "Print data is empty");
}

}  // namespace
}  // namespace morvel
