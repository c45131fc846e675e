// The burger finale, played: the table with the handed-over burger, the serve button, the
// served customer's walk-in, nine bites eaten out of the dish canvas, the cheer, the
// eat/serve button's next customer, Next to the final popup, the customer rotation, and a
// missing dish picture. At the design size and on a wide screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "app/ScreenManager.h"
#include "app/SettingsKeys.h"
#include "carts/burger/Burger_Level7.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/RenderTexture.h"
#include "platform/draw/Sprite.h"
#include "platform/files/Files.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/CartTestSupport.h"

using namespace platform;
using namespace cart_test;

namespace {

// Pure opaque colours let the pixel checks compare exactly. Samples are taken well inside the flat
// block, so scaling the picture down cannot blend them with its transparent surroundings.
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

// The burger in the handed-over picture: a block from 30 % to 70 % of its width and from 35 %
// to 85 % of its height (from the top); everything else is transparent.
constexpr float kBurgerLeft = 0.30f, kBurgerRight = 0.70f, kBurgerTop = 0.35f, kBurgerBottom = 0.85f;

// Nine bites, 3 by 3 over the burger, far enough apart that no bite erases another's middle.
constexpr std::array<Vec2, 9> kBites = {{
    {0.35f, 0.45f}, {0.50f, 0.45f}, {0.65f, 0.45f},
    {0.35f, 0.60f}, {0.50f, 0.60f}, {0.65f, 0.60f},
    {0.35f, 0.75f}, {0.50f, 0.75f}, {0.65f, 0.75f},
}};

// Writes the picture the assembly scene would leave: the burger block in `colour`.
void writeDishPicture(Color4B colour) {
  // The picture takes the running screen's size, so this must be called once a run has set that
  // size. At 1024 x 768 the block covers columns 307 to 715 and rows 268 to 651.
  const Size visible = SceneRunner::instance().getVisibleSize();
  Image picture(int(visible.width), int(visible.height));
  for (int y = int(kBurgerTop * picture.height); y < int(kBurgerBottom * picture.height); ++y) {
    for (int x = int(kBurgerLeft * picture.width); x < int(kBurgerRight * picture.width); ++x) {
      picture.setPixel(x, y, colour);
    }
  }
  // ASSERT leaves only this helper. After a failed save the test is marked as failed, but the
  // caller still goes on to create the scene.
  ASSERT_TRUE(picture.saveToFile(*writablePath(Burger_Level7::kDishFile), ImageFormat::PNG));
}

// Alpha is compared as well, so an erased pixel cannot pass for red on leftover colour values.
bool sameColour(Color4B a, Color4B b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Counts direct children only. The tests expect 1 after a customer has been replaced; an old
// skeleton left beside the new one would give 2.
int skeletonsOf(const Node* node) {
  return int(std::count_if(node->getChildren().begin(), node->getChildren().end(),
                           [](const Node* child) { return dynamic_cast<const SkeletonAnimation*>(child); }));
}

// Runs the finale at the visible size given by the test parameter. The accessors ask the current
// scene again on each call, because both the scene and its customer node are replaced in the
// course of some tests; a pointer kept across such a change would be stale.
class BurgerFinale : public CartFixture, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override { open(GetParam()); }

  // Starts a run whose first scene is the finale. A test that needs another picture, or none,
  // calls this itself with its own arguments.
  void open(Size visible, bool withPicture = true, Color4B colour = kRed) {
    startRun(
        [withPicture, colour] {
          // Written inside the scene factory, just ahead of createScene: by then the screen size
          // is known, and the file is there before the scene is built.
          if (withPicture) writeDishPicture(colour);
          return Burger_Level7::createScene();
        },
        visible);
  }

  // Null when the running scene is not the finale. The accessors below use the result unchecked,
  // so a test that changes scenes should assert it first.
  Burger_Level7* finale() const { return dynamic_cast<Burger_Level7*>(frame()); }
  Sprite* button() const { return finale()->eatServeButton(); }
  MenuItemImage* next() const { return finale()->nextButton(); }
  SkeletonAnimation* customer() const { return finale()->customer(); }

  // The shift that keeps the 1024-wide layout in the middle when x is scaled by the smaller
  // factor. With sx 1.25 and a min scale of 0.9375 it is 160, so x = 512 lands at 480 + 160 = 640,
  // half of 1280.
  float offset() const { return 512 * (sx() - minScale()); }
  // A centred place: x from the middle at the min scale, y at sy.
  Vec2 centred(float x, float y) const { return Vec2(x * minScale() + offset(), y * sy()); }
  // Where a point of the dish picture (fractions of its width, of its height from the top)
  // shows on the screen: the picture has the visible size and is shown at 0.55 round
  // (512·sx, 237·sy).
  Vec2 onDish(Vec2 fraction) const {
    const Size v = SceneRunner::instance().getVisibleSize();
    // Fractions count down from the picture's top while world y counts up, hence the reversed y
    // term. At 1024 x 768 with both scales 1, (0.35, 0.45) gives x = 512 - 0.15 * 1024 * 0.55 =
    // 427.5 and y = 237 + 0.05 * 768 * 0.55 = 258.1.
    return Vec2(512 * sx() + (fraction.x - 0.5f) * v.width * 0.55f, 237 * sy() + (0.5f - fraction.y) * v.height * 0.55f);
  }
  Color4B canvasAt(Vec2 world) const {
    RenderTexture* canvas = finale()->dishCanvas();
    // Canvas rows run from the top, so world y is flipped: y = 0 reads the last row, 767 on a
    // 768-pixel canvas. World points serve directly as pixel positions because the canvas has the
    // visible size and is centred on the screen. The point must lie on the screen.
    return canvas->pixel(int(world.x), canvas->pixelHeight() - 1 - int(world.y));
  }
  // Reading the sounds also empties the harness's log, so each call returns just the effects since
  // the last read. Tests call h().sounds() on its own to drop what came before the step they
  // measure, and keep the result when they need to check it twice.
  std::vector<std::string> effects() { return effectsPlayed(h().sounds()); }
  static int count(const std::vector<std::string>& files, const std::string& file) {
    return int(std::count(files.begin(), files.end(), file));
  }

  // Serves from the popup and waits until the customer stands at the table.
  void serve() {
    waitUntil(0.6);  // the serve button has dropped in
    tapNode(popup()->serveButton());
    // 2.25 s until the popup has gone and the customer sets off, 1.5 s for the walk, and 0.1 s to
    // spare. Touch comes back only on arrival, which the assertion below confirms.
    h().wait(2.25 + 1.5 + 0.1);
    ASSERT_TRUE(finale()->isTouchOn());
  }
  // Nine bites, then the 5.25 s until the eat/serve button and Next wait.
  void eatTheBurger() {
    // Needs touch on and a meal with no bites yet. The taps follow one another without waiting,
    // since bites count even while the serve animation is still running.
    for (Vec2 fraction : kBites) h().tap(onDish(fraction));
    h().wait(5.3);
    ASSERT_TRUE(finale()->isTouchOn());
    ASSERT_TRUE(next()->isVisible());
  }
};

INSTANTIATE_TEST_SUITE_P(Screens, BurgerFinale, ::testing::Values(Size(1024, 768), Size(1280, 720)),
                         [](const auto& info) {
                           // gtest accepts only letters, digits and underscores in these names, so
                           // the sizes are cut to whole numbers: 1024x768 and 1280x720.
                           return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
                         });

TEST_P(BurgerFinale, OpensOnTheTableBehindTheEatOrServePopup) {
  ASSERT_NE(finale(), nullptr);
  // Taken before anything else so that the first entry, checked at the end of the test, is what
  // the host was asked for while the scene opened.
  const std::vector<std::string> calls = h().hostCalls();
  EXPECT_EQ(h().sceneName(), "Burger_Level7");
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupEatOrServe);
  EXPECT_EQ(popup()->getLocalZOrder(), 55);
  EXPECT_FALSE(finale()->isTouchOn());
  EXPECT_FALSE(finale()->menu()->isEnabled());

