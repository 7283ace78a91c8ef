// The table of embedded web files and the rules by which the page's requests for its own
// files are answered. The application supplies the table (app/embedded_asset_table.h); the
// window's scheme handler and the dev host serve it. Free of GTK and WebKit.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace morvel {

// One file of React/dist: key "/" + its path, bytes Brotli-compressed.
struct EmbeddedAsset {
  std::string_view key;
  const unsigned char* data;
  std::size_t size;
};

struct ServedFile {
  std::string key;           // the table key that answered, e.g. "/index.html"
  std::string bytes;         // decompressed
  std::string content_type;  // from the extension
};

// The content type of a table key, from its extension (case-insensitive): "text/html",
// "text/javascript", "text/css", the usual web types, else "application/octet-stream".
std::string_view content_type_for(std::string_view key);

// Answers a request path by the serving rules: one trailing "/" dropped, percent escapes
// decoded, empty means the start page; then the path, path + ".html", path + "/index.html",
// and finally the start page. A query or fragment is ignored. Nothing only when the table
// has no start page or an entry cannot be decompressed.
std::optional<ServedFile> serve_embedded(std::string_view request_path,
                                         std::span<const EmbeddedAsset> table);

}  // namespace morvel
