/*
 * Resolves a request path to an embedded, Brotli-compressed file and decompresses it.
 * serve_embedded drops the query, fragment and a trailing slash, then percent-decodes the path and
 * normalises it to a key with one leading slash. It tries the key, the key plus ".html", and the
 * key plus "/index.html". If none exists it falls back to the start page. The entry found is
 * decompressed in 64 KiB chunks and paired with a content type taken from its key's extension.
 */
#include "framework/embedded_assets.h"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace morvel {
namespace {

// Served for any path that matches no entry.
constexpr std::string_view kStartPage = "/index.html";

// -1 marks a character that is not a hex digit.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%XX" becomes its byte; a "%" not followed by two hex digits stays as it is.
std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A "%" in one of the last two positions is kept as is, so "a%4" stays "a%4", while "%41"
    // decodes to 4*16+1 = 65.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hex_value(text[i + 1]);
      const int low = hex_value(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

// Linear search; with duplicate keys the first entry wins.
const EmbeddedAsset* find_asset(std::span<const EmbeddedAsset> table, std::string_view key) {
  const auto found = std::find_if(table.begin(), table.end(),
                                  [key](const EmbeddedAsset& asset) { return asset.key == key; });
  return found == table.end() ? nullptr : &*found;
}

std::optional<std::string> decompress(const EmbeddedAsset& asset) {
  BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (state == nullptr) return std::nullopt;
  std::string out;
  std::array<std::uint8_t, 64 * 1024> chunk{};
  std::size_t available_in = asset.size;
  const std::uint8_t* next_in = asset.data;
  BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
  // Each pass fills at most one chunk and appends the chunk.size() - available_out bytes written.
  // The loop repeats while the decoder reports that it needs more output.
  while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
    std::size_t available_out = chunk.size();
    std::uint8_t* next_out = chunk.data();
    result = BrotliDecoderDecompressStream(state, &available_in, &next_in, &available_out,
                                           &next_out, nullptr);
    out.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - available_out);
  }
  BrotliDecoderDestroyInstance(state);
  // Anything but a complete stream with no bytes left over is a damaged entry.
  if (result != BROTLI_DECODER_RESULT_SUCCESS || available_in != 0) return std::nullopt;
  return out;
}

}  // namespace

std::string_view content_type_for(std::string_view key) {
  struct Type {
    std::string_view extension;
    std::string_view mime;
  };
  // The three types the page needs first, then what else a web build may emit.
  static constexpr Type kTypes[] = {
      {".html", "text/html"},
      {".js", "text/javascript"},
      {".css", "text/css"},
      {".mjs", "text/javascript"},
      {".json", "application/json"},
      {".map", "application/json"},
      {".webmanifest", "application/manifest+json"},
      {".wasm", "application/wasm"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},
      {".webp", "image/webp"},
      {".avif", "image/avif"},
      {".ico", "image/x-icon"},
      {".woff2", "font/woff2"},
      {".woff", "font/woff"},
      {".ttf", "font/ttf"},
      {".otf", "font/otf"},
      {".txt", "text/plain"},
      {".xml", "application/xml"},
      {".mp3", "audio/mpeg"},
      {".wav", "audio/wav"},
      {".ogg", "audio/ogg"},
      {".mp4", "video/mp4"},
      {".webm", "video/webm"},
  };
  const std::size_t slash = key.rfind('/');
  const std::size_t dot = key.rfind('.');
  // The dot must follow the last slash, so "/a.b/file" has no extension and gets
  // application/octet-stream.
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
    const std::string_view extension = key.substr(dot);
    for (const Type& type : kTypes) {
      // Only the key side is lowercased and the table is lowercase, so ".PNG" matches ".png".
      // Lengths must also be equal, so ".js" never matches ".json".
      if (std::equal(extension.begin(), extension.end(), type.extension.begin(),
                     type.extension.end(), [](char a, char b) {
                       return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
                     })) {
        return type.mime;
      }
    }
  }
  return "application/octet-stream";
}

std::optional<ServedFile> serve_embedded(std::string_view request_path,
                                         std::span<const EmbeddedAsset> table) {
  // A query or fragment is never part of a file name.
  if (const std::size_t cut = request_path.find_first_of("?#"); cut != std::string_view::npos) {
    request_path = request_path.substr(0, cut);
  }
  // "/docs/" becomes "/docs", which then tries "/docs", "/docs.html" and "/docs/index.html".
  if (!request_path.empty() && request_path.back() == '/') request_path.remove_suffix(1);
  std::string path = percent_decode(request_path);
  while (!path.empty() && path.front() == '/') path.erase(0, 1);
  // A bare "/" or empty request resolves to the start page's name.
  if (path.empty()) path = "index.html";
  const std::string key = "/" + path;

  const EmbeddedAsset* asset = nullptr;
  for (const std::string& candidate : {key, key + ".html", key + "/index.html"}) {
    if ((asset = find_asset(table, candidate)) != nullptr) break;
  }
  // Unknown paths get the start page, and its key then sets the content type to text/html.
  if (asset == nullptr) asset = find_asset(table, kStartPage);
  // Null only when the table has no start page either, or is empty.
  if (asset == nullptr) return std::nullopt;

  std::optional<std::string> bytes = decompress(*asset);
  if (!bytes) return std::nullopt;
  // The key and content type come from the entry served, not from the path requested.
  return ServedFile{std::string(asset->key), std::move(*bytes),
                    std::string(content_type_for(asset->key))};
}

}  // namespace morvel
