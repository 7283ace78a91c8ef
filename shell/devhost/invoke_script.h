// The script the dev host puts on its start page in place of the window's document-start
// script: window.__MORVEL_INTERNALS__.invoke over POST /ipc/<command>.
#pragma once

#include <string>
#include <string_view>

namespace morvel::devhost {

// The script text with `token` embedded as a JS string literal (safe inside an inline
// <script> element: "<" is escaped).
std::string invoke_script(std::string_view token);

}  // namespace morvel::devhost
