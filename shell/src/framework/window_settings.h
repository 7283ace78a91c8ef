// How the framework opens one window and its web view. The application fills one entry per
// window (app/generated_context.h); the framework only reads them. Free of GTK and WebKit.
#pragma once

#include <string>

namespace morvel {

struct WindowSettings {
  std::string label;       // "main"
  std::string title;       // the window's title bar text
  std::string start_page;  // a path of the embedded files
  int width = 0;           // inner size, logical pixels
  int height = 0;
  int min_width = 0;  // the window cannot be made smaller than this
  int min_height = 0;
  bool create_at_start = true;
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  bool decorations = true;
  bool shadow = true;
  bool visible = true;
  bool focused = true;
  bool centered = false;
  bool fullscreen = false;
  bool maximized = false;
  bool transparent = false;
  bool always_on_top = false;
  bool always_on_bottom = false;
  bool visible_on_all_workspaces = false;
  bool skip_taskbar = false;
  bool content_protected = false;
  // Web view.
  bool incognito = false;               // false: the profile persists between runs
  bool zoom_hotkeys = false;            // no zoom shortcut keys
  bool javascript_disabled = false;
  bool drag_drop_interception = true;   // files dropped on the window never reach the page
  bool secure_local_scheme = false;     // no "https"-style local origin of the framework's own
};

}  // namespace morvel
