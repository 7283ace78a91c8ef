#include "platform/cups_destinations.h"

#include <chrono>

#include "platform/cups_connection.h"

namespace morvel::platform {
namespace {

using namespace std::chrono_literals;

// The listing runs on the window's thread: keep the worst case to a few seconds.
constexpr auto kConnectTimeout = 2s;
// libcups asks twice (the default, then the queues), each wait getting one extra second.
constexpr auto kIoTimeout = 1500ms;

std::string option_text(const cups_dest_t& dest, const char* name) {
  const char* value = cupsGetOption(name, dest.num_options, dest.options);
  return value != nullptr ? value : "";
}

}  // namespace

CupsDestinationList list_cups_destinations() {
  CupsDestinationList list;
  CupsError error;
  std::optional<CupsConnection> http = CupsConnection::open(kConnectTimeout, kIoTimeout, error);
  if (!http) {
    list.error = SpoolError{error.status, error.text};
    return list;
  }
  cups_dest_t* dests = nullptr;
  int count = cupsGetDests2(http->get(), &dests);
  if (count == 0) {
    CupsError last = last_cups_error();
    // A server without queues answers "not found"; that is an empty list, not a failure.
    if (http->timed_out() ||
        (last.status >= 0x0100 && last.status != static_cast<int>(IPP_STATUS_ERROR_NOT_FOUND))) {
      CupsError failure = http->request_error();
      list.error = SpoolError{failure.status, failure.text};
    }
  }
  for (int i = 0; i < count; ++i) {
    const cups_dest_t& dest = dests[i];
    if (dest.instance != nullptr || dest.name == nullptr) continue;
    list.destinations.push_back(CupsDestination{dest.name, option_text(dest, "device-uri"),
                                                option_text(dest, "printer-make-and-model"),
                                                dest.is_default != 0});
  }
  cupsFreeDests(count, dests);
  return list;
}

}  // namespace morvel::platform
