#include "framework/command_channel.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <unordered_map>
#include <utility>

#include "framework/asset_scheme.h"
#include "framework/g_ref.h"
#include "framework/internal_invoke_script.h"
#include "framework/main_thread.h"

namespace morvel::framework {

constexpr const char* kHandlerName = "morvel";

namespace {

// A rejection goes back as the value {error: text}, which the internal invoke function turns
// into an Error with that message. WebKit's own error reply takes a C string, which would
// end the text at its first NUL (a name holding one is part of "Command ... not found").
void return_rejection(WebKitScriptMessageReply* reply, JSCContext* js, const std::string& text) {
  GBytes* bytes = g_bytes_new(text.data(), text.size());
  GRef<JSCValue> error = GRef<JSCValue>::adopt(jsc_value_new_string_from_bytes(js, bytes));
  g_bytes_unref(bytes);
  GRef<JSCValue> value = GRef<JSCValue>::adopt(jsc_value_new_object(js, nullptr, nullptr));
  jsc_value_object_set_property(value.get(), "error", error.get());
  webkit_script_message_reply_return_value(reply, value.get());
}

}  // namespace

// The calls waiting for an answer. Touched only on the main thread; answers from other
// threads reach it through run_on_main_thread. Each entry keeps a reference on WebKit's
// reply object until the answer is returned.
class ReplyRegistry {
 public:
  std::uint64_t add(WebKitScriptMessageReply* reply, JSCContext* js) {
    const std::uint64_t id = ++last_id_;
    pending_.emplace(id, Pending{GRef<WebKitScriptMessageReply>::retain(reply),
                                 GRef<JSCContext>::retain(js)});
    return id;
  }

  void complete(std::uint64_t id, CommandReply answer) {
    const auto found = pending_.find(id);
    if (found == pending_.end()) return;  // closed, or answered already
    Pending pending = std::move(found->second);
    pending_.erase(found);
    if (answer.ok) {
      // The bytes wrap the answer itself (moved, not copied): WebKit reads the text once,
      // into the string value it hands the page.
      auto* text = new std::string(std::move(answer.text));
      GBytes* bytes = g_bytes_new_with_free_func(
          text->data(), text->size(), [](gpointer owned) { delete static_cast<std::string*>(owned); },
          text);
      GRef<JSCValue> value =
          GRef<JSCValue>::adopt(jsc_value_new_string_from_bytes(pending.js.get(), bytes));
      g_bytes_unref(bytes);
      webkit_script_message_reply_return_value(pending.reply.get(), value.get());
    } else {
      return_rejection(pending.reply.get(), pending.js.get(), answer.text);
    }
  }

  void close() { pending_.clear(); }

 private:
  struct Pending {
    GRef<WebKitScriptMessageReply> reply;
    GRef<JSCContext> js;
  };
  std::unordered_map<std::uint64_t, Pending> pending_;
  std::uint64_t last_id_ = 0;
};

namespace {

// Shared by every copy of one call's ReplySink. The first answer wins; a call whose every
// sink is dropped unanswered is rejected, so the page's promise never waits forever.
class ReplyTicket {
 public:
  ReplyTicket(std::shared_ptr<ReplyRegistry> registry, std::uint64_t id, std::string name)
      : registry_(std::move(registry)), id_(id), name_(std::move(name)) {}
  ReplyTicket(const ReplyTicket&) = delete;
  ReplyTicket& operator=(const ReplyTicket&) = delete;
  ~ReplyTicket() {
    answer(CommandReply::reject("Command " + name_ + " ended without an answer"));
  }

  void answer(CommandReply reply) {
    if (answered_.exchange(true)) return;
    run_on_main_thread([registry = registry_, id = id_, reply = std::move(reply)]() mutable {
      registry->complete(id, std::move(reply));
    });
  }

