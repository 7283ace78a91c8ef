// The page-to-host command channel of one web view: the internal invoke function at document
// start, and WebKit's script-message-with-reply handler that turns each message into a
// CommandCall for the command handler and carries its answer back to the page.
#pragma once

#include <webkit2/webkit2.h>

#include <memory>

#include "framework/command_call.h"
#include "framework/g_ref.h"

namespace morvel::framework {

class ReplyRegistry;

class CommandChannel {
 public:
  // Installs the user script and the message handler on `manager`.
  CommandChannel(WebKitUserContentManager* manager, CommandHandler handler);
  CommandChannel(const CommandChannel&) = delete;
  CommandChannel& operator=(const CommandChannel&) = delete;
  ~CommandChannel();

  // The view whose page may call commands; calls are refused while it shows another origin.
  void attach(WebKitWebView* view);
  // Drops every unanswered call (the window is closing); later answers are discarded.
  void close();

 private:
  static gboolean on_message(WebKitUserContentManager* manager, JSCValue* value,
                             WebKitScriptMessageReply* reply, gpointer self);
  void handle(JSCValue* value, WebKitScriptMessageReply* reply);

  GRef<WebKitUserContentManager> manager_;
  WebKitWebView* view_ = nullptr;  // weak: cleared by GObject when the view is finalized
  CommandHandler handler_;
  std::shared_ptr<ReplyRegistry> registry_;
  gulong signal_ = 0;
};

}  // namespace morvel::framework