  // One row per sprite, checked by the same loop; the name in each row goes into the trace, so a
  // failure tells which sprite is misplaced.
  struct Placed {
    const char* what;
    Sprite* sprite;
    const char* picture;
    Vec2 at;
    float scaleX, scaleY;
    int z;
    bool visible;
  };
  const float m = minScale();
  // For x = 512 the centred place is always 512 * sx, as the min scale cancels out, so these
  // sprites sit in the middle at both sizes. The bite mask starts far off the screen, where it can
  // erase nothing.
  const Placed layout[] = {
      {"backdrop", finale()->backdrop(), "bg_eat_serve.png", centred(512, 384), sx(), sy(), 0, true},
      {"table", finale()->table(), "table_eat_serve_burger.png", centred(512, 165), sx(), sy(), 2, true},
      {"stand", finale()->named<Sprite>("dishStand"), "burger_screen6_dish.png", centred(512, 113), 0.7f * m, 0.7f * m, 3, true},
      {"roof", finale()->roof(), "roof.png", centred(512, 735.5f), sx(), sy(), 10, true},
      {"button", button(), "BT_eat_serve_again_1_1.png", centred(512, 950), m, m, 14, false},
      {"crop mask", finale()->cropMask(), "bursh_Screen_Crop.png", centred(512, 545), sx(), sy(), -1, true},
      {"bite mask", finale()->biteMask(), "eating.png", Vec2(100000, 100000), 1.4f * m, 1.4f * m, -1, true},
  };
  for (const Placed& p : layout) {
    SCOPED_TRACE(p.what);
    ASSERT_NE(p.sprite, nullptr);
    EXPECT_EQ(p.sprite->getPictureName(), p.picture);
    // The expected x is put together from several float products, so a small tolerance stands in
    // for exact equality.
    EXPECT_NEAR(p.sprite->getPositionX(), p.at.x, 0.01f);
    EXPECT_NEAR(p.sprite->getPositionY(), p.at.y, 0.01f);
    EXPECT_FLOAT_EQ(p.sprite->getScaleX(), p.scaleX);
    EXPECT_FLOAT_EQ(p.sprite->getScaleY(), p.scaleY);
    EXPECT_EQ(p.sprite->getLocalZOrder(), p.z);
    EXPECT_EQ(p.sprite->isVisible(), p.visible);
  }
  EXPECT_EQ(finale()->cropMask()->getBlendMode(), BlendMode::Eraser);
  EXPECT_EQ(finale()->biteMask()->getBlendMode(), BlendMode::Eraser);
  EXPECT_TRUE(finale()->backdrop()->getChildren().empty()) << "no dust over the table";

