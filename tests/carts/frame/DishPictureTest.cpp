// The dish picture hand-off: what the saved file holds (only the listed nodes, in order,
// with their children and opacity, on transparency, at the visible size in whole pixels, as
// an 8-bit RGBA PNG), that a failed save leaves no older dish behind, that the leave waits for
// the whole file, and that a reader decodes the file anew on every load.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "carts/frame/DishPicture.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/driver/Harness.h"
#include "platform/files/Files.h"

using namespace platform;

namespace {

constexpr const char* kFile = "dish.png";

const Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kYellow{255, 255, 0, 255};

class DishPicture : public ::testing::Test {
 protected:
  void start(Size visible) {
    harness_.reset();
    HeadlessOptions options;
    options.visibleSize = visible;
    harness_ = std::make_unique<Harness>(options);
    ASSERT_TRUE(harness_->start(&createEmptyScene));
  }
  void SetUp() override { start(Size(400, 300)); }
  void TearDown() override { harness_.reset(); }

  Node* layer() const { return SceneRunner::instance().getRunningScene()->getLayer(); }
  // A square of one colour, `side` pixels, centred at the point, added to the parent.
  static Sprite* square(Node* parent, Color4B colour, Vec2 at, int side = 100) {
    Image image(side, side);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) image.setPixel(x, y, colour);
    Sprite* sprite = Sprite::createWithTexture(Texture::createFromImage(image));
    sprite->setPosition(at);
    parent->addChild(sprite);
    return sprite;
  }
  static std::string path() { return *writablePath(kFile); }
  static Image saved() {
    std::optional<Image> image = Image::decodeFile(path(), 16384);  // whatever the screen's size
    return image ? *image : Image();
  }
  // The pixel under a world point (the picture's rows run top to bottom).
  static Color4B under(const Image& picture, Vec2 world) {
    return picture.pixel(int(world.x), picture.height - 1 - int(world.y));
  }

  std::unique_ptr<Harness> harness_;
};

TEST_F(DishPicture, HoldsOnlyTheListedNodesInListOrderOnTransparency) {
  Sprite* first = square(layer(), kRed, Vec2(100, 100));
  Sprite* second = square(layer(), kBlue, Vec2(150, 150));
  square(first, kYellow, Vec2(10, 90), 20);          // a child: drawn with its parent
  square(layer(), kGreen, Vec2(330, 230));            // not listed
  Sprite* faded = square(layer(), kBlue, Vec2(330, 60), 40);
  faded->setOpacity(128);
  second->setLocalZOrder(-1);                          // the list, not the tree, decides the order

  Node* const nodes[] = {second, first, faded};
  ASSERT_TRUE(carts::saveDishPicture(kFile, nodes));
  const std::vector<std::uint8_t> bytes = readFileBytes(path());
  ASSERT_GT(bytes.size(), 26u);
  EXPECT_EQ(bytes[24], 8);  // bit depth
  EXPECT_EQ(bytes[25], 6);  // colour type: RGBA
  const Image picture = saved();
  ASSERT_EQ(picture.width, 400);
  ASSERT_EQ(picture.height, 300);
  EXPECT_EQ(under(picture, Vec2(120, 120)), kRed);      // the overlap: the later node
  EXPECT_EQ(under(picture, Vec2(190, 190)), kBlue);
  EXPECT_EQ(under(picture, Vec2(60, 140)), kYellow);    // the child
  EXPECT_EQ(under(picture, Vec2(330, 230)).a, 0);       // the node left out
  EXPECT_EQ(under(picture, Vec2(5, 295)).a, 0);         // nothing drawn
  EXPECT_NEAR(under(picture, Vec2(330, 60)).a, 128, 2);  // the node's opacity
}

TEST_F(DishPicture, IsTheVisibleSizeInWholePixels) {
  const struct {
    Size visible;
    int width, height;
  } cases[] = {{{1024, 768}, 1024, 768},
               {{1280, 720}, 1280, 720},
               {{1366.75f, 768.5f}, 1366, 768},
               {{5120, 1440}, 5120, 1440}};  // wider than any asset may be
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    start(c.visible);
    Node* const nodes[] = {square(layer(), kRed, Vec2(200, 200))};
    ASSERT_TRUE(carts::saveDishPicture(kFile, nodes));
    const Image picture = saved();
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
    // The next scene reads it back whole.
    RefPtr<Texture> loaded = carts::loadDishTexture(kFile);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->pixelWidth(), c.width);
  }
}

TEST_F(DishPicture, AFailedSaveLeavesNoOlderDishBehind) {
  Node* const nodes[] = {square(layer(), kRed, Vec2(100, 100))};
  ASSERT_TRUE(carts::saveDishPicture(kFile, nodes));
  ASSERT_TRUE(fileExists(path()));
  EXPECT_FALSE(carts::saveDishPicture(kFile, nodes, Size(0, 0)));
  EXPECT_FALSE(fileExists(path()));
  EXPECT_EQ(carts::loadDishPicture(kFile), nullptr);
  EXPECT_FALSE(carts::saveDishPicture("../dish.png", nodes));
}

TEST_F(DishPicture, HandOffLeavesOnALaterFrameWithTheWholeFileWritten) {
  Node* const nodes[] = {square(layer(), kRed, Vec2(100, 100))};
  int leaves = 0;
  std::optional<Image> seenByTheLeave;
  EXPECT_TRUE(carts::handOffDishPicture(*layer(), kFile, nodes, [&] {
    ++leaves;
    seenByTheLeave = Image::decodeFile(path());
  }));
  EXPECT_EQ(leaves, 0);
  harness_->frames(2);
  ASSERT_EQ(leaves, 1);
  ASSERT_TRUE(seenByTheLeave);
  EXPECT_EQ(under(*seenByTheLeave, Vec2(100, 100)), kRed);
  harness_->wait(0.5);
  EXPECT_EQ(leaves, 1);
}

TEST_F(DishPicture, EveryLoadDecodesTheFileAnew) {
  Sprite* red = square(layer(), kRed, Vec2(100, 100));
  Sprite* blue = square(layer(), kBlue, Vec2(100, 100));
  Node* const first[] = {red};
  Node* const second[] = {blue};
  ASSERT_TRUE(carts::saveDishPicture(kFile, first));
  Sprite* shown = carts::loadDishPicture(kFile);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getContentSize(), Size(400, 300));
  EXPECT_EQ(under(shown->getTexture()->toImage(), Vec2(100, 100)), kRed);

  ASSERT_TRUE(carts::saveDishPicture(kFile, second));  // a second dish in the same run
  Texture* again = carts::loadDishTexture(kFile);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(under(again->toImage(), Vec2(100, 100)), kBlue);
  EXPECT_FALSE(TextureCache::instance().contains(kFile));
  EXPECT_FALSE(TextureCache::instance().contains(path()));

  ASSERT_TRUE(removeFile(path()));
  EXPECT_EQ(carts::loadDishPicture(kFile), nullptr);
}

}  // namespace
