// Reading one argument by key: ports, texts, the first failure kept, long values cut.
#include "commands/command_args.h"

#include <gtest/gtest.h>

namespace morvel {
namespace {

using nlohmann::json;

// Builds the expected rejection text for a missing key. missing("sql", "sqlite_exec") gives
// "invalid args `sql` for command `sqlite_exec`: command sqlite_exec missing required key sql".
std::string missing(const std::string& key, const std::string& name) {
  return "invalid args `" + key + "` for command `" + name + "`: command " + name +
         " missing required key " + key;
}

TEST(ArgumentReader, PortValuesInRangeAreRead) {
  struct PortCase {
    const char* args;
    std::optional<std::uint16_t> port;
  };
  // An absent key and a null value both give nothing without marking a failure, and both ends of
  // the range, 0 and 65535, are read.
  const PortCase cases[] = {
      {R"({})", std::nullopt},          {R"({"port":null})", std::nullopt},
      {R"({"port":0})", 0},             {R"({"port":9100})", 9100},
      {R"({"port":65535})", 65535},
  };
  for (const PortCase& c : cases) {
    SCOPED_TRACE(c.args);
    CommandCall call{"print_network", json::parse(c.args), false, {}};
    ArgumentReader args(call);
    EXPECT_EQ(args.optional_port("port"), c.port);
    EXPECT_FALSE(args.failed());
  }
  // Values built in code are stored signed; the same range applies.
  CommandCall built{"print_network", {{"port", 9100}}, false, {}};
  ArgumentReader built_args(built);
  EXPECT_EQ(built_args.optional_port("port"), 9100);
  // A negative port gives nothing and also marks the reader as failed, unlike an absent key.
  CommandCall negative{"print_network", {{"port", -5}}, false, {}};
  ArgumentReader negative_args(negative);
  EXPECT_EQ(negative_args.optional_port("port"), std::nullopt);
  EXPECT_TRUE(negative_args.failed());
}

TEST(ArgumentReader, TheFirstFailureIsKeptAndLaterReadsAreSkipped) {
  // "sql" is missing and "paramsJson" holds a number. The rejection still names "sql", because the
  // first failure is the one that is kept.
  CommandCall call{"sqlite_exec", {{"paramsJson", 3}}, false, {}};
  ArgumentReader args(call);
  EXPECT_EQ(args.required_text("sql"), "");
  // Once the reader has failed, later reads return nothing even for a key that is present.
  EXPECT_EQ(args.optional_text("paramsJson"), std::nullopt);
  ASSERT_TRUE(args.failed());
  EXPECT_EQ(args.rejection_text(), missing("sql", "sqlite_exec"));
}

TEST(ArgumentReader, LongValuesAreCutInTheDescription) {
  const std::string long_text(500, 'x');
  // A 500-character string is described in under 100 characters, and the description keeps its
  // beginning.
  const std::string described = describe_json_value(json(long_text));
  EXPECT_LT(described.size(), 100u);
  EXPECT_EQ(described.rfind("string \"xxx", 0), 0u);
}

TEST(ArgumentReader, DescriptionsNameTheValueFound) {
  struct DescribeCase {
    const char* json_text;
    const char* described;
  };
  // Integers and non-integers are told apart ("integer 7" against "number 1.5"), and arrays and
  // objects are named without their contents.
  const DescribeCase cases[] = {
      {"null", "null"},          {"true", "boolean true"},   {"false", "boolean false"},
      {"7", "integer 7"},        {"-7", "integer -7"},       {"1.5", "number 1.5"},
      {"\"a\"", "string \"a\""}, {"[1]", "an array"},        {"{}", "an object"},
  };
  for (const DescribeCase& c : cases) {
    EXPECT_EQ(describe_json_value(json::parse(c.json_text)), c.described) << c.json_text;
  }
}

}  // namespace
}  // namespace morvel