  // The handed-over picture, read from its file and not kept by the texture cache.
  Sprite* dish = finale()->named<Sprite>("dish");
  EXPECT_EQ(dish->getPosition(), Vec2(512 * sx(), 237 * sy()));
  EXPECT_FLOAT_EQ(dish->getScale(), 0.55f);
  EXPECT_EQ(dish->getLocalZOrder(), 3);
  // The file keeps its name from one visit to the next while its content changes; a cache entry
  // under that name could bring back an earlier burger.
  EXPECT_FALSE(TextureCache::instance().contains(Burger_Level7::kDishFile));
  const Image picture = dish->getTexture()->toImage();
  // Half the width and 0.6 of the height fall inside the painted block, while the corner read next
  // lies outside it and must have stayed transparent.
  EXPECT_TRUE(sameColour(picture.pixel(picture.width / 2, int(0.6f * float(picture.height))), kRed));
  EXPECT_EQ(picture.pixel(5, 5).a, 0);

  // The button's halo turns once every 5 s behind it.
  Sprite* halo = finale()->halo();
  ASSERT_NE(halo, nullptr);
  EXPECT_EQ(halo->getParent(), button());
  EXPECT_EQ(halo->getPictureName(), "tap_to_eat1.png");
  EXPECT_EQ(halo->getLocalZOrder(), -1);
  // Half of the 5 s turn is 180 degrees. At 72 degrees a second, the tolerance of 1 degree allows
  // for about 0.014 s.
  waitUntil(2.5);
  EXPECT_NEAR(halo->getRotation(), 180, 1);

  // The finale's menu: no notes, Next hidden at the bottom right, the host banner hidden.
  EXPECT_EQ(finale()->notesButton(), nullptr);
  EXPECT_EQ(finale()->notesBoard(), nullptr);
  EXPECT_FALSE(next()->isVisible());
  EXPECT_FALSE(next()->isEnabled());
  EXPECT_EQ(next()->getPosition(), Vec2(955 * sx(), 75 * sy()));
  EXPECT_EQ(finale()->menu()->getLocalZOrder(), 15);
  // Must stop the test here when the list is empty, since front() on an empty vector is undefined.
  ASSERT_FALSE(calls.empty());
  EXPECT_NE(calls.front().find("hideAd"), std::string::npos) << calls.front();
  EXPECT_TRUE(AdManage);
  EXPECT_NE(finale()->getChildByTag(500), nullptr) << "house banner";
}

