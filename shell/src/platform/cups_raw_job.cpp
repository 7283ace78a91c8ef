#include "platform/cups_raw_job.h"

#include <chrono>

#include "platform/cups_connection.h"

namespace morvel::platform {
namespace {

using namespace std::chrono_literals;

// The server spools what it receives to disk, so it answers quickly; these only bound a
// server that stopped answering.
constexpr auto kConnectTimeout = 5s;
constexpr auto kIoTimeout = 30s;

bool ipp_ok(ipp_status_t status) { return static_cast<int>(status) < 0x0100; }

// The error libcups recorded; a failed step that recorded none still reports a failure.
SpoolError step_error() {
  CupsError error = last_cups_error();
  if (error.status < 0x0100) {
    error.status = static_cast<int>(IPP_STATUS_ERROR_INTERNAL);
    if (error.text.empty() || error.text == ippErrorString(IPP_STATUS_OK)) error.text = ippErrorString(IPP_STATUS_ERROR_INTERNAL);
  }
  return SpoolError{error.status, error.text};
}

struct DestDeleter {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};

class CupsRawJob final : public RawSpoolJob {
 public:
  ~CupsRawJob() override {
    if (document_open_) cancel_document();
  }

  std::optional<SpoolError> open_printer(const std::string& name) override {
    CupsError error;
    http_ = CupsConnection::open(kConnectTimeout, kIoTimeout, error);
    if (!http_) return SpoolError{error.status, error.text};
    dest_.reset(cupsGetNamedDest(http_->get(), name.c_str(), nullptr));
    if (!dest_) {
      SpoolError failure = step_error();
      http_.reset();
      return failure;
    }
    name_ = name;
    return std::nullopt;
  }

  std::optional<SpoolError> start_document(const std::string& document_name) override {
    job_id_ = cupsCreateJob(http_->get(), name_.c_str(), document_name.c_str(), 0, nullptr);
    if (job_id_ <= 0) {
      job_id_ = 0;
      return step_error();
    }
    document_open_ = true;
    if (cupsStartDocument(http_->get(), name_.c_str(), job_id_, document_name.c_str(), CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE) {
      SpoolError failure = step_error();
      cancel_document();
      return failure;
    }
    return std::nullopt;
  }

  std::optional<SpoolError> write(const std::uint8_t* data, std::size_t size) override {
    if (cupsWriteRequestData(http_->get(), reinterpret_cast<const char*>(data), size) != HTTP_STATUS_CONTINUE) {
      return step_error();
    }
    return std::nullopt;
  }

  std::optional<SpoolError> finish_document() override {
    ipp_status_t status = cupsFinishDocument(http_->get(), name_.c_str());
    if (!ipp_ok(status)) {
      SpoolError failure = step_error();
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
  std::unique_ptr<cups_dest_t, DestDeleter> dest_;
  std::string name_;
  int job_id_ = 0;
  bool document_open_ = false;
};

}  // namespace

std::unique_ptr<RawSpoolJob> make_cups_raw_job() { return std::make_unique<CupsRawJob>(); }

}  // namespace morvel::platform
