/*
 * Tests the server for the embedded web assets. A request path is mapped to a table key by the
 * serving rules, and the entry's brotli-compressed bytes are decompressed and returned with a
 * content type taken from the key's extension. FixtureTable compresses a small map of files into
 * the same EmbeddedAsset form, which the serving tests pass in explicitly. The last test uses the
 * built-in table instead and compares it against the web build folder on disk. Missing start pages
 * and damaged entries must produce no answer.
 */
#include "app/embedded_asset_table.h"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace morvel {
namespace {

// Compresses with default settings into a buffer sized to the library's worst-case bound plus
// slack. The call rewrites size to the bytes actually used, so the string is shrunk to that.
std::string brotli(const std::string& bytes) {
  std::size_t size = BrotliEncoderMaxCompressedSize(bytes.size()) + 16;
  std::string out(size, '\0');
  EXPECT_TRUE(BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW,
                                    BROTLI_MODE_GENERIC, bytes.size(),
                                    reinterpret_cast<const std::uint8_t*>(bytes.data()), &size,
                                    reinterpret_cast<std::uint8_t*>(out.data())));
  out.resize(size);
  return out;
}

// A small asset table built the way the embedder builds the real one.
class FixtureTable {
 public:
  // Fills both owning vectors completely before building the table. Later push_backs could
  // reallocate and move the strings, which would leave earlier views dangling; map iteration keeps
  // the keys sorted.
  explicit FixtureTable(const std::map<std::string, std::string>& files) {
    for (const auto& [key, content] : files) {
      keys_.push_back(key);
      stored_.push_back(brotli(content));
    }
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      table_.push_back({keys_[i], reinterpret_cast<const unsigned char*>(stored_[i].data()),
                        stored_[i].size()});
    }
  }
  // The view and its entries stay valid only while this fixture lives.
  std::span<const EmbeddedAsset> table() const { return table_; }

 private:
  std::vector<std::string> keys_;
  std::vector<std::string> stored_;
  std::vector<EmbeddedAsset> table_;
};

// Binary content containing zero bytes; the explicit length 18 keeps it from being cut at the
// first zero.
const std::string kBinary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\x00", 18);

// Covers each content type the serving cases expect, plus one key with a space and one with
// non-ASCII bytes for the percent-decoding cases.
const std::map<std::string, std::string> kFiles = {
    {"/index.html", "<!doctype html><title>start</title>"},
    {"/about.html", "<p>about</p>"},
    {"/docs/index.html", "<p>docs</p>"},
    {"/assets/index-CWoEeoIt.js", "export const app = 1;"},
    {"/assets/index-CTem877I.css", "body{margin:0}"},
    {"/assets/logo.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>"},
    {"/assets/icon.png", kBinary},
    {"/assets/engine.wasm", std::string("\0asm\x01\0\0\0", 8)},
    {"/assets/inter.woff2", "wOF2"},
    {"/data/items.json", "{\"a\":1}"},
    {"/favicon.ico", std::string("\0\0\1\0", 4)},
    {"/with space.js", "space"},
    {"/assets/\xC3\x9C" "ber.css", "umlaut"},
};

struct ServeCase {
  const char* what;
  std::string request;
  std::string key;  // expected table key that answers
  std::string content_type;
};