TEST_P(BurgerFinale, DishCanvasShowsTheTableStandAndBurgerAndNothingAboveThem) {
  RenderTexture* canvas = finale()->dishCanvas();
  ASSERT_NE(canvas, nullptr);
  const Size v = SceneRunner::instance().getVisibleSize();
  EXPECT_EQ(canvas->pixelWidth(), int(v.width));
  EXPECT_EQ(canvas->pixelHeight(), int(v.height));
  EXPECT_EQ(canvas->getLocalZOrder(), 10);
  // The two waits bracket the moment at which the canvas takes over from the dish sprite: not yet
  // at 0.15 s, done by 0.25 s.
  waitUntil(0.15);
  EXPECT_FALSE(canvas->isVisible());
  EXPECT_TRUE(finale()->named<Sprite>("dish")->isVisible());

  waitUntil(0.25);
  EXPECT_TRUE(canvas->isVisible());
  EXPECT_EQ(canvas->getPosition(), Vec2(v.width / 2, v.height / 2));
  EXPECT_FALSE(finale()->named<Sprite>("dish")->isVisible()) << "the burger is seen through the canvas only";
  EXPECT_TRUE(sameColour(canvasAt(onDish({0.5f, 0.6f})), kRed));
  // A point far to the left of the burger, whose block begins near x = 399 at 1024 x 768, so the
  // colour read here cannot come from the dish.
  const Color4B table = canvasAt(centred(40, 100));
  EXPECT_EQ(table.a, 255);
  EXPECT_FALSE(table.r == 0 && table.g == 0 && table.b == 0) << "the table, not the canvas's black";
  EXPECT_EQ(canvasAt(centred(512, 600)).a, 0) << "the crop mask clears the canvas above the table";
}

TEST_P(BurgerFinale, TheServedCustomerWalksInOnceAndStartsServingAtTheFirstBite) {
  waitUntil(0.6);
  EXPECT_EQ(customer(), nullptr);
  tapNode(popup()->serveButton());
  EXPECT_EQ(index_Eat_Serve, 2);
  h().wait(2.3);
  EXPECT_EQ(popup(), nullptr);

  SkeletonAnimation* boy = customer();
  ASSERT_NE(boy, nullptr);
  EXPECT_EQ(boy->getJsonFile(), "Lanvik_boy1_serve.json");
  EXPECT_EQ(boy->getAtlasFile(), "Lanvik_boy1_serve.atlas");
  EXPECT_EQ(boy->getCurrentAnimationName(0), "");
  EXPECT_FLOAT_EQ(boy->getScaleX(), 0.9f * minScale());
  EXPECT_FLOAT_EQ(boy->getScaleY(), 0.9f * minScale());
  EXPECT_EQ(boy->getLocalZOrder(), 1);
  // The customer starts beyond the left edge, and touch stays off for the whole walk, so no bite
  // can be taken before the arrival.
  EXPECT_LT(boy->getPositionX(), 0.0f);
  EXPECT_FALSE(finale()->isTouchOn());
  EXPECT_EQ(button()->getPictureName(), "BT_eat_serve_again_1_1.png");

  h().wait(1.55);
  EXPECT_NEAR(boy->getPositionX(), centred(397, 125).x, 0.01f);
  EXPECT_NEAR(boy->getPositionY(), 125 * sy(), 0.01f);
  EXPECT_TRUE(finale()->isTouchOn());

  // A later close signal (the more-games list) only gives touch back.
  finale()->TouchStatus(false);
  RingIndex = kRingClosed;
  h().frames(2);
  EXPECT_EQ(RingIndex, 0);
  EXPECT_TRUE(finale()->isTouchOn());
  EXPECT_EQ(customer(), boy);
  EXPECT_EQ(skeletonsOf(finale()), 1);

  // The first bite serves; bites in the 2 s that follow do not start it again.
  h().tap(onDish(kBites[0]));
  EXPECT_EQ(boy->getCurrentAnimationName(0), "Boy1_serve");
  EXPECT_FALSE(boy->isTrackLooping(0));
  EXPECT_FALSE(finale()->isReady());
  h().wait(1);
  h().tap(onDish(kBites[1]));
  // One second into the animation the track time is still near 1. Had the second bite restarted
  // it, the time would be close to 0.
  EXPECT_GT(boy->getTrackTime(0), 0.9f);
  // Makes 2.05 s since the first bite, just past the 2 s hold, so the third bite may start the
  // animation over and its track time drops to nearly 0.
  h().wait(1.05);
  EXPECT_TRUE(finale()->isReady());
  h().tap(onDish(kBites[2]));
  EXPECT_LT(boy->getTrackTime(0), 0.1f);
  // The hold applies to the animation only: the bite taken during it was counted too.
  EXPECT_EQ(finale()->biteCount(), 3);
}

