/*
 * These tests run the file helpers against real temporary folders, since the results depend on
 * what the file system does with renames, missing paths and directories. The first three cover
 * writing, reading and removing by full path. The last two cover names turned into paths under the
 * writable and asset directories, where the rules differ: a writable name is a single component,
 * while an asset name may contain subfolders. Both directories are global settings that a test has
 * to set before it asks for paths.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "TempDirectory.h"
#include "platform/files/Files.h"

namespace {

using services_test::TempDirectory;

TEST(Files, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
  TempDirectory dir;
  const std::string path = dir.file("moregame.json");
  ASSERT_TRUE(platform::writeFileAtomically(path, std::string_view("{\"moregame\":[1,2,3]}")));
  // The second text is shorter than the first, so leftover bytes from the old content would show
  // up in the text and in the size of 2.
  ASSERT_TRUE(platform::writeFileAtomically(path, std::string_view("{}")));
  EXPECT_EQ(platform::readFileText(path), "{}");
  EXPECT_EQ(platform::fileSize(path), 2u);
  // Listing the whole folder shows that no temporary file stayed beside the target.
  EXPECT_EQ(dir.names(), std::vector<std::string>{"moregame.json"});

  // Zero bytes at the start and in the middle show that the length is carried along and the data
  // is not cut at a terminator.
  platform::Bytes binary = {0, 1, 255, 0, 7};
  ASSERT_TRUE(platform::writeFileAtomically(path, binary));
  EXPECT_EQ(platform::readFileBytes(path), binary);
}

TEST(Files, AFailedWriteReportsAndKeepsTheOldContent) {
  TempDirectory dir;
  // The parent folder does not exist, and writing does not create it.
  EXPECT_FALSE(platform::writeFileAtomically(dir.file("missing-folder/x.png"), std::string_view("data")));

  // The target is a directory: the rename fails, the temporary file goes away.
  std::filesystem::create_directory(dir.file("taken"));
  EXPECT_FALSE(platform::writeFileAtomically(dir.file("taken"), std::string_view("data")));
  EXPECT_EQ(dir.names(), std::vector<std::string>{"taken"});
}

TEST(Files, MissingFilesReadEmptyAndRemoveHarmlessly) {
  TempDirectory dir;
  EXPECT_TRUE(platform::readFileBytes(dir.file("none")).empty());
  EXPECT_FALSE(platform::fileExists(dir.file("none")));
  EXPECT_EQ(platform::fileSize(dir.file("none")), 0u);
  // Removing a missing file counts as success, since the wanted state is already there.
  EXPECT_TRUE(platform::removeFile(dir.file("none")));
  platform::writeFileAtomically(dir.file("a"), std::string_view("1"));
  EXPECT_TRUE(platform::removeFile(dir.file("a")));
  EXPECT_FALSE(platform::fileExists(dir.file("a")));
  EXPECT_FALSE(platform::fileExists(dir.path()));  // a directory is not a file
}

TEST(Files, OnlyPlainNamesGoUnderTheWritableDirectory) {
  TempDirectory dir;
  const std::string data = dir.file("nested/data");
  // Both levels, nested and data, are missing beforehand and are created by this call. The stored
  // path gains a closing slash, which the expected paths below rely on.
  ASSERT_TRUE(platform::setWritableDirectory(data));
  EXPECT_EQ(platform::writableDirectory(), data + "/");
  EXPECT_TRUE(std::filesystem::is_directory(data));

  struct Case {
    std::string name;
    bool accepted;
  } cases[] = {
      {"webPoster3.png", true},
      {"milk (2).png", true},
      {"...", true},
      {"", false},
      {".", false},
      {"..", false},
      {"../settings.sqlite", false},
      {"a/b.png", false},
      {"/etc/passwd", false},
      {"a\\b", false},
      {std::string("a\0b", 3), false},
  };
  for (const Case& c : cases) {
    auto path = platform::writablePath(c.name);
    EXPECT_EQ(path.has_value(), c.accepted) << c.name;
    if (path) {
      EXPECT_EQ(*path, data + "/" + c.name);
    }
  }
}

TEST(Files, AssetNamesStayInsideTheAssetDirectory) {
  TempDirectory dir;
  std::filesystem::create_directory(dir.file("particles"));
  std::ofstream(dir.file("milk (2).plist")) << "x";
  std::ofstream(dir.file("particles/fW_1.plist")) << "x";
  // A name that merely begins with two dots is ordinary, so the check has to compare whole path
  // components rather than search for the dots.
  std::ofstream(dir.file("..x")) << "x";
  const std::string previous = platform::assetDirectory();
  platform::setAssetDirectory(dir.path());

  struct Case {
    std::string name;
    bool safe;
    bool exists;
  } cases[] = {
      {"milk (2).plist", true, true},
      {"particles/fW_1.plist", true, true},
      {"..x", true, true},
      {"absent.png", true, false},
      {"particles", true, false},  // a folder is not an asset
      {"../secret", false, false},
      {"particles/../milk (2).plist", false, false},
      {"/etc/passwd", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::isSafeAssetName(c.name), c.safe) << c.name;
    EXPECT_EQ(platform::assetExists(c.name), c.exists) << c.name;
    // A refused name gives no path at all, whereas a missing but acceptable one such as absent.png
    // still gets its path.
    EXPECT_EQ(platform::assetPath(c.name), c.safe ? std::optional(dir.path() + c.name) : std::nullopt) << c.name;
  }
  platform::setAssetDirectory(previous);
}

}  // namespace
