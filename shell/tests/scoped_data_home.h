// Points XDG_DATA_HOME at a fresh temporary folder for one test and removes it afterwards,
// restoring the previous value.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

namespace morvel::testing {

class ScopedDataHome {
 public:
  ScopedDataHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "morvel-test-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    if (const char* old = ::getenv("XDG_DATA_HOME")) previous_ = old;
    ::setenv("XDG_DATA_HOME", root_.c_str(), 1);
  }
  ScopedDataHome(const ScopedDataHome&) = delete;
  ScopedDataHome& operator=(const ScopedDataHome&) = delete;
  ~ScopedDataHome() {
    if (previous_) {
      ::setenv("XDG_DATA_HOME", previous_->c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
    std::error_code ignored;
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(root_, ignored);
  }

  const std::filesystem::path& root() const { return root_; }
  // The application's data folder under this home.
  std::filesystem::path app_folder(const std::string& identifier) const { return root_ / identifier; }

 private:
  std::filesystem::path root_;
  std::optional<std::string> previous_;
};

}  // namespace morvel::testing
