#include "framework/main_thread.h"

#include <glib.h>

#include <utility>

namespace morvel::framework {
namespace {

gboolean run_once(gpointer data) {
  (*static_cast<std::function<void()>*>(data))();
  return G_SOURCE_REMOVE;
}

void destroy_work(gpointer data) { delete static_cast<std::function<void()>*>(data); }

}  // namespace

void run_on_main_thread(std::function<void()> work) {
  GMainContext* context = g_main_context_default();
  if (g_main_context_is_owner(context)) {
    work();
    return;
  }
  // Not g_main_context_invoke: from a worker, once the loop has stopped it would acquire the
  // context and run WebKit calls on the worker itself. An idle source only ever runs inside
  // the loop, on its thread.
  GSource* source = g_idle_source_new();
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(source, run_once, new std::function<void()>(std::move(work)),
                        destroy_work);
  g_source_attach(source, context);
  g_source_unref(source);
}

}  // namespace morvel::framework