TEST(ServeEmbedded, AnswersByTheServingRules) {
  const FixtureTable fixture(kFiles);
  // A request that matches no key under any rule falls back to the start page as text/html. For
  // example, "/about//" loses only one slash to become "/about/", which still matches no key with
  // either suffix added. "/100%" keeps its broken escape literally, so it matches nothing either.
  const std::vector<ServeCase> cases = {
      {"root", "/", "/index.html", "text/html"},
      {"empty path", "", "/index.html", "text/html"},
      {"start page by name", "/index.html", "/index.html", "text/html"},
      {"script module", "/assets/index-CWoEeoIt.js", "/assets/index-CWoEeoIt.js",
       "text/javascript"},
      {"stylesheet", "/assets/index-CTem877I.css", "/assets/index-CTem877I.css", "text/css"},
      {"without leading slash", "assets/index-CWoEeoIt.js", "/assets/index-CWoEeoIt.js",
       "text/javascript"},
      {"query ignored", "/assets/index-CWoEeoIt.js?v=2", "/assets/index-CWoEeoIt.js",
       "text/javascript"},
      {"fragment ignored", "/about.html#team", "/about.html", "text/html"},
      {"path + .html", "/about", "/about.html", "text/html"},
      {"trailing slash then + .html", "/about/", "/about.html", "text/html"},
      {"path + /index.html", "/docs", "/docs/index.html", "text/html"},
      {"trailing slash then + /index.html", "/docs/", "/docs/index.html", "text/html"},
      {"only one trailing slash dropped", "/about//", "/index.html", "text/html"},
      {"percent escaped space", "/with%20space.js", "/with space.js", "text/javascript"},
      {"percent escaped UTF-8, lower-case hex", "/assets/%c3%9cber.css",
       "/assets/\xC3\x9C" "ber.css", "text/css"},
      {"escaped slash decodes to a slash", "/docs%2Findex.html", "/docs/index.html",
       "text/html"},
      {"broken escape kept literally", "/100%", "/index.html", "text/html"},
      {"non-hex escape kept literally", "/%zzabout", "/index.html", "text/html"},
      {"names are case-sensitive", "/ABOUT", "/index.html", "text/html"},
      {"deep link gives the start page", "/sales/checkout/42", "/index.html", "text/html"},
      {"unknown image gives the start page as html", "/missing.png", "/index.html",
       "text/html"},
      {"site icon", "/favicon.ico", "/favicon.ico", "image/x-icon"},
      {"svg", "/assets/logo.svg", "/assets/logo.svg", "image/svg+xml"},
      {"png", "/assets/icon.png", "/assets/icon.png", "image/png"},
      {"wasm", "/assets/engine.wasm", "/assets/engine.wasm", "application/wasm"},
      {"woff2", "/assets/inter.woff2", "/assets/inter.woff2", "font/woff2"},
      {"json", "/data/items.json", "/data/items.json", "application/json"},
  };
  for (const ServeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto served = serve_embedded(c.request, fixture.table());
    ASSERT_TRUE(served.has_value());
    EXPECT_EQ(served->key, c.key);
    EXPECT_EQ(served->content_type, c.content_type);
    // Compared with the uncompressed original, which proves the entry was decompressed.
    EXPECT_EQ(served->bytes, kFiles.at(c.key));
  }
}

TEST(ServeEmbedded, NothingWithoutAStartPage) {
  // Without "/index.html", exact keys still serve, but the root and the fallback have nothing to
  // answer with.
  const FixtureTable fixture(std::map<std::string, std::string>{{"/assets/a.js", "a"}});
  EXPECT_TRUE(serve_embedded("/assets/a.js", fixture.table()).has_value());
  EXPECT_FALSE(serve_embedded("/", fixture.table()).has_value());
  EXPECT_FALSE(serve_embedded("/missing", fixture.table()).has_value());
}

TEST(ServeEmbedded, DamagedEntryIsNotServed) {
  const std::string good = brotli("<p>start</p>");
  // Three damaged forms: a stream cut short, extra bytes after a complete stream, and data that is
  // not brotli at all. Each must be refused rather than served partly or padded.
  const std::string truncated = good.substr(0, good.size() / 2);
  const std::string trailing = good + "junk";
  const std::string garbage = "this is not brotli at all";
  for (const std::string* stored : {&truncated, &trailing, &garbage}) {
    const EmbeddedAsset table[] = {
        {"/index.html", reinterpret_cast<const unsigned char*>(stored->data()), stored->size()}};
    EXPECT_FALSE(serve_embedded("/", table).has_value()) << stored->size();
  }
}

