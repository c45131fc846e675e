#pragma once
// File utilities: the writable directory, the asset directory and whole-file reads and
// atomic writes.
//
// The writable directory holds everything the game saves (the settings store, the cached
// web documents, poster and dish pictures). The game only ever puts plain file names that it
// builds itself there: `writablePath` refuses a name with a path separator or "..", so no
// text from outside (a web document, a host answer) can point a write elsewhere.
//
// Asset names are relative paths inside the asset directory; they may contain spaces and
// parentheses ("milk (2).plist") and sub-folders, but never ".." components or an absolute
// path.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using Bytes = std::vector<std::uint8_t>;

// --- Writable directory -------------------------------------------------------------------

// Sets the writable directory (the driver's --data DIR) and creates it when missing.
// False (directory unchanged) when it cannot be created.
bool setWritableDirectory(const std::string& directory);

// The writable directory's path, always with a trailing '/'. Unless set, a per-user
// directory ($XDG_DATA_HOME/foodcarts/ or ~/.local/share/foodcarts/), created on first use.
std::string writableDirectory();

// The full path of a plain file name in the writable directory; empty (and a log line) for
// a name that is empty, contains '/' or '\\' or a NUL, or is "." or "..".
std::optional<std::string> writablePath(std::string_view name);

// Whether `name` is a plain file name that may go under the writable directory.
bool isPlainFileName(std::string_view name);

// --- Assets -------------------------------------------------------------------------------

// Sets the asset directory (the driver's --assets DIR). Default: FC_DEFAULT_ASSETS.
void setAssetDirectory(const std::string& directory);
// The asset directory's path with a trailing '/'.
std::string assetDirectory();

// Whether `name` is an acceptable asset name (relative, no "..", no NUL, not empty).
bool isSafeAssetName(std::string_view name);
// The full path of an asset; empty (and a log line) for a refused name. The file need not exist.
std::optional<std::string> assetPath(std::string_view name);
// True when the name is acceptable and the file exists as a regular file.
bool assetExists(std::string_view name);

// --- Whole files (full paths) -------------------------------------------------------------

// The whole content; empty when the file is missing or unreadable.
Bytes readFileBytes(const std::string& path);
std::string readFileText(const std::string& path);

// Writes the whole content atomically: a temporary file in the same folder, fsync, rename
// over the target, fsync of the folder. On failure the old content (if any) is untouched,
// the temporary file is removed and false is returned (with a log line).
bool writeFileAtomically(const std::string& path, const void* data, std::size_t size);
inline bool writeFileAtomically(const std::string& path, const Bytes& data) {
  return writeFileAtomically(path, data.data(), data.size());
}
inline bool writeFileAtomically(const std::string& path, std::string_view data) {
  return writeFileAtomically(path, data.data(), data.size());
}

// True for an existing regular file.
bool fileExists(const std::string& path);
// True for an existing regular file this process may read (not a folder).
bool isReadableFile(const std::string& path);
// Size in bytes; 0 when missing.
std::uint64_t fileSize(const std::string& path);
// Removes a file; true when it is gone afterwards (also when it never existed).
bool removeFile(const std::string& path);

}  // namespace platform
