// The dish canvas held by a step scene of its own (not a finale): the dish drawn into it over
// opaque black with the plate then seen only through it, a bite that leaves a transparent
// hole of the bite mask's size where the pan beneath shows, and the crop mask that only a
// canvas with one has. Played on a small bench scene, in the nachos cream scene's form
// (small bites, no crop mask), in the finales' form and with an eraser of the scene's own.

#include <gtest/gtest.h>

#include <string>

#include "app/Globals.h"
#include "carts/frame/CookingScene.h"
#include "carts/frame/DishCanvas.h"
#include "platform/draw/RenderTexture.h"
#include "platform/draw/Sprite.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/CartTestSupport.h"

using namespace platform;
using namespace cart_test;
using carts::design;

namespace {

constexpr const char* kDrawn[] = {"pan", "plate"};
constexpr const char* kThroughCanvas[] = {"plate"};

const carts::SceneParameters kBenchScene = {
    .form = carts::SceneForm::Step,
    .backdrop = "bench_bg.png",
};

// What the next bench's canvas is.
const carts::DishCanvasParameters* gCanvas = nullptr;

// A plate on a pan; the plate's box takes bites once the level has opened.
class CanvasBench : public carts::CookingScene {
 public:
  static Scene* createScene() { return sceneWith<CanvasBench>(); }
  static CanvasBench* create() { return createObject<CanvasBench>(); }
  std::string className() const override { return "CanvasBench"; }
  CanvasBench() : CookingScene(kBenchScene) {}

  carts::DishCanvas& dish() { return dish_; }

  void onTouchesBegan(const std::vector<Touch*>& touches, Event* event) override {
    CookingScene::onTouchesBegan(touches, event);
    Node* plate = named("plate");
    if (plate->getBoundingBox().containsPoint(touchPoint())) dish_.bite(convertToNodeSpace(touchPoint()));
  }

 protected:
  void addSprites() override {
    addPicture(this, "bench_pan.png", design(512, 200), 3 * minScale(), 3, "pan");
    addPicture(this, "bench_plate.png", design(512, 200), 2 * minScale(), 3, "plate");
    dish_.build(*this, scale_, *gCanvas);
  }
  void levelOpening() override { dish_.draw(); }

 private:
  carts::DishCanvas dish_;
};

class StepSceneCanvas : public CartFixture {
 protected:
  CanvasBench* bench() const { return dynamic_cast<CanvasBench*>(frame()); }
  Color4B canvasAt(Vec2 world) const {
    RenderTexture* canvas = bench()->dish().canvas();
    return canvas->pixel(int(world.x), canvas->pixelHeight() - 1 - int(world.y));
  }
  // The recipe note closes: the level opens and draws the dish.
  void closeTheNote() {
    waitUntil(0.5);
    ASSERT_NE(popup(), nullptr);
    popup()->removeFromParent();
    RingIndex = kRingClosed;
    h().frames(1);
    ASSERT_TRUE(bench()->isTouchOn());
  }
};

TEST_F(StepSceneCanvas, ABiteLeavesATransparentHoleOfTheMasksSize) {
  const struct {
    const char* what;
    carts::DishCanvasParameters canvas;
    bool holeAt35;    // the bite mask, 60 px a side, at its scale times min 0.9375: half
                      // 30.9 px at 1.1, 39.4 px at 1.4
    int alphaAbove;   // the canvas above the table: cleared only by a crop mask
  } cases[] = {
      {"a step scene's small bites, no crop mask",
       {.drawn = kDrawn, .shownThroughCanvas = kThroughCanvas, .biteMaskScale = 1.1f, .cropMask = false}, false, 255},
      {"the finales' bites and crop mask",
       {.drawn = kDrawn, .shownThroughCanvas = kThroughCanvas, .biteMaskScale = 1.4f, .cropMask = true}, true, 0},
      // A paint brush of the scene's own, 240 x 60 px at the min scale: wide and flat.
      {"a scene's own eraser",
       {.drawn = kDrawn, .shownThroughCanvas = kThroughCanvas, .biteMask = "detect_hotizontal.png",
        .biteMaskScale = 1, .cropMask = false}, true, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gCanvas = &c.canvas;
    startRun(&CanvasBench::createScene, Size(1280, 720));
    EXPECT_FALSE(bench()->dish().canvas()->isVisible()) << "nothing is drawn before the level opens";
    EXPECT_EQ(bench()->dish().cropMask() != nullptr, c.canvas.cropMask);
    closeTheNote();

    Node* plate = bench()->named("plate");
    const Vec2 middle = middleOf(plate);
    EXPECT_TRUE(bench()->dish().canvas()->isVisible());
    EXPECT_FALSE(plate->isVisible()) << "seen only through the canvas";
    EXPECT_TRUE(bench()->named("pan")->isVisible());
    EXPECT_EQ(canvasAt(middle).a, 255);
    EXPECT_EQ(canvasAt(onScreen(Vec2(512, 650))).a, c.alphaAbove);

    h().tap(middle);
    EXPECT_EQ(canvasAt(middle).a, 0) << "the pan shows through the hole";
    EXPECT_EQ(canvasAt(middle + Vec2(28, 0)).a, 0);
    EXPECT_EQ(canvasAt(middle + Vec2(35, 0)).a, c.holeAt35 ? 0 : 255);
    EXPECT_EQ(canvasAt(middle + Vec2(100, 0)).a, c.canvas.biteMask == std::string("eating.png") ? 255 : 0);
    EXPECT_EQ(canvasAt(middle + Vec2(0, -50)).a, 255) << "beyond the bite the dish is whole";

    bench()->dish().draw();
    EXPECT_EQ(canvasAt(middle).a, 255) << "drawn whole again";
  }
  gCanvas = nullptr;
}

}  // namespace
