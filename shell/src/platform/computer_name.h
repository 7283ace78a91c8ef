// Where this machine's name comes from: the COMPUTERNAME variable (kept for the page, which
// was written against it), else the host name. Raw facts only; the device identity decides
// what is usable.
#pragma once

#include <optional>
#include <string>

namespace morvel::platform {

// The COMPUTERNAME environment variable as bytes, unchanged; nothing when it is not set.
std::optional<std::string> computer_name_variable();

// gethostname(2); nothing when it fails or is empty.
std::optional<std::string> host_name();

}  // namespace morvel::platform
