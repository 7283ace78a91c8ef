// native_print's answers, log line and Bluetooth release, on a recording spooler.
#include "commands/print_native.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/fake_spool_job.h"
#include "support/png_fixture.h"

namespace morvel {
namespace {

// Everything one native_print_in call leaves behind: the JSON answer, the text written to the log
// stream, how often the Bluetooth release hook ran, and what the fake spool job recorded.
struct PrintRun {
  std::string answer;
  std::string log;
  int bluetooth_releases = 0;
  test::SpoolLog spool;
};

// Runs native_print_in once with every hook pointed into a fresh PrintRun. fail_step is handed to
// each fake job so that the named spooler step fails; an empty fail_step lets every step succeed.
PrintRun run(const std::string& payload, const std::string& fail_step = "") {
  PrintRun result;
  std::ostringstream log;
  NativePrintEnvironment environment;
  // The lambda captures result by reference, so every job it makes records into result.spool. Both
  // result and the log stream stay alive until native_print_in has returned.
  environment.make_job = [&] { return std::make_unique<test::FakeSpoolJob>(result.spool, fail_step); };
  environment.release_bluetooth = [&] { ++result.bluetooth_releases; };
  environment.log = &log;
  result.answer = native_print_in(payload, environment);
  result.log = log.str();
  return result;
}

// Standard base64 with '=' padding, used to turn binary PNG bytes into payload text. Each pass
// packs up to three bytes into a 24-bit chunk and emits four six-bit symbols. For example, 7 bytes
// run passes at 0, 3 and 6; the last pass holds one byte, so it ends in two '=' and the output has
// 12 characters.
std::string base64_of(const std::vector<std::uint8_t>& bytes) {
  const char* symbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t chunk = static_cast<std::uint32_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) chunk |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) chunk |= bytes[i + 2];
    out += symbols[(chunk >> 18) & 63];
    out += symbols[(chunk >> 12) & 63];
    // A third or fourth symbol becomes '=' when the byte it would carry lies past the end.
    out += i + 1 < bytes.size() ? symbols[(chunk >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? symbols[chunk & 63] : '=';
  }
  return out;
}

// Answers are JSON objects with their keys in alphabetical order, and they come in two shapes.
// Refusals of the printer name, the base64 text or the JSON itself carry only error and success.
// Results found after decoding also carry bytesLen, interface, mode, payloadType and printer; mode
// is raw, png-decode or png-raster-raw.
TEST(NativePrint, AnswersEveryOutcomeWithItsKeys) {
  // A 1x1 opaque RGBA PNG. bytesLen reports the decoded PNG's size, while rasterBytesLen 14 counts
  // what is spooled: 5 + 8 + one byte for the single row. This is consistent with 5 + 8 + 40 * 72
  // for the 576-wide image below.
  std::string png = base64_of(test::encode_png(test::solid_image(1, 1, {0, 0, 0, 255}), test::PngKind::rgba8));
  std::size_t png_size = test::encode_png(test::solid_image(1, 1, {0, 0, 0, 255}), test::PngKind::rgba8).size();
  std::string not_png = base64_of({0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A});  // shorter than the signature
  // The text every failing fake step appends to the spooler error message.
  std::string spool_error = " (CUPS error 1030: The printer or class does not exist.)";
  struct Case {
    std::string payload;
    std::string fail_step;
    std::string answer;
  };
  // A present printer field wins over address even when it is empty or padded, and it is echoed
  // untrimmed. Tab, newline, no-break and ideographic spaces count as blank only for the
  // no-printer check. The write#1 PNG case fails at offset 0 of 14, so the raster is spooled in
  // place of the PNG. The seven bytes that are too short to be a PNG go out raw.
  const Case cases[] = {
      {R"({"type":"raw","data":"Hi\n","printer":"POS-80"})", "",
       R"({"bytesLen":3,"interface":"","message":"Print job sent","mode":"raw","payloadType":"raw","printer":"POS-80","success":true})"},
      {R"({"type":"base64","data":"G3AAGRk=","interface":"usb","address":"Q"})", "",
       R"({"bytesLen":5,"interface":"usb","message":"Print job sent","mode":"raw","payloadType":"base64","printer":"Q","success":true})"},
      {R"({"type":"raw","data":"x","printer":"  POS-80  ","address":"other"})", "",
       R"({"bytesLen":1,"interface":"","message":"Print job sent","mode":"raw","payloadType":"raw","printer":"  POS-80  ","success":true})"},
      {R"({"type":"raw","data":"","printer":"POS-80"})", "",
       R"({"bytesLen":0,"error":"Print data is empty","interface":"","mode":"raw","payloadType":"raw","printer":"POS-80","success":false})"},
      {R"({"type":"raw","data":"x","printer":"POS-80"})", "open",
       R"({"bytesLen":1,"error":"OpenPrinter failed for 'POS-80')" + spool_error +
           R"(","interface":"","mode":"raw","payloadType":"raw","printer":"POS-80","success":false})"},
      {R"({"type":"base64","data":")" + png + R"(","printer":"P","interface":"bluetooth"})", "",
       R"({"bytesLen":)" + std::to_string(png_size) +
           R"(,"interface":"bluetooth","message":"PNG raster print job sent","mode":"png-raster-raw","payloadType":"base64","printer":"P","rasterBytesLen":14,"success":true})"},
      {R"({"type":"base64","data":")" + png + R"(","printer":"P"})", "write#1",
       R"({"bytesLen":)" + std::to_string(png_size) + R"(,"error":"WritePrinter failed at offset 0/14)" + spool_error +
           R"(","interface":"","mode":"png-raster-raw","payloadType":"base64","printer":"P","rasterBytesLen":14,"success":false})"},
      {R"({"type":"base64","data":"iVBORw0KGgoAAAAA","printer":"P"})", "",
       R"({"bytesLen":12,"error":"Failed to decode PNG: unexpected end of file","interface":"","mode":"png-decode","payloadType":"base64","printer":"P","success":false})"},
      {R"({"type":"base64","data":")" + not_png + R"(","printer":"P"})", "",
       R"({"bytesLen":7,"interface":"","message":"Print job sent","mode":"raw","payloadType":"base64","printer":"P","success":true})"},
      {R"({"type":"raw","data":"x","printer":"","address":"POS-80"})", "",
       R"({"error":"No Windows printer selected","success":false})"},
      {R"({"type":"raw","data":"x","printer":" \t "})", "", R"({"error":"No Windows printer selected","success":false})"},
      {"{\"type\":\"raw\",\"data\":\"x\",\"printer\":\" \u00A0\u3000\\n\"}", "",
       R"({"error":"No Windows printer selected","success":false})"},
      {R"({"type":"raw","data":"x"})", "", R"({"error":"No Windows printer selected","success":false})"},
      {R"({"type":"base64","data":"AB==","printer":"P"})", "",
       R"({"error":"Invalid base64 data: Invalid last symbol 66, offset 1.","success":false})"},
      {R"({"type":"raw"})", "", R"({"error":"Invalid payload JSON: missing field `data`","success":false})"},
  };
  // The payload is streamed with a failure so the case that broke is named.
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.payload, c.fail_step).answer, c.answer) << c.payload;
  }
}

