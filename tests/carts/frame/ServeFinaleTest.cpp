// The eat-and-serve finale's shared parts that the burger does not use, played on a small
// bench finale in the form of the carts whose customers may eat: the eating customer, bites
// that leave the eating alone, the eat/serve button's second helping for the same customer,
// a dish part that stays under the canvas, the finale without banner or halo, the customer
// and the eat/serve button centred about another x than the middle, and a dish picture that
// is missing. Also the customer table and its rotation.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "carts/frame/ServeFinale.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/RenderTexture.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/CartTestSupport.h"

using namespace platform;
using namespace cart_test;

namespace {

// The bench dish: a pan that stays in the scene (the bite area) and the food over it, seen
// only through the canvas.
constexpr const char* kDrawn[] = {carts::kFinaleTable, "food"};
// The strings here and in the other lists are node names, so they must match the names addDish
// gives its pictures. The pan is missing from the drawn list and from this one, which is why it
// stays a plain visible node while the food is hidden and seen through the canvas.
constexpr const char* kThroughCanvas[] = {"food"};
constexpr const char* kBiteArea[] = {"pan"};

// Meal choice by answer makes the popup's reply decide between eating and serving, so a test picks
// its path with answerEat(1) or answerEat(2). The centre is not set here; centredAbout fills it in
// for the tests that need another one.
const carts::FinaleParameters kBenchFinale = {
    .table = "table_eat_serve.png",
    .halo = false,
    .choice = carts::MealChoice::ByAnswer,
    .dish = {.drawn = kDrawn, .shownThroughCanvas = kThroughCanvas, .biteMaskScale = 1.6f},
    .biteArea = kBiteArea,
};

// Works on a copy, so the shared bench parameters keep their own centre for the tests that run
// later.
carts::FinaleParameters centredAbout(float centre) {
  carts::FinaleParameters finale = kBenchFinale;
  finale.centre = centre;
  return finale;
}

// The smallest finale that can be played: it supplies a dish and leaves the rest to ServeFinale.
// The constructor's default argument lets create() build it without arguments, while CentredFinale
// hands in changed parameters.
class BenchFinale : public carts::ServeFinale {
 public:
  static Scene* createScene() { return sceneWith<BenchFinale>(); }
  static BenchFinale* create() { return createObject<BenchFinale>(); }
  std::string className() const override { return "BenchFinale"; }
  explicit BenchFinale(const carts::FinaleParameters& finale = kBenchFinale)
      : ServeFinale(carts::finaleScene({.houseBanner = false, .writesAdManage = false}), finale) {}

 protected:
  // Both pictures share one place and one z, so the food, added second, draws over the pan. The
  // pan's larger scale (3 against 2) matters to the test that taps its corner beside the food.
  void addDish() override {
    addPicture(this, "bench_pan.png", carts::work(512, 190), 3 * minScale(), 3, "pan");
    addPicture(this, "bench_food.png", carts::work(512, 190), 2 * minScale(), 3, "food");
  }
};

class EatingFinale : public CartFixture {
 protected:
  void SetUp() override {
    startRun(&BenchFinale::createScene);
    AdManage = true;  // as a scene before left it
  }
  // Null when the running scene is not a BenchFinale. MissingDishFinale derives straight from
  // ServeFinale, so its test casts frame() itself and cannot use customer(), pan() or
  // eatTheMeal().
  BenchFinale* bench() const { return dynamic_cast<BenchFinale*>(frame()); }
  SkeletonAnimation* customer() const { return bench()->customer(); }
  Vec2 pan() const { return middleOf(bench()->named("pan")); }
  // World y counts up from the bottom and the canvas's pixel rows count down from the top, hence
  // the flip: on a canvas 720 pixels high, y 0 reads row 719 and y 719 reads row 0. An alpha of 0
  // means bitten away, 255 means still covered.
  Color4B canvasAt(Vec2 world) const {
    RenderTexture* canvas = bench()->dishCanvas();
    return canvas->pixel(int(world.x), canvas->pixelHeight() - 1 - int(world.y));
  }

