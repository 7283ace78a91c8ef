#include "commands/print_listing.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "commands/replies.h"
#include "commands/utf8_text.h"

namespace morvel {
namespace {

// Unicode white space at both ends, as the other trimmed texts of the shell.
std::string trimmed(const std::string& text) { return std::string(trim_unicode_space(text)); }

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string port_name_of(const std::string& device_uri) {
  std::size_t scheme_end = device_uri.find("://");
  if (scheme_end == std::string::npos) return device_uri;
  std::size_t authority = scheme_end + 3;
  std::size_t authority_end = device_uri.find_first_of("/?#", authority);
  if (authority_end == std::string::npos) authority_end = device_uri.size();
  std::size_t at = device_uri.rfind('@', authority_end - 1);
  if (at == std::string::npos || at < authority || authority_end == authority) return device_uri;
  return device_uri.substr(0, authority) + device_uri.substr(at + 1);
}

bool is_document_printer(const std::string& name) {
  static const std::array<std::string, 4> kPatterns = {"microsoft xps document writer", "microsoft print to pdf",
                                                       "fax", "onenote"};
  std::string folded = lower(name);
  return std::any_of(kPatterns.begin(), kPatterns.end(),
                     [&](const std::string& pattern) { return folded.find(pattern) != std::string::npos; });
}

std::optional<nlohmann::json> printer_entry(const platform::CupsDestination& destination) {
  std::string name = trimmed(destination.name);
  if (name.empty()) return std::nullopt;
  return nlohmann::json{{"address", destination.name},
                        {"bonded", true},
                        {"driverName", destination.make_and_model},
                        {"name", name},
                        {"portName", port_name_of(destination.device_uri)},
                        {"type", "windows-printer"}};
}

std::string printer_list_reply(const platform::CupsDestinationList& list) {
  if (list.error) {
    return answer_text(nlohmann::json{
        {"devices", nlohmann::json::array()},
        {"error", "Failed to list printers (CUPS error " + std::to_string(list.error->status) + ": " +
                      list.error->text + ")"},
        {"success", false}});
  }
  nlohmann::json devices = nlohmann::json::array();
  for (const platform::CupsDestination& destination : list.destinations) {
    if (is_document_printer(destination.name)) continue;
    if (std::optional<nlohmann::json> entry = printer_entry(destination)) devices.push_back(std::move(*entry));
  }
  return answer_text(nlohmann::json{{"devices", std::move(devices)}, {"success", true}});
}

}  // namespace morvel
