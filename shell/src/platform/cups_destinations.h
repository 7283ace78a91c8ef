// The print queues of the CUPS server, as cupsGetDests2 lists them, with bounded waits: a
// server that does not answer gives an error within a few seconds instead of a hang.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/cups_raw_job.h"

namespace morvel::platform {

struct CupsDestination {
  std::string name;            // the queue name
  std::string device_uri;      // where the queue sends its jobs ("socket://...", "usb://...")
  std::string make_and_model;  // the driver ("Local Raw Printer" for raw queues)
  bool is_default = false;
};

struct CupsDestinationList {
  std::vector<CupsDestination> destinations;  // in the server's order (by name)
  std::optional<SpoolError> error;            // set when the server could not be asked
};

// Queues only: saved instances of a queue ("name/instance") are not listed again.
CupsDestinationList list_cups_destinations();

}  // namespace morvel::platform