  // The popup answered "eat" (1) or "serve" (2): it closes with the close signal.
  void answerEat(int answer = 1) {
    // The popup needs time to open before it can be answered. The answer and the close signal are
    // both written before the one frame runs, so the scene finds them together when it next
    // updates.
    waitUntil(0.5);
    ASSERT_NE(popup(), nullptr);
    popup()->removeFromParent();
    index_Eat_Serve = answer;
    RingIndex = kRingClosed;
    h().frames(1);
  }
  void eatTheMeal() {
    // Nine bites in a 3 by 3 grid, 50 apart, about the pan's middle: i = 0 taps at (-50, -50), i =
    // 4 at the middle, i = 8 at (50, 50). The wait then runs past the end of the meal, and touch
    // must be on again before a test can tap a button.
    for (int i = 0; i < 9; ++i) h().tap(pan() + Vec2(float(i % 3 - 1) * 50, float(i / 3 - 1) * 50));
    h().wait(5.3);
    ASSERT_TRUE(bench()->isTouchOn());
  }
};

// A finale that notes when its first customer reaches the table, and whether touch was on.
class ArrivalFinale : public BenchFinale {
 public:
  static Scene* createScene() { return sceneWith<ArrivalFinale>(); }
  static ArrivalFinale* create() { return createObject<ArrivalFinale>(); }
  // A list and not a flag, so that a second call would show up as a second entry.
  std::vector<double> arrivals;  // seconds since the scene was made
  // Starts as true, the value the test does not expect, so that false can only come from a real
  // call to customerArrived.
  bool touchOnAtArrival = true;

 protected:
  void customerArrived() override {
    arrivals.push_back(double(SceneRunner::instance().getFrameCount() - made_) / 60);
    touchOnAtArrival = isTouchOn();
  }