// Exactly one log line is written per accepted job. iface is empty when no interface is given, and
// printer comes from address when printer is absent, untrimmed. bytes_len is the decoded length,
// so AAAA logs 3. The release hook runs once unless interface is exactly the lowercase
// "bluetooth"; "Bluetooth" still releases.
TEST(NativePrint, LogsOneLineAndReleasesBluetoothUnlessTheInterfaceIsBluetooth) {
  struct Case {
    std::string payload;
    std::string log;
    int releases;
  };
  const Case cases[] = {
      {R"({"type":"raw","data":"abc","printer":"POS-80"})", "[native_print] iface= payload_type=raw printer=POS-80 bytes_len=3\n", 1},
      {R"({"type":"raw","data":"abc","printer":"POS-80","interface":"bluetooth"})",
       "[native_print] iface=bluetooth payload_type=raw printer=POS-80 bytes_len=3\n", 0},
      {R"({"type":"raw","data":"abc","printer":"POS-80","interface":"Bluetooth"})",
       "[native_print] iface=Bluetooth payload_type=raw printer=POS-80 bytes_len=3\n", 1},
      {R"({"type":"base64","data":"AAAA","address":" Q ","interface":"network"})",
       "[native_print] iface=network payload_type=base64 printer= Q  bytes_len=3\n", 1},
      // Refused before decoding: no line, no release.
      {R"({"type":"raw","data":"abc"})", "", 0},
      {R"({"type":"base64","data":"@","printer":"P"})", "", 0},
  };
  // Each case uses a fresh run, so the release count starts from zero.
  for (const Case& c : cases) {
    PrintRun result = run(c.payload);
    EXPECT_EQ(result.log, c.log) << c.payload;
    EXPECT_EQ(result.bluetooth_releases, c.releases) << c.payload;
  }
}

// A 576x40 image is spooled as 40 rows of 72 bytes, that is 576 / 8, with 5 + 8 bytes around them.
// Only the first and third bytes of that prefix are checked here.
TEST(NativePrint, SpoolsTheRasterInPlaceOfThePng) {
  test::TestImage image = test::pattern_image(576, 40, 11);
  std::vector<std::uint8_t> png = test::encode_png(image, test::PngKind::rgba8);
  PrintRun result = run(R"({"type":"base64","data":")" + base64_of(png) + R"(","printer":"P"})");
  // ASSERT stops the test before written is indexed if the job failed and wrote nothing.
  ASSERT_NE(result.answer.find("\"success\":true"), std::string::npos) << result.answer;
  EXPECT_EQ(result.spool.written.size(), 5u + 8 + 40 * 72);
  EXPECT_EQ(result.spool.written[0], 0x1B);
  EXPECT_EQ(result.spool.written[2], 0x1D);
  // The same type in another letter case is not decoded at all: the text itself prints.
  PrintRun text = run(R"({"type":"BASE64","data":")" + base64_of(png) + R"(","printer":"P"})");
  // Compared as text: the spooled bytes are exactly the base64 characters, neither the PNG nor its
  // raster.
  EXPECT_EQ(std::string(text.spool.written.begin(), text.spool.written.end()), base64_of(png));
}

}  // namespace
}  // namespace morvel
