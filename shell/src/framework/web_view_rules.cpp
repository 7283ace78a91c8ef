/*
 * Decisions for the web view's policies that need only strings and the file system: a scheme
 * allow-list, a sanitizer that turns a page-suggested name into one plain file name, and a search
 * for a free name in the download folder. The download handler calls safe_download_name, passes
 * its result to unique_download_path, and gives the path to WebKit with overwrite refused.
 */
#include "framework/web_view_rules.h"

#include <glib.h>

#include <array>
#include <cctype>
#include <system_error>

namespace morvel::framework {
namespace {

// Returned whenever stripping leaves nothing, as for "..", "   " or a name made only of control
// characters.
constexpr std::string_view kFallbackName = "download.bin";
// Bytes, not characters; with a " (n)" suffix added by unique_download_path a name stays at most
// 208 bytes.
constexpr std::size_t kMaxNameBytes = 200;
constexpr std::array<std::string_view, 5> kExternalSchemes = {"http", "https", "mailto", "tel",
                                                              "whatsapp"};

// Compares byte by byte through std::tolower, so "HTTPS" matches "https".
bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool path_is_taken(const std::filesystem::path& path) {
  std::error_code error;
  // symlink_status: a dangling link still holds the name.
  const auto status = std::filesystem::symlink_status(path, error);
  // A missing entry means free; any other error, such as no permission to look, counts as taken so
  // that the name is not used.
  if (error) return error != std::errc::no_such_file_or_directory;
  return status.type() != std::filesystem::file_type::not_found;
}

// Cuts `text` to at most `limit` bytes without splitting a UTF-8 sequence.
std::string_view cut_utf8(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

bool is_external_link(std::string_view uri) {
  const std::size_t colon = uri.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  const std::string_view scheme = uri.substr(0, colon);
  for (std::string_view allowed : kExternalSchemes) {
    if (equals_ignoring_case(scheme, allowed)) return true;
  }
  return false;
}

std::string safe_download_name(std::string_view suggested) {
  const std::size_t slash = suggested.find_last_of("/\\");
  // Both separators are stripped on every platform: "C:\tmp\a.txt" and "../a.txt" both become
  // "a.txt".
  if (slash != std::string_view::npos) suggested.remove_prefix(slash + 1);

  std::string name;
  for (char c : suggested) {
    const auto byte = static_cast<unsigned char>(c);
    // Drops C0 controls and DEL; bytes above 0x7F stay, so UTF-8 names survive.
    if (byte < 0x20 || byte == 0x7F) continue;
    name.push_back(c);
  }
  // Leading dots and spaces go, so the name is neither hidden nor "." or ".."; trailing ones are
  // trimmed next.
  const std::size_t first = name.find_first_not_of(". ");
  if (first == std::string::npos) return std::string(kFallbackName);
  name.erase(0, first);
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  if (name.empty()) return std::string(kFallbackName);

  // A long name keeps an extension of at most 16 bytes, dot included, and cuts the stem: a
  // 250-byte name ending ".pdf" keeps ".pdf" and a 196-byte stem, 200 bytes in all.
  if (name.size() > kMaxNameBytes) {
    const std::size_t dot = name.rfind('.');
    const std::string extension =
        dot != std::string::npos && name.size() - dot <= 16 ? name.substr(dot) : std::string();
    const std::string_view stem(name.data(), name.size() - extension.size());
    name = std::string(cut_utf8(stem, kMaxNameBytes - extension.size())) + extension;
  }
  return name;
}

std::filesystem::path unique_download_path(const std::filesystem::path& folder,
                                           std::string_view name) {
  const std::string file(name);
  std::filesystem::path candidate = folder / file;
  if (!path_is_taken(candidate)) return candidate;

  const std::size_t dot = file.rfind('.');
  // dot > 0 keeps a leading dot in the stem, so ".cfg" becomes ".cfg (1)".
  const bool has_extension = dot != std::string::npos && dot > 0;
  const std::string stem = has_extension ? file.substr(0, dot) : file;
  const std::string extension = has_extension ? file.substr(dot) : std::string();
  // The web view refuses to overwrite, so even the last candidate never replaces a file.
  for (int n = 1; n < 100000; ++n) {
    // Splits at the last dot: "a.tar.gz" tries "a.tar (1).gz", then "a.tar (2).gz".
    candidate = folder / (stem + " (" + std::to_string(n) + ")" + extension);
    if (!path_is_taken(candidate)) break;
  }
  return candidate;
}

std::filesystem::path user_download_folder() {
  // GLib gives null when no XDG download folder is known; the home folder's Downloads is used
  // then.
  if (const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD)) {
    return std::filesystem::path(folder);
  }
  return std::filesystem::path(g_get_home_dir()) / "Downloads";
}

}  // namespace morvel::framework