 private:
  // Taken when the object is constructed, so arrivals are counted in frames from there and divided
  // by 60 for seconds.
  uint64_t made_ = SceneRunner::instance().getFrameCount();
};

TEST_F(EatingFinale, TheFirstCustomerArrivesOnceJustBeforeTouchComesOn) {
  // Replaces the scene SetUp opened, because the arrival hook exists only in ArrivalFinale.
  startRun(&ArrivalFinale::createScene);
  answerEat(2);
  auto* finale = dynamic_cast<ArrivalFinale*>(frame());
  ASSERT_NE(finale, nullptr);
  // The two checks bracket the arrival at about 1.5 s after the popup closes. Touch was off inside
  // the hook yet is on by 1.55 s, which proves the order: first the arrival, then touch.
  const double closed = now();
  waitUntil(closed + 1.45);
  EXPECT_TRUE(finale->arrivals.empty());
  waitUntil(closed + 1.55);
  ASSERT_EQ(finale->arrivals.size(), 1u);
  EXPECT_FALSE(finale->touchOnAtArrival);
  EXPECT_TRUE(finale->isTouchOn());
  EXPECT_EQ(finale->customer()->getPosition(), finale->at(carts::work(397, 125)));

  // The next customer's walk-in is no opening.
  finale->charachterAnimation(3);
  // Longer than the 1.5 s or so of the opening walk-in, so a wrongly repeated call would have been
  // recorded by now.
  h().wait(1.6);
  EXPECT_EQ(finale->arrivals.size(), 1u);
}

TEST_F(EatingFinale, TheCustomerComesEatingAndBitesLeaveTheEatingAlone) {
  answerEat();
  SkeletonAnimation* boy = customer();
  ASSERT_NE(boy, nullptr);
  EXPECT_EQ(boy->getJsonFile(), "Lanvik_boy1_animation.json");
  EXPECT_EQ(boy->getCurrentAnimationName(0), "Boy1_eating");
  EXPECT_TRUE(boy->isTrackLooping(0));
  EXPECT_FALSE(bench()->isReady());
  EXPECT_FALSE(bench()->isTouchOn());

  h().wait(1.6);
  EXPECT_TRUE(bench()->isTouchOn());
  h().tap(pan());
  EXPECT_EQ(bench()->biteCount(), 1);
  EXPECT_EQ(boy->getCurrentAnimationName(0), "Boy1_eating");
  // With the 1.6 s above this makes 5.1 s since the answer, just past the 5 s at which the finale
  // becomes ready. The bite before that moment and the one after it must both leave the looping
  // animation as it is.
  h().wait(3.5);
  EXPECT_TRUE(bench()->isReady()) << "5 s after the eating started";
  h().tap(pan() + Vec2(40, 0));
  EXPECT_EQ(boy->getCurrentAnimationName(0), "Boy1_eating");
  EXPECT_TRUE(bench()->isReady());
}

TEST_F(EatingFinale, ThePanStaysUnderTheCanvasAndShowsThroughTheBites) {
  // Time for the canvas to be filled, and still ahead of the 0.5 s that answerEat waits for.
  waitUntil(0.25);
  Node* food = bench()->named("food");
  EXPECT_FALSE(food->isVisible());
  EXPECT_TRUE(bench()->named("pan")->isVisible());
  EXPECT_FLOAT_EQ(bench()->biteMask()->getScale(), 1.6f * minScale());
  EXPECT_EQ(canvasAt(pan()).a, 255);

  answerEat();
  h().wait(1.6);
  h().tap(pan());
  // The same pixel was 255 before the tap: the bite cuts a hole in the canvas, and the pan below
  // shows through it.
  EXPECT_EQ(canvasAt(pan()).a, 0);
  // A tap on the pan beside the food still bites: the pan's box is the bite area.
  const Rect box = bench()->named("pan")->getBoundingBox();
  // Two units inside the lower right corner of the pan's box, so the tap counts for the box alone
  // and does not depend on hitting food.
  h().tap(Vec2(box.maxX() - 2, box.minY() + 2));
  EXPECT_EQ(bench()->biteCount(), 2);
}

TEST_F(EatingFinale, TheEatServeButtonGivesTheSameCustomerASecondHelping) {
  answerEat();
  h().wait(1.6);
  eatTheMeal();
  EXPECT_EQ(customer()->getCurrentAnimationName(0), "Boy1_happy");
  // Kept from before the second helping, so the same pixel can be read while bitten, during the
  // wait and once the dish is renewed.
  const Vec2 bitten = pan();
  ASSERT_EQ(canvasAt(bitten).a, 0);

  SkeletonAnimation* cheering = customer();
  h().tap(middleOf(bench()->eatServeButton()));
  const double tapped = now();
  // Comparing pointers shows that the same skeleton object goes from happy back to eating. The
  // bite count and the next button are reset at once, while the canvas follows later.
  EXPECT_EQ(customer(), cheering) << "no one leaves";
  EXPECT_EQ(cheering->getCurrentAnimationName(0), "Boy1_eating");
  EXPECT_EQ(bench()->biteCount(), 0);
  EXPECT_FALSE(bench()->nextButton()->isVisible());
  EXPECT_FALSE(bench()->isTouchOn());

  // Touch and the dish come back together between 1.7 and 1.8 s after the tap. Until then the old
  // bites stay visible and no new ones can be made.
  waitUntil(tapped + 1.7);
  EXPECT_FALSE(bench()->isTouchOn());
  EXPECT_EQ(canvasAt(bitten).a, 0);
  waitUntil(tapped + 1.8);
  EXPECT_TRUE(bench()->isTouchOn());
  EXPECT_FALSE(bench()->eatServeButton()->isVisible());
  EXPECT_EQ(canvasAt(bitten).a, 255) << "the dish is whole again";
  EXPECT_EQ(indexCharachter, 1);
  EXPECT_EQ(customer()->getPosition(), cheering->getPosition());
}

TEST_F(EatingFinale, AFinaleWithoutBannerOrHaloLeavesThemOut) {
  // The bench parameters turn the halo off and the scene settings turn the banner off, so the
  // accessor gives null and the nodes are absent, not merely hidden.
  EXPECT_EQ(bench()->halo(), nullptr);
  EXPECT_TRUE(bench()->eatServeButton()->getChildren().empty());
  EXPECT_EQ(bench()->getChildByTag(500), nullptr);
  EXPECT_TRUE(AdManage) << "left as the scene before set it";
  EXPECT_EQ(bench()->table()->getPictureName(), "table_eat_serve.png");
}

// ---- the centre of the customer's and the button's places ------------------------------------

// The bench finale laid out about the design x `Centre` (the fries packet: 460).
template <int Centre>
class CentredFinale : public BenchFinale {
 public:
  // The centre is a template argument because startRun takes a plain function without arguments:
  // each centre needs a createScene of its own to be put in the table of cases.
  static Scene* createScene() { return sceneWith<CentredFinale>(); }
  static CentredFinale* create() { return createObject<CentredFinale>(); }
  CentredFinale() : BenchFinale(centredAbout(Centre)) {}
};

TEST_F(EatingFinale, TheCustomerStandsAndTheButtonBobsAboutTheFinalesCentre) {
  // At 1280 x 720, sx is 1.25 and the min scale 0.9375, so about 460 the customer stands at 397 x
  // 0.9375 + 0.3125 x 460 = 372.1875 + 143.75 = 515.9375. At 1024 x 768 both scales are 1, the
  // second term vanishes and the centre makes no difference.
  const struct {
    Size visible;
    int centre;
    Scene* (*open)();
    float standX, buttonX;  // x·min + (sx − min)·centre for x 397 and 512
  } cases[] = {
      {{1280, 720}, 460, &CentredFinale<460>::createScene, 515.9375f, 623.75f},
      {{1280, 720}, 512, &CentredFinale<512>::createScene, 532.1875f, 640},
      {{1024, 768}, 460, &CentredFinale<460>::createScene, 397, 512},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.visible.width)) + "x" + std::to_string(int(c.visible.height)) +
                 " about " + std::to_string(c.centre));
    startRun(c.open, c.visible);
    EXPECT_FLOAT_EQ(bench()->eatServeButton()->getPositionX(), c.buttonX) << "waiting above the top";
    answerEat(2);
    h().wait(1.6);
    ASSERT_NE(customer(), nullptr);
    EXPECT_FLOAT_EQ(customer()->getPositionX(), c.standX);
    EXPECT_FLOAT_EQ(customer()->getPositionY(), 125 * sy());
    eatTheMeal();

    // Two seconds of frames must take in both ends of the bob, from 245 to 275 design units; at
    // 1280 x 720 that is 229.69 to 257.81. The starting values lie far outside, so the first frame
    // replaces both, and x is checked on each frame because only y may move.
    float lowest = 1e9f, highest = -1e9f;
    for (int frame = 0; frame < 120; ++frame) {
      h().frames(1);
      const Vec2 at = bench()->eatServeButton()->getPosition();
      ASSERT_FLOAT_EQ(at.x, c.buttonX);
      lowest = std::min(lowest, at.y);
      highest = std::max(highest, at.y);
    }
    EXPECT_NEAR(lowest, 245 * sy(), 0.5f);
    EXPECT_NEAR(highest, 275 * sy(), 0.5f);
  }
}

