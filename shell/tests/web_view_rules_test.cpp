/*
 * Tests the rules the web view applies to outgoing links and downloads. A parameterized suite
 * lists URIs with whether is_external_link must accept them, and another lists suggested names
 * with the plain file name safe_download_name must return. A fixture makes a fresh temporary
 * folder for each test and removes it afterwards, so unique_download_path sees only the files that
 * test created.
 */
#include "framework/web_view_rules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace morvel::framework {
namespace {

// One URI and whether is_external_link must report it as leaving the program.
struct LinkCase {
  const char* uri;
  bool external;
};

class ExternalLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(ExternalLink, OnlyWebMailPhoneAndWhatsAppLinksLeaveTheProgram) {
  // Streaming the URI names the failing case in the test output.
  EXPECT_EQ(is_external_link(GetParam().uri), GetParam().external) << GetParam().uri;
}

// The scheme is matched case-insensitively, while a longer scheme, a leading colon, an empty
// string or a bare host without a scheme stays inside.
INSTANTIATE_TEST_SUITE_P(
    Links, ExternalLink,
    ::testing::Values(LinkCase{"https://wa.me/628123?text=Halo", true},
                      LinkCase{"http://maps.example/?q=-6.2,106.8", true},
                      LinkCase{"HTTPS://EXAMPLE.COM/", true},
                      LinkCase{"whatsapp://send?phone=628123&text=Struk", true},
                      LinkCase{"mailto:owner@example.com?subject=Struk", true},
                      LinkCase{"tel:+628123", true},
                      LinkCase{"file:///etc/passwd", false},
                      LinkCase{"javascript:alert(1)", false},
                      LinkCase{"morvel://localhost/index.html", false},
                      LinkCase{"about:blank", false},
                      LinkCase{"data:text/html,<b>x</b>", false},
                      LinkCase{"httpsx://example.com/", false},
                      LinkCase{":https://example.com", false},
                      LinkCase{"", false},
                      LinkCase{"wa.me/628123", false}));

struct NameCase {
  std::string suggested;
  std::string saved;
};

class DownloadName : public ::testing::TestWithParam<NameCase> {};

TEST_P(DownloadName, IsAPlainFileName) {
  EXPECT_EQ(safe_download_name(GetParam().suggested), GetParam().saved);
}

// Everything up to the last slash or backslash is dropped, control bytes and DEL are removed, and
// a trailing dot is stripped. A name left empty, or only dots and spaces, becomes "download.bin".
INSTANTIATE_TEST_SUITE_P(
    Names, DownloadName,
    ::testing::Values(NameCase{"laporan-2026-01.csv", "laporan-2026-01.csv"},
                      NameCase{"Struk Kasir #12.pdf", "Struk Kasir #12.pdf"},
                      NameCase{"../../.bashrc", "bashrc"},
                      NameCase{"/etc/cron.d/job", "job"},
                      NameCase{"C:\\Users\\kasir\\x.csv", "x.csv"},
                      NameCase{"a\nb\tc\x7f.txt", "abc.txt"},
                      NameCase{"..", "download.bin"},
                      NameCase{" . ", "download.bin"},
                      NameCase{"", "download.bin"},
                      NameCase{"dir/", "download.bin"},
                      NameCase{"report.csv.", "report.csv"},
                      NameCase{"produk ü.csv", "produk ü.csv"}));

TEST(DownloadName, LongNamesKeepTheirExtensionAndWholeCharacters) {
  std::string stem;
  // 150 two-byte characters plus ".pdf" give 304 bytes, above the 200-byte limit checked below, so
  // the name must be shortened.
  for (int i = 0; i < 150; ++i) stem += "ü";  // 2 bytes each
  const std::string saved = safe_download_name(stem + ".pdf");
  EXPECT_LE(saved.size(), 200u);
  EXPECT_TRUE(saved.ends_with(".pdf")) << saved;
  // The stem holds only two-byte characters, so an odd stem length means one was split; for
  // example, a 196-byte stem plus ".pdf" is 200 bytes.
  EXPECT_EQ((saved.size() - 4) % 2, 0u) << "a character was cut in half";
}

class DownloadFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces XXXXXX in place, so pattern holds the created folder's path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "morvel-dl-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  void touch(const std::string& name, const std::string& content = "old") {
    // The temporary stream is flushed and closed at the end of the statement, so the file exists
    // before the next call.
    std::ofstream(folder_ / name) << content;
  }
  std::filesystem::path folder_;
};

TEST_F(DownloadFolder, TakesTheNameWhenItIsFree) {
  EXPECT_EQ(unique_download_path(folder_, "laporan.csv"), folder_ / "laporan.csv");
}

TEST_F(DownloadFolder, NumbersTheNameUntilItIsFree) {
  touch("laporan.csv");
  EXPECT_EQ(unique_download_path(folder_, "laporan.csv"), folder_ / "laporan (1).csv");
  touch("laporan (1).csv");
  touch("laporan (2).csv");
  // Numbering counts up to the first free name: with (1) and (2) taken, the result is (3).
  EXPECT_EQ(unique_download_path(folder_, "laporan.csv"), folder_ / "laporan (3).csv");
}

TEST_F(DownloadFolder, NumbersNamesWithoutExtensionAndHiddenLookingNames) {
  touch("README");
  EXPECT_EQ(unique_download_path(folder_, "README"), folder_ / "README (1)");
  touch("archive.tar.gz");
  // The number goes before the last extension only, so ".tar" stays part of the stem.
  EXPECT_EQ(unique_download_path(folder_, "archive.tar.gz"), folder_ / "archive.tar (1).gz");
}

TEST_F(DownloadFolder, ADanglingLinkStillHoldsItsName) {
  // The link's target does not exist, yet the name still counts as taken.
  std::filesystem::create_symlink(folder_ / "missing-target", folder_ / "x.pdf");
  EXPECT_EQ(unique_download_path(folder_, "x.pdf"), folder_ / "x (1).pdf");
}

TEST(UserDownloadFolder, IsAnAbsolutePath) {
  EXPECT_TRUE(user_download_folder().is_absolute()) << user_download_folder();
}

}  // namespace
}  // namespace morvel::framework
