// The device identifier file: first start, trimming, blank and unreadable files, failures,
// and the DeviceInfo answer.
#include "commands/device_identity.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "platform/computer_name.h"
#include "scoped_data_home.h"

namespace morvel {
namespace {

namespace fs = std::filesystem;

// Application handle passed to every call. Its identifier names the per-app folder under the data
// home, where device_id.txt lives.
const AppHandle kApp{"com.morvel.pos.desktop"};
// Shape of a freshly made id: "WIN-" followed by an upper-case hex UUID whose version digit is 4
// and whose variant digit is 8, 9, A or B. That gives 4 + 36 characters, the 40 checked below.
const std::regex kMadeId("WIN-[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");

// Reads the whole file as raw bytes, so a stray line end or byte-order mark shows up in
// comparisons. A file that cannot be opened yields an empty string.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Creates any missing parent folders first, then writes the bytes exactly as given, without adding
// a line end.
void write_file(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
 public:
  // Saves the current value before changing it so the destructor can put it back. Only the name
  // pointer is kept, so the name's storage must outlive this object.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = ::getenv(name)) previous_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // Restores the saved value, or unsets the variable if it was unset when the scope began.
  ~ScopedEnv() {
    if (previous_) {
      ::setenv(name_, previous_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

TEST(DeviceIdentity, FirstStartCreatesTheFolderWithParentsAndAFortyCharacterId) {
  testing::ScopedDataHome home;
  const fs::path deep = home.root() / "not" / "yet" / "there";
  // Points the data home at a folder three levels below the temporary root that does not exist
  // yet, so the call has to create every parent itself.
  ScopedEnv data_home("XDG_DATA_HOME", deep.c_str());
  const DeviceIdResult id = read_or_make_device_id(kApp);
  ASSERT_TRUE(id.ok) << id.text;
  EXPECT_EQ(id.text.size(), 40u);
  EXPECT_TRUE(std::regex_match(id.text, kMadeId)) << id.text;
  const fs::path file = deep / kApp.identifier / "device_id.txt";
  EXPECT_EQ(read_file(file), id.text);  // no line end, no byte-order mark
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST(DeviceIdentity, ExistingFilesAreTrimmedOrReplaced) {
  struct FileCase {
    const char* label;
    std::string content;
    bool kept;              // the file is not rewritten
    std::string expected;   // the id when kept
  };
  // The kept cases show that white space, including non-ASCII white space, is cut only at the two
  // ends and that inner spaces stay. The last two cases hold nothing but white space, so they
  // count as blank and get a newly made id.
  const FileCase cases[] = {
      {"spaces and a line end around", "  abc \n", true, "abc"},
      {"any form is used unchanged", "my-till-7", true, "my-till-7"},
      {"inner spaces stay", " a b\r\n", true, "a b"},
      {"unicode white space around", "\t\u00A0id\u3000\u2029", true, "id"},
      {"empty file", "", false, ""},
      {"only spaces and line ends", "  \n\n \r\n\t", false, ""},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh data home per case keeps one case's file from feeding the next.
    testing::ScopedDataHome home;
    const fs::path file = home.app_folder(kApp.identifier) / "device_id.txt";
    write_file(file, c.content);
    const DeviceIdResult id = read_or_make_device_id(kApp);
    ASSERT_TRUE(id.ok) << id.text;
    if (c.kept) {
      EXPECT_EQ(id.text, c.expected);
      // A kept file still holds its untrimmed bytes, because trimming affects only the returned
      // id.
      EXPECT_EQ(read_file(file), c.content);
    } else {
      EXPECT_TRUE(std::regex_match(id.text, kMadeId)) << id.text;
      // A blank file is overwritten with exactly the new id.
      EXPECT_EQ(read_file(file), id.text);
    }
  }
}

TEST(DeviceIdentity, UnreadableFilesRejectAndAreLeftAlone) {
  struct BadCase {
    const char* label;
    std::string content;
  };
  // Each content is invalid UTF-8 in the way its label names. Reading such a file must fail
  // instead of replacing it.
  const BadCase cases[] = {
      {"invalid UTF-8 byte", "WIN-\xff\xfe"},
      {"overlong encoding", "\xC0\xAF"},
      {"UTF-16 surrogate", "\xED\xA0\x80"},
      {"truncated sequence", "abc\xE2\x82"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.label);
    testing::ScopedDataHome home;
    const fs::path file = home.app_folder(kApp.identifier) / "device_id.txt";
    write_file(file, c.content);
    // Both commands must refuse with the same text, which starts with the read-failure prefix.
    const CommandReply info = get_device_info(kApp);
    EXPECT_FALSE(info.ok);
    EXPECT_EQ(info.text.rfind("Failed to read device id: ", 0), 0u) << info.text;
    const CommandReply id = get_device_id(kApp);
    EXPECT_FALSE(id.ok);
    EXPECT_EQ(id.text, info.text);
    // The unreadable file is left byte for byte as written.
    EXPECT_EQ(read_file(file), c.content);
  }
}

TEST(DeviceIdentity, EachFailureHasItsPrefix) {
  // One data home serves all four blocks. Each block that changes an environment variable restores
  // it when its ScopedEnv goes out of scope.
  testing::ScopedDataHome home;
  {
    SCOPED_TRACE("the file is a folder");
    // A folder standing at the file's path makes only the read step fail.
    fs::create_directories(home.app_folder(kApp.identifier) / "device_id.txt");
    const DeviceIdResult id = read_or_make_device_id(kApp);
    EXPECT_FALSE(id.ok);
    EXPECT_EQ(id.text.rfind("Failed to read device id: ", 0), 0u) << id.text;
  }
  {
    SCOPED_TRACE("the data home is a file");
    const fs::path blocker = home.root() / "blocker";
    write_file(blocker, "x");
    // A plain file used as the data home blocks creating the app folder beneath it.
    ScopedEnv data_home("XDG_DATA_HOME", blocker.c_str());
    const DeviceIdResult id = read_or_make_device_id(kApp);
    EXPECT_FALSE(id.ok);
    EXPECT_EQ(id.text.rfind("Failed to create app data dir: ", 0), 0u) << id.text;
  }
  {
    SCOPED_TRACE("no base for the data folder");
    // With both XDG_DATA_HOME and HOME unset, there is no base to resolve the data folder from.
    ScopedEnv data_home("XDG_DATA_HOME", nullptr);
    ScopedEnv user_home("HOME", nullptr);
    const CommandReply id = get_device_id(kApp);
    EXPECT_FALSE(id.ok);
    EXPECT_EQ(id.text.rfind("Failed to resolve app data dir: ", 0), 0u) << id.text;
  }
  {
    SCOPED_TRACE("a folder where no file can be made");
    // Skipped where /proc is absent. With the data home at "/" and the identifier "proc", the app
    // folder is the existing /proc, where no new file can be created, so only the write step
    // fails.
    if (!fs::is_directory("/proc")) GTEST_SKIP() << "no /proc";
    ScopedEnv data_home("XDG_DATA_HOME", "/");
    const DeviceIdResult id = read_or_make_device_id(AppHandle{"proc"});
    EXPECT_FALSE(id.ok);
    EXPECT_EQ(id.text.rfind("Failed to write device id: ", 0), 0u) << id.text;
    // get_or_create_device_id hands back the failure text itself as its string result.
    EXPECT_EQ(get_or_create_device_id(AppHandle{"proc"}).rfind("Failed to write device id: ", 0), 0u);
  }
}

TEST(DeviceIdentity, EveryCallReadsTheFileAgain) {
  testing::ScopedDataHome home;
  // The first call finds no file and creates one. The second call must read back the same id.
  const std::string first = get_or_create_device_id(kApp);
  EXPECT_EQ(get_or_create_device_id(kApp), first);
  const fs::path file = home.app_folder(kApp.identifier) / "device_id.txt";
  write_file(file, "changed-outside");
  // An edit made outside the program is picked up, so nothing is cached between calls.
  EXPECT_EQ(get_or_create_device_id(kApp), "changed-outside");
  fs::remove(file);
  const std::string remade = get_or_create_device_id(kApp);
  EXPECT_TRUE(std::regex_match(remade, kMadeId));
  // After removal a new random id is made and written, and it differs from the first.
  EXPECT_NE(remade, first);
  EXPECT_EQ(read_file(file), remade);
}

TEST(DeviceIdentity, DeviceNameSources) {
  using Opt = std::optional<std::string>;
  struct NameCase {
    const char* label;
    Opt variable;
    Opt host;
    std::string expected;
  };
  // Priority of the name sources: a valid variable is used verbatim, even untrimmed or empty. An
  // invalid or unset variable falls back to the host name. If the host name is also missing or
  // invalid, the fixed text "WINDOWS DEVICE" is used.
  const NameCase cases[] = {
      {"variable wins", "TILL-1", "host", "TILL-1"},
      {"not trimmed", " TILL 2 ", "host", " TILL 2 "},
      {"empty stays empty", "", "host", ""},
      {"non-ASCII text", "Café-Kasse", "host", "Café-Kasse"},
      {"invalid variable: host name", "\xff", "host", "host"},
      {"unset: host name", std::nullopt, "host", "host"},
      {"neither", std::nullopt, std::nullopt, "WINDOWS DEVICE"},
      {"invalid host name", std::nullopt, "\xc3", "WINDOWS DEVICE"},
      {"both unusable", "\xff", std::nullopt, "WINDOWS DEVICE"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(device_name_from(c.variable, c.host), c.expected);
  }
}

TEST(DeviceIdentity, DeviceInfoHasTheNineKeysInOrder) {
  testing::ScopedDataHome home;
  // The stored id ends in a line end, which must be trimmed away to give "WIN-ABC" in the reply.
  write_file(home.app_folder(kApp.identifier) / "device_id.txt", "WIN-ABC\n");
  {
    // The quotes in the name check that the value is escaped in the JSON text. The nine keys come
    // out in alphabetical order alongside the fixed values.
    ScopedEnv name("COMPUTERNAME", "TILL \"1\"");
    const CommandReply info = get_device_info(kApp);
    ASSERT_TRUE(info.ok) << info.text;
    EXPECT_EQ(info.text,
              R"({"appVersion":"1.0.0","brand":"Morvel","deviceId":"WIN-ABC","deviceName":"TILL \"1\"",)"
              R"("manufacturer":"Microsoft","model":"Windows","osVersion":"windows","platform":"windows","sdk":0})");
  }
  {
    // With COMPUTERNAME unset, the name must equal the host-name fallback and must not be empty.
    ScopedEnv name("COMPUTERNAME", nullptr);
    const CommandReply info = get_device_info(kApp);
    ASSERT_TRUE(info.ok) << info.text;
    const auto parsed = nlohmann::json::parse(info.text);
    EXPECT_EQ(parsed.at("deviceName"), device_name_from(std::nullopt, platform::host_name()));
    EXPECT_NE(parsed.at("deviceName"), "");
  }
}

}  // namespace
}  // namespace morvel
