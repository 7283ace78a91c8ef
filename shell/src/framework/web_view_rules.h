// The decisions behind the web view's policies that need no web view: which addresses leave
// the program for the desktop, and where a download is saved.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace morvel::framework {

// True for the addresses the page opens outside the program (web pages, maps, WhatsApp,
// e-mail and telephone links). Anything else (file:, javascript:, our own scheme...) is not
// handed to the desktop.
bool is_external_link(std::string_view uri);

// The page's suggested name reduced to a plain file name: no folder part, no control
// characters, no leading dots, at most 200 bytes; "download.bin" when nothing is left.
std::string safe_download_name(std::string_view suggested);

// `folder` / `name` when no such file exists, else "stem (n).ext" with the first free n.
std::filesystem::path unique_download_path(const std::filesystem::path& folder,
                                           std::string_view name);

// The user's download folder (XDG), else ~/Downloads.
std::filesystem::path user_download_folder();

}  // namespace morvel::framework