 private:
  std::shared_ptr<ReplyRegistry> registry_;
  std::uint64_t id_;
  std::string name_;
  std::atomic<bool> answered_{false};
};

// The whole text, NULs included (a C string would end at the first one).
std::string string_property(JSCValue* object, const char* name, bool& present) {
  GRef<JSCValue> value = GRef<JSCValue>::adopt(jsc_value_object_get_property(object, name));
  present = value && jsc_value_is_string(value.get());
  if (!present) return {};
  GBytes* bytes = jsc_value_to_string_as_bytes(value.get());
  if (bytes == nullptr) return {};
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  std::string text(data != nullptr ? data : "", data != nullptr ? size : 0);
  g_bytes_unref(bytes);
  return text;
}

bool boolean_property(JSCValue* object, const char* name) {
  GRef<JSCValue> value = GRef<JSCValue>::adopt(jsc_value_object_get_property(object, name));
  return value && jsc_value_is_boolean(value.get()) && jsc_value_to_boolean(value.get());
}

}  // namespace

CommandChannel::CommandChannel(WebKitUserContentManager* manager, CommandHandler handler)
    : manager_(GRef<WebKitUserContentManager>::retain(manager)), handler_(std::move(handler)),
      registry_(std::make_shared<ReplyRegistry>()) {
  const std::string source(INTERNAL_INVOKE_SCRIPT);
  // Only documents of our own origin get the invoke function.
  const gchar* const allow_list[] = {"morvel://localhost/*", nullptr};
  WebKitUserScript* script = webkit_user_script_new(
      source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr);
  webkit_user_content_manager_add_script(manager_.get(), script);
  webkit_user_script_unref(script);

  signal_ = g_signal_connect(manager_.get(), "script-message-with-reply-received::morvel",
                             G_CALLBACK(on_message), this);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager_.get(),
                                                                         kHandlerName, nullptr);
}

CommandChannel::~CommandChannel() {
  close();
  if (signal_ != 0) g_signal_handler_disconnect(manager_.get(), signal_);
  webkit_user_content_manager_unregister_script_message_handler(manager_.get(), kHandlerName);
  attach(nullptr);
}

void CommandChannel::attach(WebKitWebView* view) {
  if (view_ != nullptr) {
    g_object_remove_weak_pointer(G_OBJECT(view_), reinterpret_cast<gpointer*>(&view_));
  }
  view_ = view;
  if (view_ != nullptr) {
    g_object_add_weak_pointer(G_OBJECT(view_), reinterpret_cast<gpointer*>(&view_));
  }
}

void CommandChannel::close() { registry_->close(); }

gboolean CommandChannel::on_message(WebKitUserContentManager*, JSCValue* value,
                                    WebKitScriptMessageReply* reply, gpointer self) {
  static_cast<CommandChannel*>(self)->handle(value, reply);
  return TRUE;  // answered here, now or later
}

void CommandChannel::handle(JSCValue* value, WebKitScriptMessageReply* reply) {
  bool has_name = false;
  CommandCall call;
  if (value != nullptr && jsc_value_is_object(value)) {
    call.name = string_property(value, "cmd", has_name);
  }
  if (!has_name) {
    webkit_script_message_reply_return_error_message(reply, "invalid IPC message");
    return;
  }
  // Only the page of our own origin may call the shell.
  const char* uri = view_ != nullptr ? webkit_web_view_get_uri(view_) : nullptr;
  if (uri == nullptr || !is_asset_url(uri)) {
    return_rejection(reply, jsc_value_get_context(value), "Command " + call.name + " not allowed by ACL");
    return;
  }

  call.bytes_payload = boolean_property(value, "bytes");
  if (!call.bytes_payload) {
    bool has_args = false;
    const std::string args = string_property(value, "args", has_args);
    nlohmann::json parsed = nlohmann::json::parse(args, nullptr, false);
    if (has_args && parsed.is_object()) {
      call.args = std::move(parsed);
    } else {
      call.bytes_payload = true;  // not an argument object: treated like raw bytes
      call.args = nlohmann::json::object();
    }
  }

  const std::uint64_t id = registry_->add(reply, jsc_value_get_context(value));
  auto ticket = std::make_shared<ReplyTicket>(registry_, id, call.name);
  call.reply = [ticket](CommandReply answer) { ticket->answer(std::move(answer)); };
  const std::string name = call.name;

  bool handled = false;
  try {
    handled = handler_ && handler_(std::move(call));
  } catch (const std::exception& error) {
    ticket->answer(CommandReply::reject("Command " + name + " failed: " + error.what()));
    return;
  } catch (...) {
    ticket->answer(CommandReply::reject("Command " + name + " failed"));
    return;
  }
  if (!handled) ticket->answer(CommandReply::reject("Command " + name + " not found"));
}

}  // namespace morvel::framework
