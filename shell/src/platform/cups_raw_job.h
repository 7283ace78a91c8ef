// One raw print job on a named print queue, in the steps of a spooler document: open the
// queue, start the document, write pieces, then finish it or cancel it. The interface lets
// the job's driver be exercised without a server; `make_cups_raw_job` is the CUPS one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace morvel::platform {

// A failed step: the IPP status code (decimal in reports) and the server's text.
struct SpoolError {
  int status = 0;
  std::string text;
};

class RawSpoolJob {
 public:
  virtual ~RawSpoolJob() = default;
  virtual std::optional<SpoolError> open_printer(const std::string& name) = 0;
  // One document of raw bytes, passed to the printer unfiltered.
  virtual std::optional<SpoolError> start_document(const std::string& document_name) = 0;
  // All `size` bytes are taken, or the step fails.
  virtual std::optional<SpoolError> write(const std::uint8_t* data, std::size_t size) = 0;
  // Ends the document: the job is handed to the printer.
  virtual std::optional<SpoolError> finish_document() = 0;
  // Drops the started document so nothing of it prints.
  virtual void cancel_document() = 0;
};

// The CUPS job: cupsGetNamedDest, cupsCreateJob + cupsStartDocument (raw format),
// cupsWriteRequestData, cupsFinishDocument; cancel closes the request and cancels the job.
// Destroying it with a document still open cancels that document.
std::unique_ptr<RawSpoolJob> make_cups_raw_job();

}  // namespace morvel::platform