// ---- a dish picture that is missing ----------------------------------------------------------

constexpr const char* kMissingDish = "bench_dish.png";
constexpr const char* kDishDrawn[] = {carts::kFinaleTable, "dish"};
constexpr const char* kDishOnly[] = {"dish"};

// How the next MissingDishFinale reads its picture.
struct DishRead {
  const char* what;
  carts::DishReading reading;
  bool visibleSize;  // the stand-in: the visible size, or the table picture's size at min
  float margin;      //   times this
  Size standIn;      // what that comes to at 1280 x 720
};
// Passes a case to addDish, which runs while the scene is being made and can be given no
// arguments. It must be set before startRun, since addDish reads through it without a null check.
const DishRead* gDishRead = nullptr;

class MissingDishFinale : public carts::ServeFinale {
 public:
  static Scene* createScene() { return sceneWith<MissingDishFinale>(); }
  static MissingDishFinale* create() { return createObject<MissingDishFinale>(); }
  std::string className() const override { return "MissingDishFinale"; }
  MissingDishFinale()
      : ServeFinale(carts::finaleScene({.houseBanner = false, .writesAdManage = false}),
                    {.halo = false,
                     .choice = carts::MealChoice::AlwaysServe,
                     .dish = {.drawn = kDishDrawn, .shownThroughCanvas = kDishOnly},
                     .biteArea = kDishOnly}) {}
  Sprite* dish() const { return dish_; }

