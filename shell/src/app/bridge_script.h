// The bridge script (shell/src/bridge/bridge.js), compiled in as its exact UTF-8 text.
#pragma once

#include <string_view>

namespace morvel {

extern const std::string_view BRIDGE_SCRIPT;

}  // namespace morvel
