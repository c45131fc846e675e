#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes. Shared by the test programs that need a folder of their own (asset, writable
// or data folders, files to write and read back).

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace test_support {

class TempDirectory {
 public:
  // Throws when no folder can be made (a test then fails where it stands, rather than
  // writing its files relative to the working folder or to the root).
  TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fc-test-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    if (!made) throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    path_ = std::string(made) + '/';
  }
  ~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  // The folder, with a trailing '/'.
  const std::string& path() const { return path_; }
  // A file (or folder) of that name in it.
  std::string file(const std::string& name) const { return path_ + name; }
  // The names of what is in it, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) found.push_back(entry.path().filename());
    std::sort(found.begin(), found.end());
    return found;
  }

 private:
  std::string path_;
};

}  // namespace test_support
