// What the shell's commands get as the `app` argument: the application's identity, from
// which the per-user data folder is found. It holds no framework object.
#pragma once

#include <string>

namespace morvel {

struct AppHandle {
  // Reverse-domain application identifier; names the per-user data folder.
  std::string identifier;
};

}  // namespace morvel