TEST_P(BurgerFinale, NineBitesEndTheMealWithTheCheer) {
  serve();
  h().sounds();
  // Kept to check later that the cheering skeleton, a different node, stands exactly where the
  // serving one stood.
  const Vec2 stand = customer()->getPosition();

  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const Vec2 at = onDish(kBites[std::size_t(i)]);
    // Still opaque before its own tap, which shows that the earlier bites did not reach this spot
    // and that the cleared pixel afterwards is this bite's work.
    EXPECT_EQ(canvasAt(at).a, 255);
    h().tap(at);
    EXPECT_EQ(finale()->biteCount(), i + 1);
    EXPECT_EQ(count(effects(), "eat_sound_effect.mp3"), 1);
    EXPECT_EQ(particlesOf(finale(), "biting.plist"), i + 1);
    EXPECT_EQ(canvasAt(at).a, 0) << "the bite is eaten out of the canvas";
  }
  EXPECT_FALSE(next()->isEnabled());

  // A ninth tap beside the dish counts nothing and ends nothing.
  h().tap(onScreen(Vec2(900, 600)));
  // A tap that misses must leave the count at 8; otherwise the meal would end one real bite early.
  EXPECT_EQ(finale()->biteCount(), 8);
  EXPECT_TRUE(effects().empty());
  EXPECT_FALSE(next()->isEnabled());

  h().tap(onDish(kBites[8]));
  const double ninth = now();
  EXPECT_EQ(finale()->biteCount(), 9);
  EXPECT_FALSE(finale()->isTouchOn());
  // Next is enabled at once but stays hidden for about 4.25 s, so the two states are checked
  // separately.
  EXPECT_TRUE(next()->isEnabled());
  EXPECT_FALSE(next()->isVisible());

  waitUntil(ninth + 0.3);
  EXPECT_EQ(count(effects(), "cheer.mp3"), 1);
  // Fetched again, because the cheer uses other skeleton files and replaces the node; the single
  // skeleton counted below shows that the serving one has gone.
  SkeletonAnimation* cheering = customer();
  EXPECT_EQ(cheering->getJsonFile(), "Lanvik_boy1_animation.json");
  EXPECT_EQ(cheering->getAtlasFile(), "Lanvik_boy1_animation.atlas");
  EXPECT_EQ(cheering->getCurrentAnimationName(0), "Boy1_happy");
  EXPECT_FALSE(cheering->isTrackLooping(0));
  EXPECT_EQ(cheering->getPosition(), stand);
  EXPECT_FLOAT_EQ(cheering->getScaleX(), 0.9f * minScale());
  EXPECT_EQ(skeletonsOf(finale()), 1);

  // The button and Next appear between 4.2 s and 4.3 s, yet touch returns only about a second
  // later, so neither can be tapped as soon as it shows.
  waitUntil(ninth + 4.2);
  EXPECT_FALSE(button()->isVisible());
  EXPECT_FALSE(next()->isVisible());
  waitUntil(ninth + 4.3);
  EXPECT_TRUE(button()->isVisible());
  EXPECT_TRUE(next()->isVisible());
  EXPECT_FALSE(finale()->isTouchOn());
  waitUntil(ninth + 5.3);
  EXPECT_TRUE(finale()->isTouchOn());

  // Done: the button bobs round its rest, and the dish takes no more bites.
  float low = 1e9f, high = -1e9f;
  // Records the extremes of the bob frame by frame: 15 either side of a rest at 260, scaled by sy,
  // with no sideways drift.
  for (int frame = 0; frame < 130; ++frame) {
    h().frames(1);
    low = std::min(low, button()->getPositionY());
    high = std::max(high, button()->getPositionY());
    EXPECT_FLOAT_EQ(button()->getPositionX(), 512 * sx());
  }
  EXPECT_NEAR(low, 245 * sy(), 0.5f);
  EXPECT_NEAR(high, 275 * sy(), 0.5f);
  h().tap(onDish({0.4f, 0.8f}));
  EXPECT_EQ(finale()->biteCount(), 9);
  EXPECT_EQ(count(effects(), "eat_sound_effect.mp3"), 0);
}