 protected:
  void addDish() override {
    const Size standIn = gDishRead->visibleSize
                             ? carts::dishPictureSize()
                             : carts::dishPictureSizeOf("table_eat_serve.png", minScale(), gDishRead->margin);
    dish_ = Sprite::createWithTexture(dishPicture(kMissingDish, gDishRead->reading, standIn));
    // The name listed as drawn, as shown through the canvas and as bite area; without it the
    // finale could not find the dish.
    dish_->setName("dish");
    dish_->setPosition(at(carts::work(512, 237)));
    dish_->setScale(0.3f);
    addChild(dish_, 3);
  }

 private:
  Sprite* dish_ = nullptr;
};

TEST_F(EatingFinale, AMissingDishPictureOpensAndPlaysWithATransparentStandInOfItsSize) {
  const DishRead cases[] = {
      {"read anew, at the visible size", carts::DishReading::Anew, true, 1, Size(1280, 720)},
      {"cached, the picture at min", carts::DishReading::Cached, false, 1, Size(960, 309)},
      {"cached, with a quarter's margin", carts::DishReading::Cached, false, 1.25f, Size(1200, 386)},
  };
  for (const DishRead& c : cases) {
    SCOPED_TRACE(c.what);
    gDishRead = &c;
    startRun(&MissingDishFinale::createScene, Size(1280, 720));
    auto* finale = dynamic_cast<MissingDishFinale*>(frame());
    ASSERT_NE(finale, nullptr);
    const Texture* standIn = finale->dish()->getTexture();
    EXPECT_FALSE(standIn->isPlaceholder());
    EXPECT_EQ(standIn->contentSize(), c.standIn);
    EXPECT_EQ(standIn->toImage().pixel(int(c.standIn.width) / 2, int(c.standIn.height) / 2).a, 0);
    EXPECT_FALSE(TextureCache::instance().contains(kMissingDish));

    answerEat(2);
    h().wait(1.6);
    const Vec2 middle = middleOf(finale->dish());
    for (int i = 0; i < 9; ++i) h().tap(middle + Vec2(float(i % 3 - 1), float(i / 3 - 1)) * 0.1f * c.standIn.height);
    EXPECT_EQ(finale->biteCount(), 9) << "the stand-in's box takes the bites";
    h().wait(5.3);
    EXPECT_TRUE(finale->nextButton()->isVisible());
    EXPECT_TRUE(finale->eatServeButton()->isVisible());
  }
  // The pointer refers to the local case table, which ends with this test.
  gDishRead = nullptr;
}

// ---- the customers ----------------------------------------------------------------------------

TEST(FinaleCustomers, EachCharacterHasItsOwnSkeletonsAndAnimationsOfOneName) {
  std::set<std::string> stems;
  for (const carts::CustomerCharacter& who : carts::kCustomers) {
    const std::string serving = who.serving;
    // The part before the underscore, "Boy1" from "Boy1_serve", is the character's name, and the
    // other animations must be built on it. Without an underscore the whole string is taken, and
    // the checks below fail.
    const std::string name = serving.substr(0, serving.find('_'));  // "Boy1", "Girl2" ...
    EXPECT_EQ(std::string(who.eating), name + "_eating");
    EXPECT_EQ(std::string(who.happy), name + "_happy");
    EXPECT_EQ(serving, name + "_serve");
    EXPECT_NE(std::string(who.servingSkeleton).find("_serve"), std::string::npos) << who.servingSkeleton;
    stems.insert(who.eatingSkeleton);
    stems.insert(who.servingSkeleton);
  }
  // A set drops duplicates, so reaching two per customer proves that no skeleton is shared,
  // neither between characters nor between eating and serving.
  EXPECT_EQ(stems.size(), 2 * carts::kCustomers.size());
}

TEST(FinaleCustomers, TheRotationRunsOneToFourAndBackToOne) {
  struct Step {
    int from, to;
  };
  for (Step step : {Step{1, 2}, Step{2, 3}, Step{3, 4}, Step{4, 1}}) {
    EXPECT_EQ(carts::nextCustomer(step.from), step.to) << step.from;
  }
  EXPECT_STREQ(carts::customerOf(4).servingSkeleton, "Zestoria_girl2_serve");
  // Customers count from 1, and an index of 0 falls back to the first one.
  EXPECT_STREQ(carts::customerOf(0).servingSkeleton, carts::customerOf(1).servingSkeleton);
}

}  // namespace
