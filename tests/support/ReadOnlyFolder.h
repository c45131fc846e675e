#pragma once
// Makes a folder and the files in it unwritable for this process while the object lives: by
// their permissions, or, for a process that permissions do not stop (root), by the file
// system's immutable flag. ok() is false where neither can be done (the test skips then).

#include <string>
#include <vector>

namespace test_support {

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const std::string& folder);
  ~ReadOnlyFolder();  // writable again
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  bool ok() const { return ok_; }

 private:
  std::vector<std::string> paths_;  // the files, then the folder
  bool immutable_ = false;
  bool ok_ = false;
};

}  // namespace test_support