TEST_P(BurgerFinale, TheEatServeButtonBringsTheNextCustomerAndAWholeBurger) {
  serve();
  eatTheBurger();
  h().sounds();
  // The middle bite, at half the width and 0.6 of the height, marks whether the burger is eaten or
  // whole: cleared now, red again once the next customer stands at the table.
  const Vec2 eaten = onDish(kBites[4]);
  ASSERT_EQ(canvasAt(eaten).a, 0);

  // The button lies over the dish: the tap works the button, it is no bite.
  const Vec2 tap = middleOf(button());
  // Without this the test would prove little: only a point that would otherwise count as a bite
  // shows that the button takes the tap first.
  ASSERT_TRUE(finale()->inBiteArea(tap));
  h().tap(tap);
  const double tapped = now();
  const std::vector<std::string> played = effects();
  EXPECT_EQ(count(played, "playSound.mp3"), 1);
  EXPECT_EQ(count(played, "eat_sound_effect.mp3"), 0);
  EXPECT_EQ(finale()->biteCount(), 0);
  EXPECT_FALSE(next()->isVisible());
  EXPECT_FALSE(next()->isEnabled());
  EXPECT_FALSE(finale()->isTouchOn());

  // By now the button has gone back to its hidden place above the screen and the next customer has
  // been created. Her 1.5 s walk then ends at about 3.3 s, where the next checks stand.
  waitUntil(tapped + 1.8);
  EXPECT_FALSE(button()->isVisible());
  EXPECT_EQ(button()->getPosition(), centred(512, 950));
  EXPECT_EQ(indexCharachter, 2);
  SkeletonAnimation* girl = customer();
  EXPECT_EQ(girl->getJsonFile(), "Zestoria_girl1_serve.json");
  EXPECT_EQ(girl->getCurrentAnimationName(0), "");
  EXPECT_EQ(skeletonsOf(finale()), 1);
  EXPECT_EQ(canvasAt(eaten).a, 0) << "the dish is made whole when she has arrived";

  waitUntil(tapped + 3.3);
  EXPECT_EQ(girl->getPosition(), centred(397, 125));
  EXPECT_TRUE(finale()->isTouchOn());
  EXPECT_TRUE(sameColour(canvasAt(eaten), kRed));

  // A new meal: the first bite counts one and serves her.
  h().tap(eaten);
  EXPECT_EQ(finale()->biteCount(), 1);
  EXPECT_EQ(girl->getCurrentAnimationName(0), "Girl1_serve");
}

TEST_P(BurgerFinale, NextMovesTheCustomerOnAndOpensTheLastScreen) {
  serve();
  eatTheBurger();
  h().sounds();
  tapNode(next());
  const double tapped = now();
  EXPECT_EQ(indexCharachter, 2);
  EXPECT_FALSE(finale()->isTouchOn());
  // Read once into a list, since a second read would come back without these lines and both checks
  // need them.
  const std::vector<std::string> lines = h().sounds();
  ASSERT_FALSE(matching(lines, "effects-stop-all").empty());
  EXPECT_EQ(effectsPlayed(lines), std::vector<std::string>{"playSound.mp3"});
  EXPECT_EQ(popup(), nullptr);

  // The last popup opens only after a short delay; right after the tap there was none.
  waitUntil(tapped + 0.45);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupLastScreen);
  EXPECT_EQ(popup()->getLocalZOrder(), 55);
  EXPECT_EQ(AlertIndexEx, kPopupLastScreen);
  EXPECT_EQ(h().settings().getInt(SettingKeys::youLeftAt), 1);
  // Next has faded out completely, and touch stays off behind the popup.
  waitUntil(tapped + 1);
  EXPECT_EQ(next()->getOpacity(), 0);
  EXPECT_FALSE(finale()->isTouchOn());
}

