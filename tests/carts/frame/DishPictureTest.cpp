// The dish picture hand-off: what the saved file holds (only the listed nodes, in order,
// with their children and opacity, on transparency, at the visible size in whole pixels, as
// an 8-bit RGBA PNG), a dish saved at the lower-left corner of the scene's own larger canvas
// with what hangs over its edges, that a failed save leaves no older dish behind, that the leave waits for
// the whole file, that a reader decodes the file anew on every load, that the readers that
// never give null stand in a transparent picture of the size the writer draws, and that the
// cached reader shares one picture with the scenes of a visit and reads a rewritten file
// on the next visit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "app/ScreenManager.h"
#include "carts/frame/DishPicture.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/RenderTexture.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/driver/Harness.h"
#include "platform/files/Files.h"
#include "tests/carts/CartTestSupport.h"
#include "tests/support/SceneTestSupport.h"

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

TEST_F(DishPicture, IntoTheScenesOwnCanvasItDrawsOverWhatTheCanvasHoldsAndSchedulesNothing) {
  RenderTexture* canvas = RenderTexture::create(120, 80);
  ASSERT_NE(canvas, nullptr);
  layer()->addChild(canvas);
  Node* const earlier[] = {square(layer(), kGreen, Vec2(30, 40), 40)};
  canvas->begin();
  canvas->visitNode(earlier[0]);
  canvas->end();
  Node* const nodes[] = {square(layer(), kRed, Vec2(90, 40), 40)};
  ASSERT_TRUE(carts::saveDishPicture(*canvas, kFile, nodes));
  const Image picture = saved();
  ASSERT_EQ(picture.width, 120) << "the canvas's size";
  ASSERT_EQ(picture.height, 80);
  EXPECT_EQ(under(picture, Vec2(30, 40)), kGreen) << "not cleared";
  EXPECT_EQ(under(picture, Vec2(90, 40)), kRed);
  EXPECT_EQ(under(picture, Vec2(60, 75)).a, 0);
  EXPECT_EQ(canvas->pixel(90, 40), kRed) << "the canvas shows what was saved";
  EXPECT_FALSE(layer()->isScheduled(carts::kDishPictureLeaveKey));

  // A refused name fails and touches no other file.
  EXPECT_FALSE(carts::saveDishPicture(*canvas, "../dish.png", nodes));
  ASSERT_TRUE(fileExists(path()));
}

TEST_F(DishPicture, ADishSavedIntoALargerCanvasStandsAtItsLowerLeftWithWhatHangsOverItsEdges) {
  // A 100 by 60 dish at half its size in a canvas a quarter larger: 62 by 37 pixels.
  RenderTexture* canvas = RenderTexture::create(62, 37);
  ASSERT_NE(canvas, nullptr);
  canvas->setVisible(false);
  layer()->addChild(canvas, 10);
  Image cake(100, 60);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 100; ++x) cake.setPixel(x, y, kRed);
  Sprite* dish = Sprite::createWithTexture(Texture::createFromImage(cake));
  dish->setPosition(300, 200);
  layer()->addChild(dish);
  square(dish, kBlue, Vec2(100, 30), 20);  // over the right edge, in the dish's coordinates
  Sprite* shown = carts::saveDishIntoCanvas(*canvas, *dish, 0.5f, kFile);
  ASSERT_NE(shown, nullptr);
  const Image picture = saved();
  ASSERT_EQ(picture.width, 62);
  ASSERT_EQ(picture.height, 37);
  EXPECT_EQ(dish->getPosition(), Vec2(25, 15)) << "the whole halves of 50 by 30";
  EXPECT_EQ(under(picture, Vec2(1, 1)), kRed) << "the dish's lower-left corner on the canvas's";
  EXPECT_EQ(under(picture, Vec2(48, 28)), kRed);
  EXPECT_EQ(under(picture, Vec2(54, 15)), kBlue) << "what hangs over the right edge stays";
  EXPECT_EQ(under(picture, Vec2(60, 35)).a, 0) << "the margin is transparent elsewhere";
  EXPECT_EQ(under(picture, Vec2(20, 33)).a, 0);
  EXPECT_FALSE(dish->isVisible());
  EXPECT_EQ(dish->getLocalZOrder(), -10);
  EXPECT_EQ(shown->getName(), "dishPicture");
  EXPECT_EQ(shown->getTexture(), canvas->getTexture());
  EXPECT_EQ(shown->getParent(), nullptr) << "for the scene to place";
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

// ---- the readers that never give null ------------------------------------------------------

TEST_F(DishPicture, AStandInHasThePixelSizeTheWriterDrawsAt) {
  start(Size(1280, 720));  // min 0.9375
  const float m = 0.9375f;
  const struct {
    const char* what;
    float margin;
    Size expected;
  } cases[] = {
      {"the picture at min", 1, Size(960, 309)},                   // 1024 x 330 at 0.9375
      {"with a quarter's margin on top", 1.25f, Size(1200, 386)},  // and at 1.25
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(carts::dishPictureSizeOf("table_eat_serve.png", m, c.margin), c.expected);
  }
  EXPECT_EQ(carts::dishPictureSize(), Size(1280, 720));
}

