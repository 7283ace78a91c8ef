// A spooler job driver that records each step and fails the step it is told to.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/cups_raw_job.h"

namespace morvel::test {

struct SpoolLog {
  std::vector<std::string> steps;  // "open NAME", "start DOC", "write N", "finish", "cancel"
  std::vector<std::uint8_t> written;
};

class FakeSpoolJob : public platform::RawSpoolJob {
 public:
  // `fail_step`: "open", "start", "finish" or "write#K" (the K-th write, from 1).
  FakeSpoolJob(SpoolLog& log, std::string fail_step = "") : log_(log), fail_step_(std::move(fail_step)) {}

  std::optional<platform::SpoolError> open_printer(const std::string& name) override {
    log_.steps.push_back("open " + name);
    return fault("open");
  }
  std::optional<platform::SpoolError> start_document(const std::string& document_name) override {
    log_.steps.push_back("start " + document_name);
    return fault("start");
  }
  std::optional<platform::SpoolError> write(const std::uint8_t* data, std::size_t size) override {
    log_.steps.push_back("write " + std::to_string(size));
    if (auto error = fault("write#" + std::to_string(++writes_))) return error;
    log_.written.insert(log_.written.end(), data, data + size);
    return std::nullopt;
  }
  std::optional<platform::SpoolError> finish_document() override {
    log_.steps.push_back("finish");
    return fault("finish");
  }
  void cancel_document() override { log_.steps.push_back("cancel"); }

 private:
  std::optional<platform::SpoolError> fault(const std::string& step) const {
    if (step != fail_step_) return std::nullopt;
    return platform::SpoolError{1030, "The printer or class does not exist."};
  }
  SpoolLog& log_;
  std::string fail_step_;
  int writes_ = 0;
};

}  // namespace morvel::test
