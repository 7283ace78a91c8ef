// native_print's steps, with the spooler, the Bluetooth release and the log stream passed
// in so that each step can be watched.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/cups_raw_job.h"

namespace morvel {

struct NativePrintEnvironment {
  std::function<std::unique_ptr<platform::RawSpoolJob>()> make_job;
  std::function<void()> release_bluetooth;
  std::ostream* log = nullptr;
};

// The NativePrintReply text for one payload. Never throws.
std::string native_print_in(const std::string& payload_json, const NativePrintEnvironment& environment);

}  // namespace morvel