TEST_F(DishPicture, AMissingOrUndecodableFileReadsAsATransparentStandInThatIsNeverCached) {
  const struct {
    const char* what;
    carts::DishReading reading;
    bool undecodable;
    Size standIn;
  } cases[] = {
      {"read anew, missing", carts::DishReading::Anew, false, Size(400, 300)},
      {"read anew, undecodable", carts::DishReading::Anew, true, Size(37, 20)},
      {"cached, missing", carts::DishReading::Cached, false, Size(120, 80)},
      {"cached, undecodable", carts::DishReading::Cached, true, Size(400, 300)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    removeFile(path());
    if (c.undecodable) writeFileAtomically(path(), std::string_view("\x89PNG\r\n\x1a\n garbage"));
    auto read = [&c] {
      return c.reading == carts::DishReading::Cached ? carts::cachedDishPicture(kFile, c.standIn)
                                                     : carts::readDishPicture(kFile, c.standIn);
    };
    Texture* standIn = read();
    ASSERT_NE(standIn, nullptr);
    EXPECT_FALSE(standIn->isPlaceholder());
    EXPECT_EQ(standIn->contentSize(), c.standIn);
    const Image pixels = standIn->toImage();
    EXPECT_TRUE(std::all_of(pixels.pixels.begin(), pixels.pixels.end(), [](std::uint8_t v) { return v == 0; }));
    EXPECT_FALSE(TextureCache::instance().contains(kFile));

    // The dish arrives: the next read shows it.
    Node* const nodes[] = {square(layer(), kRed, Vec2(100, 100))};
    ASSERT_TRUE(carts::saveDishPicture(kFile, nodes));
    Texture* dish = read();
    ASSERT_NE(dish, nullptr);
    EXPECT_EQ(under(dish->toImage(), Vec2(100, 100)), kRed);
    EXPECT_EQ(TextureCache::instance().contains(kFile), c.reading == carts::DishReading::Cached);
    TextureCache::instance().removeTexture(kFile);
  }
}

// ---- visits: the cached reader across scene switches ---------------------------------------

// A scene that shows the dish picture through the cached reader.
class CachedDishScene : public Layer {
 public:
  static Layer* create() { return createObject<CachedDishScene>(); }
  std::string className() const override { return "CachedDishScene"; }
  bool init() override {
    if (!Layer::init()) return false;
    dish_ = Sprite::createWithTexture(carts::cachedDishPicture(kFile, Size(10, 10)));
    addChild(dish_);
    return true;
  }
  Texture* shown() const { return dish_->getTexture(); }

 private:
  Sprite* dish_ = nullptr;
};

class DishPictureVisits : public cart_test::CartFixture {
 protected:
  void SetUp() override {
    startRun([] { return Scene::createWithLayer(test_support::StandInLayer::create("Pizza_Level4")); },
             Size(1024, 768), {"Pizza_Level4"});
    // The scenes of a visit that read the picture: the cutting scene and the finale.
    for (const char* name : {"Pizza_Level5", "Pizza_Level6"}) {
      registerScene(name, [] { return Scene::createWithLayer(CachedDishScene::create()); });
    }
  }
  static void writePicture(Color4B colour) {
    Image picture(20, 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) picture.setPixel(x, y, colour);
    ASSERT_TRUE(picture.saveToFile(*writablePath(kFile), ImageFormat::PNG));
  }
  // A scene switch and its fade; the scene before is gone afterwards.
  void switchWith(void (*screenSwitch)()) {
    screenSwitch();
    h().wait(0.5);
  }
  Texture* shown() const {
    CachedDishScene* scene = test_support::runningScreen<CachedDishScene>();
    return scene ? scene->shown() : nullptr;
  }
  static Color4B colourOf(const Texture* texture) { return texture->toImage().pixel(10, 10); }
};

TEST_F(DishPictureVisits, TheScenesOfAVisitShareThePictureTheRunningSceneHolds) {
  writePicture(kRed);
  switchWith(&ScreenManager::onPizza_Level5);
  Texture* cutting = shown();
  ASSERT_NE(cutting, nullptr);
  EXPECT_EQ(colourOf(cutting), kRed);

  writePicture(kBlue);  // the file changes while the scene that holds its picture runs
  switchWith(&ScreenManager::onPizza_Level6);
  ASSERT_NE(shown(), nullptr);
  EXPECT_EQ(shown(), cutting) << "the purge of the switch kept the running scene's picture";
  EXPECT_EQ(colourOf(shown()), kRed);
}

TEST_F(DishPictureVisits, AFileRewrittenBetweenTwoVisitsShowsTheNewPicture) {
  writePicture(kRed);
  switchWith(&ScreenManager::onPizza_Level6);
  ASSERT_NE(shown(), nullptr);
  EXPECT_EQ(colourOf(shown()), kRed);

  switchWith(&ScreenManager::onPizza_Level4);  // the next dish is made
  writePicture(kBlue);
  switchWith(&ScreenManager::onPizza_Level6);
  ASSERT_NE(shown(), nullptr);
  EXPECT_EQ(colourOf(shown()), kBlue);
}

}  // namespace
