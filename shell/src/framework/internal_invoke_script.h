// The page side of the command channel (framework/internal_invoke.js), compiled in.
#pragma once

#include <string_view>

namespace morvel::framework {

extern const std::string_view INTERNAL_INVOKE_SCRIPT;

}  // namespace morvel::framework
