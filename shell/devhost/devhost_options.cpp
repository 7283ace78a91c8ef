/*
 * Turns the dev host's argument list into a port and a token, taking each flag as "--flag value"
 * or "--flag=value", with a later repeat overriding an earlier one, and fails with a message on
 * the first unknown argument, missing value, bad port or empty token.
 */
#include "devhost_options.h"

#include <charconv>

namespace morvel::devhost {

std::optional<DevhostOptions> parse_options(const std::vector<std::string>& args, std::string* error) {
  DevhostOptions options;
  bool have_port = false;
  bool have_token = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i];
    std::optional<std::string> value;
    // "--port=8080" splits into flag "--port" and value "8080"; any other argument keeps its whole
    // text as the flag.
    if (const std::size_t equals = flag.find('='); flag.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = flag.substr(equals + 1);
      flag.resize(equals);
    }
    if (flag != "--port" && flag != "--token") {
      *error = "unknown argument " + args[i];
      return std::nullopt;
    }
    if (!value) {
      if (i + 1 >= args.size()) {
        *error = flag + " needs a value";
        return std::nullopt;
      }
      // The next argument is taken as the value even when it starts with "--".
      value = args[++i];
    }
    if (flag == "--port") {
      unsigned port = 0;
      const auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), port);
      // from_chars rejects signs and non-digits and reports overflow; the end check rejects
      // trailing text such as "80x".
      if (ec != std::errc() || end != value->data() + value->size() || value->empty() || port > 65535) {
        *error = "--port must be a number from 0 to 65535, not " + *value;
        return std::nullopt;
      }
      options.port = static_cast<std::uint16_t>(port);
      have_port = true;
    } else {
      if (value->empty()) {
        *error = "--token must not be empty";
        return std::nullopt;
      }
      options.token = *value;
      have_token = true;
    }
  }
  if (!have_port || !have_token) {
    *error = have_port ? "--token is required" : "--port is required";
    return std::nullopt;
  }
  return options;
}

}  // namespace morvel::devhost
