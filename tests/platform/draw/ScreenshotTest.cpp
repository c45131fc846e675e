/*
 * Draws small scenes of single-colour sprites and checks chosen pixels, once through the running
 * scene and a saved PNG and once from a node outside any scene, to pin down the flip between world
 * rows and image rows.
 */
#include <gtest/gtest.h>

#include "DrawTestSupport.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Screenshot.h"
#include "platform/draw/Sprite.h"

using namespace platform;
using namespace draw_test;

namespace {

class ScreenshotTest : public DrawFixture {
 protected:
  void TearDown() override {
    // The runner is one instance for the whole process, so it is reset before another test can use
    // it.
    SceneRunner::instance().resetForTests();
    DrawFixture::TearDown();
  }
};

TEST_F(ScreenshotTest, RunningSceneAtTheVisibleSizeSavedAsPng) {
  SceneRunner& runner = SceneRunner::instance();
  runner.resetForTests();
  runner.setVisibleSize(Size(32, 24));
  Scene* scene = Scene::create();
  RefPtr<Texture> red = Texture::createFromImage(solidImage(4, 4, kRed));
  Sprite* sprite = Sprite::createWithTexture(red.get());
  sprite->setAnchorPoint(Vec2(0, 0));
  sprite->setPosition(0, 0);
  scene->addChild(sprite);
  runner.runWithScene(scene);

  Image shot = captureScreen();
  EXPECT_EQ(shot.width, 32);
  EXPECT_EQ(shot.height, 24);
  EXPECT_EQ(shot.pixel(0, 23), kRed);   // world (0, 0) is the bottom-left
  EXPECT_EQ(shot.pixel(10, 10), kBlack);

  std::string path = writable_.file("shot.png");
  ASSERT_TRUE(saveScreenshot(path));
  auto decoded = Image::decodeFile(path);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 32);
  EXPECT_EQ(decoded->pixel(3, 20), kRed);
}

TEST_F(ScreenshotTest, AnyNodeWithItsChildren) {
  RefPtr<Node> root = Node::create();
  RefPtr<Texture> blue = Texture::createFromImage(solidImage(2, 2, kBlue));
  Sprite* child = Sprite::createWithTexture(blue.get());
  child->setPosition(5, 5);
  root->addChild(child);
  // The child's centre comes to (7, 5), so with its centred anchor it covers columns 6 and 7;
  // column 4 would be blue if the root's offset were dropped.
  root->setPosition(2, 0);
  Image image = renderNodeToImage(root.get(), 10, 10, Color4F{0, 0, 0, 0});
  EXPECT_EQ(image.pixel(6, 4), kBlue);
  EXPECT_EQ(image.pixel(4, 4), kClear);
}

}  // namespace
