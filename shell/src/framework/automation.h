// Lets WebKitWebDriver drive the shell's own window (whole-program tests only; off unless the
// shell is started with --automation).
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

namespace morvel::framework {

struct AutomationInfo {
  std::string name;     // reported to the driver as the browser name
  std::string version;  // "major.minor.micro"
};

// Allows automation on `context`. Every session the driver starts gets the view that
// `main_view` answers (created with is-controlled-by-automation) as its browsing context.
void allow_automation(WebKitWebContext* context, AutomationInfo info,
                      std::function<WebKitWebView*()> main_view);

}  // namespace morvel::framework
