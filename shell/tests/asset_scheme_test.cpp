/*
 * Checks is_asset_url against addresses of the own origin and against look-alikes, and checks that
 * asset_url builds addresses that is_asset_url accepts.
 */
#include "framework/asset_scheme.h"

#include <gtest/gtest.h>

#include <string>

namespace morvel::framework {
namespace {

// Only documents of our own origin may use the command channel.
TEST(AssetScheme, OwnOriginOnly) {
  struct Case {
    std::string url;
    bool own;
  };
  // The false cases imitate the origin: a longer host with the same prefix, an explicit port,
  // another scheme, and the origin text placed inside another address's path.
  const Case cases[] = {
      {"morvel://localhost/index.html", true},
      {"morvel://localhost/", true},
      {"morvel://localhost", true},
      {"morvel://localhost?x=1", true},
      {"morvel://localhost/assets/a.js#top", true},
      {"morvel://localhost.example.com/index.html", false},
      {"morvel://localhost:8080/index.html", false},
      {"morvel://localhostx/", false},
      {"morvel://other/index.html", false},
      {"http://localhost/index.html", false},
      {"https://example.com/morvel://localhost/", false},
      {"about:blank", false},
      {"", false},
  };
  // Streaming the URL names the failing case in the test output.
  for (const Case& c : cases) EXPECT_EQ(is_asset_url(c.url), c.own) << c.url;
}

TEST(AssetScheme, StartPageAddress) {
  EXPECT_EQ(asset_url("index.html"), "morvel://localhost/index.html");
  // A leading slash is not doubled, and an empty path yields the root address.
  EXPECT_EQ(asset_url("/index.html"), "morvel://localhost/index.html");
  EXPECT_EQ(asset_url(""), "morvel://localhost/");
  EXPECT_TRUE(is_asset_url(asset_url("index.html")));
}

}  // namespace
}  // namespace morvel::framework