TEST(ServeEmbedded, LargeEntryDecompressesWhole) {
  // Larger than the decoder's output chunk, with little redundancy.
  std::string big;
  // A linear congruential generator with a fixed seed. Only the top byte of each step is kept,
  // since the low bits of this generator repeat quickly, so the 300000 bytes compress poorly.
  std::uint32_t state = 12345;
  for (int i = 0; i < 300000; ++i) {
    state = state * 1103515245u + 12345u;
    big.push_back(static_cast<char>(state >> 24));
  }
  const FixtureTable fixture(std::map<std::string, std::string>{{"/index.html", "x"}, {"/assets/big.js", big}});
  const auto served = serve_embedded("/assets/big.js", fixture.table());
  ASSERT_TRUE(served.has_value());
  EXPECT_EQ(served->bytes.size(), big.size());
  EXPECT_EQ(served->bytes, big);
}

TEST(ContentType, ByExtension) {
  // Extension matching ignores case, as "/A.JS" shows. A dot in a folder name does not count. An
  // unknown extension, or none at all, gives application/octet-stream.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/index.html", "text/html"},
      {"/a.js", "text/javascript"},
      {"/a.mjs", "text/javascript"},
      {"/a.css", "text/css"},
      {"/A.JS", "text/javascript"},
      {"/a.webp", "image/webp"},
      {"/a.jpeg", "image/jpeg"},
      {"/a.woff", "font/woff"},
      {"/a.webmanifest", "application/manifest+json"},
      {"/noextension", "application/octet-stream"},
      {"/dir.v2/noextension", "application/octet-stream"},
      {"/a.unknownext", "application/octet-stream"},
  };
  for (const auto& [key, type] : cases) {
    EXPECT_EQ(content_type_for(key), type) << key;
  }
}

// What the shell serves for each file of the web build is that file, byte for byte, and the
// table holds exactly the build's files.
TEST(EmbeddedTable, RoundTripsTheWebBuild) {
  namespace fs = std::filesystem;
  // The build folder comes from a compile-time macro, and index.html must exist there before
  // anything else is checked.
  const fs::path root = MORVEL_WEB_DIST_DIR;
  ASSERT_TRUE(fs::is_regular_file(root / "index.html")) << root;

  std::set<std::string> on_disk;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    // The key is "/" plus the path relative to the root, with forward slashes. For example,
    // root/assets/a.js gives "/assets/a.js".
    const std::string key = "/" + fs::relative(entry.path(), root).generic_string();
    on_disk.insert(key);
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    // The one-argument serve_embedded uses the built-in table.
    const auto served = serve_embedded(key);
    ASSERT_TRUE(served.has_value()) << key;
    EXPECT_EQ(served->key, key);
    EXPECT_EQ(served->bytes.size(), content.size()) << key;
    EXPECT_TRUE(served->bytes == content) << key;
    EXPECT_EQ(served->content_type, content_type_for(key));
  }

  std::set<std::string> in_table;
  for (const EmbeddedAsset& asset : embedded_asset_table()) in_table.insert(std::string(asset.key));
  // Comparing the two sets catches both a file missing from the table and a table entry with no
  // file.
  EXPECT_EQ(in_table, on_disk);

  const auto start = serve_embedded("/");
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(start->key, "/index.html");
  EXPECT_EQ(start->content_type, "text/html");
  // The build must contain at least one script and one stylesheet, each served with its own type.
  bool has_script = false;
  bool has_stylesheet = false;
  for (const std::string& key : on_disk) {
    if (key.ends_with(".js")) {
      has_script = true;
      EXPECT_EQ(serve_embedded(key)->content_type, "text/javascript") << key;
    }
    if (key.ends_with(".css")) {
      has_stylesheet = true;
      EXPECT_EQ(serve_embedded(key)->content_type, "text/css") << key;
    }
  }
  EXPECT_TRUE(has_script);
  EXPECT_TRUE(has_stylesheet);
}

}  // namespace
}  // namespace morvel
