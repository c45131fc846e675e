/*
 * Puts real, broken and missing picture files into the fixture's asset and writable folders and
 * checks which texture TextureCache hands back for each name. Assets that cannot be shown give a
 * placeholder, while saved pictures and uncached loads give null. The cache is one shared
 * instance, so an entry left by one step affects the next lookup of that name. Purging drops a
 * texture only when the cache is its last holder, so the purge tests drain the autorelease pool
 * first, because references waiting there count as holders.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "DrawTestSupport.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "tests/support/HostilePictures.h"

using namespace platform;
using namespace draw_test;

namespace {

class TextureCacheTest : public DrawFixture {};

// Counts lines, not occurrences: a line that holds the name twice adds one, as the comparison
// yields 0 or 1. A last line without a newline counts as well.
std::size_t linesNaming(const std::string& log, const std::string& name) {
  std::istringstream lines(log);
  std::size_t count = 0;
  for (std::string line; std::getline(lines, line);) count += line.find(name) != std::string::npos;
  return count;
}

TEST_F(TextureCacheTest, PlaceholderSizesComeFromTheTable) {
  // Fields are separated by tabs, so a name may hold spaces. The last line ends in a carriage
  // return too, and its height must still read as 40. The * line gives the size for names without
  // a usable line.
  writeFileAtomically(assets_.file("placeholder-sizes.tsv"),
                      std::string_view("# name\twidth\theight\n"
                                       "bg.png\t1024\t768\n"
                                       "*\t32\t16\n"
                                       "broken.png\twide\t3\n"
                                       "button (2).png\t90\t40\r\n"));
  struct Case {
    const char* name;
    int width, height;
  } cases[] = {
      {"bg.png", 1024, 768},
      {"button (2).png", 90, 40},
      {"broken.png", 32, 16},  // a bad line counts as absent
      {"other.png", 32, 16},
  };
  for (const auto& c : cases) {
    Texture* texture = TextureCache::instance().get(c.name);
    ASSERT_NE(texture, nullptr) << c.name;
    EXPECT_TRUE(texture->isPlaceholder()) << c.name;
    EXPECT_EQ(texture->pixelWidth(), c.width) << c.name;
    EXPECT_EQ(texture->pixelHeight(), c.height) << c.name;
  }
}

TEST_F(TextureCacheTest, WithoutTableOrDefaultLineTheBoxIs64Square) {
  // The parsed table stays local and is not handed to the cache; the lookup below has no table to
  // go by and falls back to 64 by 64.
  auto table = parsePlaceholderSizes("a.png\t5\t6\n# comment\n");
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table["a.png"].width, 5);
  Texture* texture = TextureCache::instance().get("nowhere.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->pixelWidth(), 64);
  EXPECT_EQ(texture->pixelHeight(), 64);
}

TEST_F(TextureCacheTest, PlaceholderColourIsStableAndDiffersByName) {
  // Two separate placeholders are made, so their equal pixels show that the same name and size
  // give the same picture.
  Image a1 = Texture::createPlaceholder("burger.png", 40, 40)->toImage();
  Image a2 = Texture::createPlaceholder("burger.png", 40, 40)->toImage();
  Image b = Texture::createPlaceholder("fries.png", 40, 40)->toImage();
  EXPECT_EQ(a1.pixels, a2.pixels);
  EXPECT_NE(a1.pixel(3, 3), b.pixel(3, 3));
  EXPECT_EQ(a1.pixel(3, 3).a, 255);
  // The name is written on it: the box is not a single colour inside its border.
  bool marked = false;
  for (int y = 1; y < 39 && !marked; ++y)
    for (int x = 1; x < 39; ++x)
      if (a1.pixel(x, y) != a1.pixel(1, 1)) marked = true;
  EXPECT_TRUE(marked);
}

TEST_F(TextureCacheTest, RealPictureDroppedInReplacesItsPlaceholder) {
  Texture* before = TextureCache::instance().get("dish.png");
  ASSERT_TRUE(before->isPlaceholder());
  ASSERT_TRUE(writePng(assets_.file("dish.png"), solidImage(3, 5, kRed)));
  // A cached placeholder does not block the file: the next lookup finds the picture and swaps it
  // in, and after that the same texture is returned.
  Texture* after = TextureCache::instance().get("dish.png");
  EXPECT_FALSE(after->isPlaceholder());
  EXPECT_EQ(after->pixelWidth(), 3);
  EXPECT_EQ(after->toImage().pixel(1, 1), kRed);
  EXPECT_EQ(TextureCache::instance().get("dish.png"), after);
}

TEST_F(TextureCacheTest, UndecodablePictureIsAPlaceholderNotACrash) {
  // The bytes open with the PNG signature, so a check of the signature alone would accept them;
  // the failure has to come from decoding.
  writeFileAtomically(assets_.file("bad.png"), std::string_view("\x89PNG\r\n\x1a\n garbage"));
  Texture* texture = TextureCache::instance().get("bad.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_TRUE(texture->isPlaceholder());
  EXPECT_EQ(TextureCache::instance().loadUncached(assets_.file("bad.png")), nullptr);
}

TEST_F(TextureCacheTest, HostileAssetsArePlaceholdersWithOneLineNamingTheFile) {
  for (const auto& c : test_support::hostilePictures(kMaxPictureSide)) {
    ASSERT_TRUE(writeFileAtomically(assets_.file(c.fileName), c.bytes)) << c.name;
    ::testing::internal::CaptureStderr();
    Texture* texture = TextureCache::instance().get(c.fileName);
    // Removing the entry makes the second get look the name up afresh. The log must still hold a
    // single line, so the record of what was reported has to outlive the cache entry.
    TextureCache::instance().removeTexture(c.fileName);
    TextureCache::instance().get(c.fileName);  // asked again: no second line
    // Capture ends before the ASSERT below can leave the test, so a failure there does not leave
    // stderr redirected.
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(texture, nullptr) << c.name;
    EXPECT_EQ(texture->isPlaceholder(), !c.shows) << c.name;
    if (c.shows) {
      EXPECT_EQ(texture->pixelWidth(), c.width) << c.name;
      EXPECT_EQ(texture->pixelHeight(), c.height) << c.name;
    }
    EXPECT_EQ(linesNaming(log, c.fileName), c.shows ? 0u : 1u) << c.name << ": " << log;
    EXPECT_EQ(TextureCache::instance().loadUncached(assets_.file(c.fileName)) != nullptr, c.shows) << c.name;
    TextureCache::instance().clear();
    // Drained only now, since texture is read above after its cache entry was removed.
    AutoreleasePool::drain();
  }
}

TEST_F(TextureCacheTest, PurgeRemovesOnlyTexturesNothingElseHolds) {
  ASSERT_TRUE(writePng(assets_.file("kept.png"), solidImage(2, 2, kRed)));
  ASSERT_TRUE(writePng(assets_.file("global.png"), solidImage(2, 2, kGreen)));
  ASSERT_TRUE(writePng(assets_.file("dropped.png"), solidImage(2, 2, kBlue)));
  RefPtr<Sprite> sprite = Sprite::create("kept.png");
  RefPtr<Texture> global = TextureCache::instance().get("global.png");
  TextureCache::instance().get("dropped.png");
  // Without this the pool would still hold the new textures and dropped.png would survive the
  // purge.
  AutoreleasePool::drain();
  TextureCache::instance().removeUnusedTextures();
  EXPECT_TRUE(TextureCache::instance().contains("kept.png"));
  EXPECT_TRUE(TextureCache::instance().contains("global.png"));
  EXPECT_FALSE(TextureCache::instance().contains("dropped.png"));
  EXPECT_EQ(TextureCache::instance().size(), 2u);

  // With the pool already drained, releasing these two leaves the cache as the last holder, so the
  // second purge empties it.
  sprite.reset();
  global.reset();
  TextureCache::instance().removeUnusedTextures();
  EXPECT_EQ(TextureCache::instance().size(), 0u);
}

TEST_F(TextureCacheTest, AfterPurgeARewrittenFileIsReadAgain) {
  ASSERT_TRUE(writePng(assets_.file("poster.png"), solidImage(2, 2, kRed)));
  EXPECT_EQ(TextureCache::instance().get("poster.png")->toImage().pixel(0, 0), kRed);
  // Unlike a placeholder, a cached real picture is not checked against its file, so red remains
  // until a purge removes the entry.
  ASSERT_TRUE(writePng(assets_.file("poster.png"), solidImage(2, 2, kBlue)));
  EXPECT_EQ(TextureCache::instance().get("poster.png")->toImage().pixel(0, 0), kRed);  // cached
  AutoreleasePool::drain();
  TextureCache::instance().removeUnusedTextures();
  EXPECT_EQ(TextureCache::instance().get("poster.png")->toImage().pixel(0, 0), kBlue);
}

TEST_F(TextureCacheTest, SavedPicturesAreCachedUnderTheirFileNameUntilThePurge) {
  const std::string path = writable_.file("GeneratedRenderTexture.png");
  // Missing, then undecodable: no picture and no placeholder, and nothing is cached.
  EXPECT_EQ(TextureCache::instance().getWritable("GeneratedRenderTexture.png"), nullptr);
  writeFileAtomically(path, std::string_view("\x89PNG\r\n\x1a\n garbage"));
  EXPECT_EQ(TextureCache::instance().getWritable("GeneratedRenderTexture.png"), nullptr);
  EXPECT_FALSE(TextureCache::instance().contains("GeneratedRenderTexture.png"));
  // A placeholder of that name from an asset lookup does not hide the saved picture.
  ASSERT_TRUE(TextureCache::instance().get("GeneratedRenderTexture.png")->isPlaceholder());

  ASSERT_TRUE(writePng(path, solidImage(4, 3, kRed)));
  RefPtr<Texture> held = TextureCache::instance().getWritable("GeneratedRenderTexture.png");
  ASSERT_TRUE(held);
  EXPECT_FALSE(held->isPlaceholder());
  EXPECT_EQ(held->pixelWidth(), 4);
  EXPECT_EQ(held->toImage().pixel(0, 0), kRed);
  EXPECT_EQ(TextureCache::instance().get("GeneratedRenderTexture.png"), held.get()) << "one entry, the plain name";

  // The file changes while held still points at the red texture. The purge must keep that entry,
  // so the lookup gives the old texture and not the new file.
  ASSERT_TRUE(writePng(path, solidImage(4, 3, kBlue)));
  AutoreleasePool::drain();
  TextureCache::instance().removeUnusedTextures();
  EXPECT_EQ(TextureCache::instance().getWritable("GeneratedRenderTexture.png"), held.get()) << "still held";

  held.reset();
  TextureCache::instance().removeUnusedTextures();
  Texture* reread = TextureCache::instance().getWritable("GeneratedRenderTexture.png");
  ASSERT_NE(reread, nullptr);
  EXPECT_EQ(reread->toImage().pixel(0, 0), kBlue);
  // Null although the plain name is cached: the folder part is not stripped from the name to find
  // a match.
  EXPECT_EQ(TextureCache::instance().getWritable("../GeneratedRenderTexture.png"), nullptr);
}

TEST_F(TextureCacheTest, UncachedLoadsReadTheFileEachTime) {
  std::string path = writable_.file("bakedBurgerGarnished.png");
  ASSERT_TRUE(writePng(path, solidImage(4, 3, kGreen)));
  RefPtr<Texture> first = TextureCache::instance().loadUncached(path);
  ASSERT_TRUE(writePng(path, solidImage(4, 3, kBlue)));
  RefPtr<Texture> second = TextureCache::instance().loadUncached(path);
  ASSERT_TRUE(first && second);
  // The first texture keeps its green after the file is overwritten, so its pixels were taken at
  // load time.
  EXPECT_EQ(first->toImage().pixel(0, 0), kGreen);
  EXPECT_EQ(second->toImage().pixel(0, 0), kBlue);
  EXPECT_EQ(TextureCache::instance().size(), 0u);
}

TEST_F(TextureCacheTest, SetPictureResetsTheSizeSetTextureKeepsTheRect) {
  ASSERT_TRUE(writePng(assets_.file("small.png"), solidImage(4, 6, kRed)));
  ASSERT_TRUE(writePng(assets_.file("large.png"), solidImage(20, 10, kBlue)));
  RefPtr<Sprite> sprite = Sprite::create("small.png");
  EXPECT_EQ(sprite->getContentSize(), Size(4, 6));
  EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));

  // Only the texture changes, so the sprite now shows a 4 by 6 corner of the larger picture;
  // setPicture below takes the new picture's full size.
  sprite->setTexture(TextureCache::instance().get("large.png"));
  EXPECT_EQ(sprite->getContentSize(), Size(4, 6));
  EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 4, 6));

  sprite->setPicture("large.png");
  EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
  EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 20, 10));
  EXPECT_EQ(sprite->getPictureName(), "large.png");

  RefPtr<Sprite> part = Sprite::createWithTexture(sprite->getTexture(), Rect(2, 1, 5, 3));
  EXPECT_EQ(part->getContentSize(), Size(5, 3));
}

}  // namespace
