// An X display for tests that need a real GTK window or web view. With DISPLAY set, that
// display is used; otherwise a private Xvfb is started (its number chosen by Xvfb itself
// through -displayfd, so parallel tests never race for one) and stopped at exit.
#pragma once

#include <string>

namespace morvel::test {

// Makes sure DISPLAY names a working display; returns false (with `why`) when none can be had.
bool ensure_display(std::string& why);

}  // namespace morvel::test
