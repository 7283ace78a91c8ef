/*
 * Sends a job's bytes to a named queue through a RawSpoolJob driver in a fixed order: open the
 * printer, start the document, write in pieces of at most kSpoolWriteSize bytes, then finish the
 * document. The first step that fails ends the job, and its message is returned.
 */
#include "commands/print_spooler.h"

#include <algorithm>

namespace morvel {
namespace {

std::string with_suffix(const std::string& step, const platform::SpoolError& error) {
  return step + " (CUPS error " + std::to_string(error.status) + ": " + error.text + ")";
}

}  // namespace

PrintFailure send_to_windows_printer(platform::RawSpoolJob& job, const std::string& printer, const PrintBytes& bytes) {
  if (bytes.empty()) return "Print data is empty";
  if (auto error = job.open_printer(printer)) return with_suffix("OpenPrinter failed for '" + printer + "'", *error);
  if (auto error = job.start_document(kSpoolDocumentName)) return with_suffix("StartDocPrinter failed", *error);

  std::size_t offset = 0;
  while (offset < bytes.size()) {
    // For 10000 bytes the pieces are 4096, 4096 and 1808; if the third write fails, the message
    // reads offset 8192/10000.
    std::size_t piece = std::min(kSpoolWriteSize, bytes.size() - offset);
    if (auto error = job.write(bytes.data() + offset, piece)) {
      job.cancel_document();
      return with_suffix(
          "WritePrinter failed at offset " + std::to_string(offset) + "/" + std::to_string(bytes.size()), *error);
    }
    offset += piece;
  }
  if (auto error = job.finish_document()) return with_suffix("EndDocPrinter failed", *error);
  return std::nullopt;
}

PrintFailure send_to_windows_printer(const std::string& printer, const PrintBytes& bytes) {
  // Empty data is refused before any job driver is made.
  if (bytes.empty()) return "Print data is empty";
  std::unique_ptr<platform::RawSpoolJob> job = platform::make_cups_raw_job();
  return send_to_windows_printer(*job, printer, bytes);
}

}  // namespace morvel
