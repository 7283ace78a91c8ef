// Reading the NativePrintPayload text: object or six-element array, nulls, repeats, types.
#include "commands/print_payload.h"

#include <gtest/gtest.h>

namespace morvel {
namespace {

TEST(ReadNativePrintPayload, ReadsObjectsAndArrays) {
  struct Case {
    std::string json;
    NativePrintPayload expected;
  };
  // Absent and null fields both read as nullopt, and port accepts the whole u16 range, 0 and 65535
  // included. The array form takes the six fields in the order type, data, interface, address,
  // port, printer. Object keys may come in any order, with whitespace around the text.
  const Case cases[] = {
      {R"({"type":"raw","data":"hi"})", {"raw", "hi", std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
      {R"({"type":"base64","data":"AA==","interface":"usb","address":"A","port":9100,"printer":"POS-80"})",
       {"base64", "AA==", "usb", "A", 9100, "POS-80"}},
      {R"({"type":"raw","data":"x","interface":null,"address":null,"port":null,"printer":null})",
       {"raw", "x", std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
      {R"({"type":"raw","data":"x","port":0})", {"raw", "x", std::nullopt, std::nullopt, 0, std::nullopt}},
      {R"({"type":"raw","data":"x","port":65535})", {"raw", "x", std::nullopt, std::nullopt, 65535, std::nullopt}},
      // Extra keys are ignored, even repeated ones and ones of any type.
      {R"({"type":"raw","data":"x","jobId":1,"jobId":{"a":1,"a":2},"printer":" P "})",
       {"raw", "x", std::nullopt, std::nullopt, std::nullopt, " P "}},
      {R"(["raw","x","network","10.0.0.5",9100,"Q"])", {"raw", "x", "network", "10.0.0.5", 9100, "Q"}},
      {R"(["raw","x",null,null,null,null])", {"raw", "x", std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
      {" \n{\"data\":\"d\",\"type\":\"t\"}\n ", {"t", "d", std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
  };
  // Fields are compared one by one, so a failure names the field that differs.
  for (const Case& c : cases) {
    PrintResult<NativePrintPayload> result = read_native_print_payload(c.json);
    // ASSERT stops the case before value() is called on a failed read.
    ASSERT_TRUE(result) << c.json << ": " << result.error();
    const NativePrintPayload& p = result.value();
    EXPECT_EQ(p.type, c.expected.type) << c.json;
    EXPECT_EQ(p.data, c.expected.data) << c.json;
    EXPECT_EQ(p.interface, c.expected.interface) << c.json;
    EXPECT_EQ(p.address, c.expected.address) << c.json;
    EXPECT_EQ(p.port, c.expected.port) << c.json;
    EXPECT_EQ(p.printer, c.expected.printer) << c.json;
  }
}

TEST(ReadNativePrintPayload, RefusesUnreadablePayloads) {
  // A known key given twice is refused even when its first value is null, while unknown keys may
  // repeat. port must be a whole number in 0..65535: a fraction is a wrong type, and an integer
  // outside the range is a wrong value. Arrays must hold exactly six elements of the same types as
  // the object fields, and a bare string or null is refused.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"data":"x"})", "missing field `type`"},
      {R"({"type":"raw"})", "missing field `data`"},
      {R"({"type":null,"data":"x"})", "invalid type: null for field `type`, expected a string"},
      {R"({"type":"raw","data":5})", "invalid type: number for field `data`, expected a string"},
      {R"({"type":"raw","data":"x","printer":true})", "invalid type: boolean for field `printer`, expected a string"},
      {R"({"type":"raw","data":"x","interface":["usb"]})", "invalid type: array for field `interface`, expected a string"},
      {R"({"type":"raw","data":"x","port":"9100"})", "invalid type: string for field `port`, expected u16"},
      {R"({"type":"raw","data":"x","port":9100.5})", "invalid type: number for field `port`, expected u16"},
      {R"({"type":"raw","data":"x","port":65536})", "invalid value: integer `65536` for field `port`, expected u16"},
      {R"({"type":"raw","data":"x","port":-1})", "invalid value: integer `-1` for field `port`, expected u16"},
      {R"({"type":"raw","data":"x","type":"base64"})", "duplicate field `type`"},
      {R"({"type":"raw","data":"x","printer":null,"printer":"P"})", "duplicate field `printer`"},
      {R"(["raw","x",null,null,null])", "invalid length 5, expected struct NativePrintPayload with 6 elements"},
      {R"(["raw","x",null,null,null,null,null])", "invalid length 7, expected struct NativePrintPayload with 6 elements"},
      {R"([null,"x",null,null,null,null])", "invalid type: null for field `type`, expected a string"},
      {R"("raw")", "invalid type: string, expected struct NativePrintPayload"},
      {"null", "invalid type: null, expected struct NativePrintPayload"},
  };
  // The whole error text must match exactly.
  for (const auto& [json, description] : cases) {
    PrintResult<NativePrintPayload> result = read_native_print_payload(json);
    ASSERT_FALSE(result) << json;
    EXPECT_EQ(result.error(), description) << json;
  }
}

TEST(ReadNativePrintPayload, DescribesTextThatIsNotJson) {
  // Empty text, an unclosed object, text after a valid object, single quotes and a byte that is
  // not valid UTF-8 are all rejected as not JSON.
  for (const std::string text : {"", "{", "{\"type\":\"raw\",\"data\":\"x\"} trailing", "{'type':'raw'}",
                                 "{\"type\":\"raw\",\"data\":\"\xFF\"}"}) {
    PrintResult<NativePrintPayload> result = read_native_print_payload(text);
    ASSERT_FALSE(result) << text;
    EXPECT_NE(result.error().find("parse error"), std::string::npos) << result.error();
    // The message must mention a parse error but must not carry the "[json.exception" tag.
    EXPECT_EQ(result.error().find("[json.exception"), std::string::npos) << result.error();
  }
}

}  // namespace
}  // namespace morvel
