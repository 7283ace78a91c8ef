// Owning handles for GLib and WebKit objects, so that every reference taken is dropped on
// every path. Framework-internal: only the framework layer includes GLib headers.
#pragma once

#include <glib-object.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <utility>

namespace morvel::framework {

// How a reference-counted type is referenced and released; GObject by default.
template <typename T>
struct RefTraits {
  static void ref(T* object) { g_object_ref(object); }
  static void unref(T* object) { g_object_unref(object); }
};

template <>
struct RefTraits<WebKitScriptMessageReply> {
  static void ref(WebKitScriptMessageReply* reply) { webkit_script_message_reply_ref(reply); }
  static void unref(WebKitScriptMessageReply* reply) { webkit_script_message_reply_unref(reply); }
};

// A counted reference: copying takes another reference, destruction drops it.
template <typename T>
class GRef {
 public:
  GRef() = default;
  // Takes over a reference the caller already owns ("transfer full").
  static GRef adopt(T* object) {
    GRef handle;
    handle.object_ = object;
    return handle;
  }
  // Takes a new reference on a borrowed object ("transfer none").
  static GRef retain(T* object) {
    if (object != nullptr) RefTraits<T>::ref(object);
    return adopt(object);
  }

  GRef(const GRef& other) : object_(other.object_) {
    if (object_ != nullptr) RefTraits<T>::ref(object_);
  }
  GRef(GRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  GRef& operator=(GRef other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~GRef() { reset(); }

  void reset() {
    if (T* object = std::exchange(object_, nullptr)) RefTraits<T>::unref(object);
  }
  T* get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

struct GFreeDeleter {
  void operator()(void* memory) const { g_free(memory); }
};
// A string that GLib allocated.
using GCharPtr = std::unique_ptr<char, GFreeDeleter>;

struct GErrorDeleter {
  void operator()(GError* error) const { g_error_free(error); }
};
using GErrorPtr = std::unique_ptr<GError, GErrorDeleter>;

}  // namespace morvel::framework
