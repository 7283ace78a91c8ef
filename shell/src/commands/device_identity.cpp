/*
 * Keeps a per-installation identifier in device_id.txt inside the application's data folder and
 * serves it to the get_device_id and get_device_info commands. read_or_make_device_id resolves and
 * creates the folder. It returns the trimmed file content when the file exists and holds non-blank
 * UTF-8. Otherwise it makes a new WIN-prefixed random UUID and writes it through a temporary file
 * that is renamed over the old one. Each failure becomes a DeviceIdResult with ok false and a
 * prefixed text, which the commands turn into a rejection.
 */
#include "commands/device_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <variant>

#include <nlohmann/json.hpp>

#include "commands/replies.h"
#include "commands/utf8_text.h"
#include "platform/computer_name.h"
#include "platform/data_folder.h"
#include "platform/system_random.h"

namespace morvel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "device_id.txt";

DeviceIdResult failure(std::string text) { return {false, std::move(text)}; }

std::string errno_text(int error) { return std::system_category().message(error); }

// Closes a descriptor when it leaves scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    // A descriptor of -1, whether from a failed open or left by close_now, is never closed.
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now, so that a failing close (lost write-back) can be reported.
  int close_now() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// The whole file, or the errno that stopped the read.
std::variant<std::string, int> read_whole_file(const fs::path& path) {
  // O_CLOEXEC keeps the descriptor out of any program started later with exec.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return errno;
  std::string content;
  std::array<char, 4096> buffer{};
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer.data(), buffer.size());
    if (got < 0) {
      // An interrupted read is retried instead of being reported.
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) break;
    content.append(buffer.data(), static_cast<std::size_t>(got));
  }
  return content;
}

// "WIN-" + a random version-4 UUID, hyphenated, upper-case hexadecimal.
std::optional<std::string> make_identifier(std::string* error) {
  std::array<std::uint8_t, 16> bytes{};
  if (const std::error_code ec = platform::fill_system_random(bytes)) {
    *error = "no random source: " + ec.message();
    return std::nullopt;
  }
  // The high nibble is forced to 4, e.g. 0xAB becomes 0x4B.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  // The top two bits become 10, e.g. 0xFF becomes 0xBF.
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string id = "WIN-";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 grouping, so the result is 40
    // characters including the prefix.
    if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
    id += kHex[bytes[i] >> 4];
    id += kHex[bytes[i] & 0x0F];
  }
  return id;
}

// Writes `text` (no line end) to `path` through a temporary file renamed over it, so that a
// crash mid-write never leaves a torn identifier behind. Returns the error text or nothing.
std::optional<std::string> write_replacing(const fs::path& path, const std::string& text) {
  std::string temp = path.string() + ".XXXXXX";
  FileDescriptor file(::mkstemp(temp.data()));
  // No temporary file exists yet, so there is nothing to unlink.
  if (file.get() < 0) return errno_text(errno);
  // Each later failure removes the temporary file, so failed attempts leave no copies beside
  // device_id.txt.
  const auto fail = [&](int error) {
    ::unlink(temp.c_str());
    return std::optional<std::string>(errno_text(error));
  };
  // mkstemp creates 0600; the identifier is not secret, give it the usual file mode.
  ::fchmod(file.get(), 0644);
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t put = ::write(file.get(), text.data() + written, text.size() - written);
    if (put < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    written += static_cast<std::size_t>(put);
  }
  // The content is flushed to disk before the rename, so a crash cannot leave the new name
  // pointing at unwritten data.
  if (::fsync(file.get()) != 0) return fail(errno);
  // Closing before the rename lets a close error stop the rename; close_now sets the descriptor to
  // -1, so the destructor does not close it a second time.
  if (file.close_now() != 0) return fail(errno);
  // rename replaces an existing device_id.txt in one step, so a reader sees either the old
  // identifier or the new one.
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail(errno);
  return std::nullopt;
}

}  // namespace

DeviceIdResult read_or_make_device_id(const AppHandle& app) {
  const std::optional<fs::path> folder = platform::app_data_dir(app.identifier);
  if (!folder) {
    return failure("Failed to resolve app data dir: neither XDG_DATA_HOME nor HOME is set");
  }
  std::error_code ec;
  // A folder that already exists is accepted; the is_directory check below rejects a path that
  // ends up as something other than a folder.
  fs::create_directories(*folder, ec);
  if (ec) return failure("Failed to create app data dir: " + ec.message());
  if (!fs::is_directory(*folder, ec)) {
    return failure("Failed to create app data dir: " + folder->string() + " is not a folder");
  }

  const fs::path path = *folder / kFileName;
  struct stat attributes {};
  // Only a path that stat accepts is read; any stat failure, including a missing file, falls
  // through to making a new identifier.
  if (::stat(path.c_str(), &attributes) == 0) {
    auto content = read_whole_file(path);
    if (const int* error = std::get_if<int>(&content)) {
      return failure("Failed to read device id: " + errno_text(*error));
    }
    const std::string& text = std::get<std::string>(content);
    // Invalid UTF-8 fails the call and the file is not overwritten, so its content is kept.
    if (!is_valid_utf8(text)) {
      return failure("Failed to read device id: the file is not valid UTF-8 text");
    }
    const std::string_view trimmed = trim_unicode_space(text);
    // An empty or whitespace-only file falls through and is replaced with a new identifier.
    if (!trimmed.empty()) return {true, std::string(trimmed)};
  }

  std::string cause;
  const std::optional<std::string> id = make_identifier(&cause);
  if (!id) return failure("Failed to write device id: " + cause);
  // The identifier is returned only after it is written, so a later call reads the same one back.
  if (auto error = write_replacing(path, *id)) return failure("Failed to write device id: " + *error);
  return {true, *id};
}

std::string get_or_create_device_id(const AppHandle& app) {
  // Drops the ok flag, so success and failure both come back as bare text.
  return read_or_make_device_id(app).text;
}

std::string device_name_from(const std::optional<std::string>& computer_name_variable,
                             const std::optional<std::string>& host_name) {
  // COMPUTERNAME wins whenever it is valid UTF-8, even when empty; the host name is used only when
  // it is non-empty.
  if (computer_name_variable && is_valid_utf8(*computer_name_variable)) {
    return *computer_name_variable;
  }
  if (host_name && !host_name->empty() && is_valid_utf8(*host_name)) return *host_name;
  return "WINDOWS DEVICE";
}

CommandReply get_device_id(const AppHandle& app) {
  DeviceIdResult id = read_or_make_device_id(app);
  return id.ok ? CommandReply::resolve(std::move(id.text)) : CommandReply::reject(std::move(id.text));
}

CommandReply get_device_info(const AppHandle& app) {
  DeviceIdResult id = read_or_make_device_id(app);
  if (!id.ok) return CommandReply::reject(std::move(id.text));
  // Every field except deviceId and deviceName is a constant; deviceId is read from the file again
  // on each call.
  const nlohmann::json info = {
      {"appVersion", "1.0.0"},
      {"brand", "Morvel"},
      {"deviceId", id.text},
      {"deviceName",
       device_name_from(platform::computer_name_variable(), platform::host_name())},
      {"manufacturer", "Microsoft"},
      {"model", "Windows"},
      {"osVersion", "windows"},
      {"platform", "windows"},
      {"sdk", 0},
  };
  return CommandReply::resolve(answer_text(info));
}

}  // namespace morvel
