/*
 * Resolves file names inside a writable directory and an asset directory, and reads, replaces and
 * removes files by path. Both directories are process-wide state behind one mutex, and callers
 * receive copies. The writable one should be set before its first use, because that use otherwise
 * picks and creates a default; paths handed out earlier do not follow a later change. Name checks
 * happen in writablePath, assetPath and assetExists, while the functions taking a full path use it
 * as given.
 */
#include "platform/files/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/log/Log.h"

#ifndef FC_DEFAULT_ASSETS
// A build may define another value; this relative one is resolved against the working directory.
#define FC_DEFAULT_ASSETS "resources"
#endif

namespace platform {
namespace {

// Guards the two strings below. It is not recursive, so code holding it must not call
// writableDirectory or assetDirectory.
std::mutex gDirMutex;
std::string gWritable;  // empty until set or first used
std::string gAssets = FC_DEFAULT_ASSETS;

// An empty path becomes `/`, the root, so setWritableDirectory turns an empty argument away before
// coming here.
std::string withTrailingSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

bool createDirectories(const std::string& directory) {
  std::error_code error;
  // The result is not used, because it is also false when the directory already exists; the
  // is_directory test below decides. Passing `error` keeps both calls from throwing.
  std::filesystem::create_directories(directory, error);
  if (std::filesystem::is_directory(directory, error)) return true;
  FC_ERROR("files: cannot create the directory %s", directory.c_str());
  return false;
}

std::string defaultWritableDirectory() {
  // A relative XDG_DATA_HOME is ignored, and HOME is tried next.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return withTrailingSlash(xdg) + "foodcarts/";
  if (const char* home = std::getenv("HOME"); home && *home) return withTrailingSlash(home) + ".local/share/foodcarts/";
  return "foodcarts-data/";
}

// `a/b` gives `a`, `/b` gives `/` and a bare `b` gives `.`, so the result can be opened as a
// directory in each case.
std::string directoryOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

bool setWritableDirectory(const std::string& directory) {
  if (directory.empty()) return false;
  std::string path = withTrailingSlash(directory);
  // Creation comes before the assignment, so a failure leaves the previous directory in force.
  if (!createDirectories(path)) return false;
  std::lock_guard<std::mutex> lock(gDirMutex);
  gWritable = path;
  return true;
}

std::string writableDirectory() {
  std::lock_guard<std::mutex> lock(gDirMutex);
  // Runs under the lock, so two threads asking first at the same time settle on one default.
  if (gWritable.empty()) {
    gWritable = defaultWritableDirectory();
    createDirectories(gWritable);
  }
  return gWritable;
}

bool isPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The explicit length 3 makes the zero byte part of the set; a plain literal would end in front
  // of it.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<std::string> writablePath(std::string_view name) {
  // A refused name returns before writableDirectory is called and so cannot cause the default
  // directory to be created.
  if (!isPlainFileName(name)) {
    FC_ERROR("files: refused the file name \"%.*s\" for the writable directory", static_cast<int>(name.size()),
             name.data());
    return std::nullopt;
  }
  return writableDirectory() + std::string(name);
}

void setAssetDirectory(const std::string& directory) {
  std::lock_guard<std::mutex> lock(gDirMutex);
  gAssets = directory;
}

std::string assetDirectory() {
  std::lock_guard<std::mutex> lock(gDirMutex);
  return withTrailingSlash(gAssets);
}

// Subdirectories are allowed, unlike in isPlainFileName: `maps/a..b` passes, `maps/../a` does not.
bool isSafeAssetName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos ||
      name.find('\\') != std::string_view::npos)
    return false;
  // No ".." component anywhere.
  std::size_t start = 0;
  // With `<=` a trailing slash yields one last empty component; `end + 1` then passes the size and
  // ends the loop.
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> assetPath(std::string_view name) {
  if (!isSafeAssetName(name)) {
    FC_ERROR("files: refused the asset name \"%.*s\"", static_cast<int>(name.size()), name.data());
    return std::nullopt;
  }
  return assetDirectory() + std::string(name);
}

bool assetExists(std::string_view name) {
  // Answers false without the log entry that assetPath writes.
  if (!isSafeAssetName(name)) return false;
  return fileExists(assetDirectory() + std::string(name));
}

namespace {

// The whole file into a container of bytes, in one block of memory of the file's size.
template <class Container>
Container readWhole(const std::string& path) {
  // A file that cannot be opened and an empty file both give an empty container, so a caller who
  // must tell them apart needs fileExists.
  Container bytes;
  std::ifstream in(path, std::ios::binary);
  if (!in) return bytes;
  in.seekg(0, std::ios::end);
  auto size = in.tellg();
  // tellg gives -1 on failure, which must not reach the cast to an unsigned size.
  if (size <= 0) return bytes;
  in.seekg(0, std::ios::beg);
  bytes.resize(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  // Drops the unread tail if fewer bytes arrived than the size promised, for instance because the
  // file shrank meanwhile.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

}  // namespace

Bytes readFileBytes(const std::string& path) { return readWhole<Bytes>(path); }

std::string readFileText(const std::string& path) { return readWhole<std::string>(path); }

// Writes a temporary file beside the target and renames it over the target, so a reader sees the
// old content or the new, never a part. Being in the same directory keeps the rename within one
// file system; process id and counter keep simultaneous writers apart.
bool writeFileAtomically(const std::string& path, const void* data, std::size_t size) {
  static std::atomic<unsigned> counter{0};
  const std::string temporary =
      path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    FC_ERROR("files: cannot create %s: %s", temporary.c_str(), std::strerror(errno));
    return false;
  }
  const char* bytes = static_cast<const char*>(data);
  std::size_t written = 0;
  bool ok = true;
  // write may take fewer bytes than asked, so the loop goes on from where it stopped, and a call
  // interrupted by a signal is repeated. Size 0 skips the loop and gives an empty file.
  while (written < size) {
    ssize_t n = ::write(fd, bytes + written, size - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the target's name on
  // incomplete content.
  if (ok && ::fsync(fd) != 0) ok = false;
  // Kept now because close may overwrite errno before the message is written.
  int savedErrno = errno;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) {
    FC_ERROR("files: cannot write %s: %s", path.c_str(), std::strerror(savedErrno));
    ::unlink(temporary.c_str());
    return false;
  }
  // Make the rename itself durable.
  int dir = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new content is already in place, so failing to open the directory does not change the
  // answer.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool fileExists(const std::string& path) {
  // stat follows symbolic links, so a link to a regular file counts, while a directory does not.
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isReadableFile(const std::string& path) { return fileExists(path) && ::access(path.c_str(), R_OK) == 0; }

std::uint64_t fileSize(const std::string& path) {
  struct stat st;
  // 0 stands for an empty file as well as for a missing one or something that is not a regular
  // file.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

bool removeFile(const std::string& path) {
  // Success means that the path is gone, so a file that was already missing counts too.
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  FC_ERROR("files: cannot remove %s: %s", path.c_str(), std::strerror(errno));
  return false;
}

}  // namespace platform
