/*
 * Serves the embedded files under the custom scheme. register_asset_scheme gives WebKit a heap
 * SchemeData holding the asset table, together with a destroy function that deletes it. WebKit
 * then calls serve_request for each request. serve_request checks the URI against the origin and
 * resolves the path through serve_embedded. It answers with a not-found error or with a 200
 * response whose body streams from the decompressed bytes.
 */
#include "framework/asset_scheme.h"

#include <cstdio>
#include <string>
#include <utility>

#include "framework/g_ref.h"

namespace morvel::framework {
namespace {

// Only a span is held, so the asset storage itself must outlive the context.
struct SchemeData {
  std::span<const EmbeddedAsset> assets;
};

// Every failure is reported as G_IO_ERROR_NOT_FOUND, whatever its cause.
void fail(WebKitURISchemeRequest* request, const std::string& message) {
  GErrorPtr error(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, message.c_str()));
  webkit_uri_scheme_request_finish_error(request, error.get());
}

void serve_request(WebKitURISchemeRequest* request, gpointer user_data) {
  const auto* data = static_cast<const SchemeData*>(user_data);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  if (uri == nullptr || !is_asset_url(uri)) {
    fail(request, std::string("not an address of this program: ") + (uri ? uri : ""));
    return;
  }
  const char* path = webkit_uri_scheme_request_get_path(request);
  std::optional<ServedFile> served = serve_embedded(path ? path : "", data->assets);
  if (!served) {
    std::fprintf(stderr, "[Assets] cannot serve %s\n", uri);
    fail(request, std::string("cannot serve ") + uri);
    return;
  }

  // The bytes move into a heap string that the GBytes deletes when its last reference drops, so
  // the body is never copied.
  auto* body = new std::string(std::move(served->bytes));
  const auto length = static_cast<gint64>(body->size());
  GBytes* bytes = g_bytes_new_with_free_func(
      body->data(), body->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, body);
  GRef<GInputStream> stream = GRef<GInputStream>::adopt(g_memory_input_stream_new_from_bytes(bytes));
  // The stream holds its own reference to the bytes, so dropping this one does not free the body.
  g_bytes_unref(bytes);

  GRef<WebKitURISchemeResponse> response =
      GRef<WebKitURISchemeResponse>::adopt(webkit_uri_scheme_response_new(stream.get(), length));
  webkit_uri_scheme_response_set_status(response.get(), 200, "OK");
  webkit_uri_scheme_response_set_content_type(response.get(), served->content_type.c_str());
  // The header as well: without it `fetch` on the page sees no content type.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", served->content_type.c_str());
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

std::string asset_url(std::string_view page) {
  while (!page.empty() && page.front() == '/') page.remove_prefix(1);
  return std::string(kAssetOrigin) + "/" + std::string(page);
}

bool is_asset_url(std::string_view url) {
  if (!url.starts_with(kAssetOrigin)) return false;
  const std::string_view rest = url.substr(kAssetOrigin.size());
  return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

void register_asset_scheme(WebKitWebContext* context, std::span<const EmbeddedAsset> assets) {
  // WebKit passes the SchemeData to serve_request and calls the lambda to delete it when it
  // releases the registration.
  webkit_web_context_register_uri_scheme(
      context, kAssetScheme, serve_request, new SchemeData{assets},
      [](gpointer p) { delete static_cast<SchemeData*>(p); });
  webkit_security_manager_register_uri_scheme_as_secure(
      webkit_web_context_get_security_manager(context), kAssetScheme);
}

}  // namespace morvel::framework
