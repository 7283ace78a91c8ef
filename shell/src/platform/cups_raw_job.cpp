#include "platform/cups_raw_job.h"

#include <chrono>

#include "platform/cups_connection.h"

namespace morvel::platform {
namespace {

using namespace std::chrono_literals;

// The server spools what it receives to disk, so it answers quickly; these only bound a
// server that stopped answering.
constexpr auto kConnectTimeout = 5s;
constexpr auto kLookupTimeout = 2s;  // the queue look-up: a live server answers it at once
constexpr auto kIoTimeout = 10s;

bool ipp_ok(ipp_status_t status) { return static_cast<int>(status) < 0x0100; }

SpoolError step_error(const CupsConnection& http) {
  CupsError error = http.request_error();
  return SpoolError{error.status, error.text};
}

struct IppDeleter {
  void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};

// Asks the server for the queue's state: one Get-Printer-Attributes request on our own
// connection ("not found", 0x0406, for an unknown queue). cupsGetNamedDest would fall back
// to further requests on libcups's shared connection, whose waits are not ours to bound.
bool queue_exists(http_t* http, const std::string& name) {
  char uri[HTTP_MAX_URI];
  if (httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                       name.c_str()) != HTTP_URI_STATUS_OK) {
    return false;
  }
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-state");
  std::unique_ptr<ipp_t, IppDeleter> response(cupsDoRequest(http, request, "/"));  // frees the request
  return response && ipp_ok(ippGetStatusCode(response.get()));
}

class CupsRawJob final : public RawSpoolJob {
 public:
  ~CupsRawJob() override {
    if (document_open_) cancel_document();
  }

  std::optional<SpoolError> open_printer(const std::string& name) override {
    // libcups reads a name up to its first NUL: "Receipt\0x" would print on Receipt.
    if (name.find('\0') != std::string::npos) {
      return SpoolError{static_cast<int>(IPP_STATUS_ERROR_NOT_FOUND), "no print queue has a name holding a NUL"};
    }
    CupsError error;
    http_ = CupsConnection::open(kConnectTimeout, kLookupTimeout, error);
    if (!http_) return SpoolError{error.status, error.text};
    if (!queue_exists(http_->get(), name)) {
      SpoolError failure = step_error(*http_);
      http_.reset();
      return failure;
    }
    http_->set_io_timeout(kIoTimeout);
    name_ = name;
    return std::nullopt;
  }

  std::optional<SpoolError> start_document(const std::string& document_name) override {
    job_id_ = cupsCreateJob(http_->get(), name_.c_str(), document_name.c_str(), 0, nullptr);
    if (job_id_ <= 0) {
      job_id_ = 0;
      return step_error(*http_);
    }
    document_open_ = true;
    if (cupsStartDocument(http_->get(), name_.c_str(), job_id_, document_name.c_str(), CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE) {
      SpoolError failure = step_error(*http_);
      cancel_document();
      return failure;
    }
    return std::nullopt;
  }

  std::optional<SpoolError> write(const std::uint8_t* data, std::size_t size) override {
    if (cupsWriteRequestData(http_->get(), reinterpret_cast<const char*>(data), size) != HTTP_STATUS_CONTINUE) {
      return step_error(*http_);
    }
    return std::nullopt;
  }

  std::optional<SpoolError> finish_document() override {
    ipp_status_t status = cupsFinishDocument(http_->get(), name_.c_str());
    if (!ipp_ok(status)) {
      SpoolError failure = step_error(*http_);
      cancel_document();
      return failure;
    }
    document_open_ = false;
    http_.reset();
    return std::nullopt;
  }

  void cancel_document() override {
    document_open_ = false;
    // The half-sent request cannot be reused: drop it, then cancel the job on a fresh line.
    http_.reset();
    if (job_id_ == 0) return;
    CupsError error;
    if (std::optional<CupsConnection> fresh = CupsConnection::open(kConnectTimeout, kIoTimeout, error)) {
      cupsCancelJob2(fresh->get(), name_.c_str(), job_id_, 0);
    }
    job_id_ = 0;
  }

 private:
  std::optional<CupsConnection> http_;
  std::string name_;
  int job_id_ = 0;
  bool document_open_ = false;
};

}  // namespace

std::unique_ptr<RawSpoolJob> make_cups_raw_job() { return std::make_unique<CupsRawJob>(); }

}  // namespace morvel::platform
