/*
 * Turns on WebDriver automation for a web context. allow_automation stores the product info and
 * the view callback in one heap AutomationData. That data is tied to the automation-started
 * handler and is deleted when the handler is disconnected. Each started session receives the name
 * and version, plus a create-web-view handler that returns the view the callback gives.
 */
#include "framework/automation.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace morvel::framework {
namespace {

struct AutomationData {
  AutomationInfo info;
  std::function<WebKitWebView*()> main_view;
};

WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer user_data) {
  auto* data = static_cast<AutomationData*>(user_data);
  // Null when no callback was given or when the callback has no view yet.
  return data->main_view ? data->main_view() : nullptr;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                           gpointer user_data) {
  auto* data = static_cast<AutomationData*>(user_data);
  // Fields sscanf cannot match stay 0, so "2.5" gives 2.5.0 and a non-numeric text gives 0.0.0.
  unsigned major = 0, minor = 0, micro = 0;
  std::sscanf(data->info.version.c_str(), "%u.%u.%u", &major, &minor, &micro);
  WebKitApplicationInfo* app = webkit_application_info_new();
  webkit_application_info_set_name(app, data->info.name.c_str());
  webkit_application_info_set_version(app, static_cast<guint64>(major),
                                      static_cast<guint64>(minor), static_cast<guint64>(micro));
  webkit_automation_session_set_application_info(session, app);
  webkit_application_info_unref(app);
  // The session handler receives the same data pointer; ownership stays with the context's signal
  // connection.
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), user_data);
  std::fprintf(stderr, "[Shell] automation session %s started\n",
               webkit_automation_session_get_id(session));
}

}  // namespace

void allow_automation(WebKitWebContext* context, AutomationInfo info,
                      std::function<WebKitWebView*()> main_view) {
  webkit_web_context_set_automation_allowed(context, TRUE);
  auto* data = new AutomationData{std::move(info), std::move(main_view)};
  g_signal_connect_data(
      context, "automation-started", G_CALLBACK(on_automation_started), data,
      [](gpointer p, GClosure*) { delete static_cast<AutomationData*>(p); },
      G_CONNECT_DEFAULT);
}

}  // namespace morvel::framework
