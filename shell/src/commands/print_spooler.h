// Spooling one job's bytes as one raw document on a named print queue.
#pragma once

#include <cstddef>
#include <string>

#include "commands/print_data.h"
#include "commands/print_result.h"
#include "platform/cups_raw_job.h"

namespace morvel {

// The document name every job carries: the product name.
inline constexpr const char* kSpoolDocumentName = "Morvel POS";
// No single write passes more than this.
inline constexpr std::size_t kSpoolWriteSize = 4096;

// One raw job on `printer` through CUPS. Failures: "Print data is empty",
// "OpenPrinter failed for 'NAME'", "StartDocPrinter failed", "WritePrinter failed at offset
// N/LEN" or "EndDocPrinter failed", each followed by " (CUPS error STATUS: TEXT)". A job
// that fails after its document started is cancelled, so nothing half-written prints.
PrintFailure send_to_windows_printer(const std::string& printer, const PrintBytes& bytes);

// The same steps on a given job driver.
PrintFailure send_to_windows_printer(platform::RawSpoolJob& job, const std::string& printer, const PrintBytes& bytes);

}  // namespace morvel