TEST_P(BurgerFinale, TheBackKeyDoesNothing) {
  serve();
  // Drops the sounds of serving, so the empty log below speaks for the back key alone.
  h().sounds();
  h().pressBack();
  h().wait(0.5);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_NE(AlertIndexEx, kPopupExit);
  EXPECT_TRUE(h().sounds().empty());
  EXPECT_TRUE(finale()->isTouchOn());
}

// ---- one screen is enough for these ---------------------------------------------------------

class BurgerFinaleRun : public BurgerFinale {
 protected:
  // Replaces the base SetUp, which calls GetParam(): these are TEST_F tests and have no parameter,
  // so that call would abort. Each test must therefore call open() before it uses the scene.
  void SetUp() override {}
};

TEST_F(BurgerFinaleRun, CustomersTakeTurnsAndFourIsFollowedByOne) {
  open(Size(1024, 768));
  // Set after opening but before serving, since the customer is created only once the serve popup
  // has closed.
  indexCharachter = 4;
  serve();
  EXPECT_EQ(customer()->getJsonFile(), "Zestoria_girl2_serve.json");
  eatTheBurger();
  // The cheering files do not follow one naming pattern: this customer's ends in _eating where the
  // first boy's ends in _animation.
  EXPECT_EQ(customer()->getJsonFile(), "Zestoria_girl2_eating.json");
  EXPECT_EQ(customer()->getCurrentAnimationName(0), "Girl2_happy");

  tapNode(button());
  h().wait(3.3);
  // The eat/serve button moves the index on from 4 to 1, not to 5. The second meal below then
  // checks the same wrap through Next.
  EXPECT_EQ(indexCharachter, 1);
  EXPECT_EQ(customer()->getJsonFile(), "Lanvik_boy1_serve.json");
  EXPECT_EQ(customer()->getCurrentAnimationName(0), "");

  eatTheBurger();
  indexCharachter = 4;  // as if the boy were the fourth: Next wraps too
  tapNode(next());
  EXPECT_EQ(indexCharachter, 1);
}

TEST_F(BurgerFinaleRun, AMissingDishPictureLeavesAnEmptyStandAndTheMealGoesOn) {
  open(Size(1024, 768), false);
  Sprite* dish = finale()->named<Sprite>("dish");
  ASSERT_NE(dish->getTexture(), nullptr);
  const Image picture = dish->getTexture()->toImage();
  EXPECT_EQ(picture.width, 1024);
  EXPECT_EQ(picture.height, 768);
  // Column 512, row 460 is where the block's colour would be at this size, at half the width and
  // 0.6 of the height. The substitute has the full screen size but is clear there.
  EXPECT_EQ(picture.pixel(512, 460).a, 0);
  EXPECT_TRUE(picture.isOpaque() == false);

  serve();
  EXPECT_FALSE(sameColour(canvasAt(onDish({0.5f, 0.6f})), kRed));
  // Bites are counted by where the tap falls, not by what the canvas shows there, so the meal can
  // be finished without a burger.
  eatTheBurger();
  EXPECT_EQ(finale()->biteCount(), 9);
}

TEST_F(BurgerFinaleRun, EveryVisitReadsTheDishPictureAnew) {
  open(Size(1024, 768), true, kRed);
  // The first scene came straight from the factory; the switch through ScreenManager needs the
  // scene registered under its name.
  registerScene("Burger_Level7", &Burger_Level7::createScene);
  // Overwrites the file while the red burger is still on show. The new visit must read the disk to
  // find blue; a texture reused from the first visit would still be red.
  writeDishPicture(kBlue);
  ScreenManager::onBurger_Level7();
  h().wait(0.5);
  ASSERT_NE(finale(), nullptr);
  EXPECT_EQ(LevelNumber, 26);
  const Image picture = finale()->named<Sprite>("dish")->getTexture()->toImage();
  EXPECT_TRUE(sameColour(picture.pixel(picture.width / 2, int(0.6f * float(picture.height))), kBlue));
}

}  // namespace
