// The frame's calls for a scene's script, played on a small bench scene; each table row is
// one cart's values. What it pins: a banner switch during play keeps one house banner layer;
// the completion's forms show the button they name, with ribbons where they fall or none; the
// hint hand's sway takes its legs' own times; the notes sheet lies where its scene puts it; a
// re-armed opening runs again at the next close signal; an entrance takes its own time and
// cues where it says.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/Celebrations.h"
#include "app/Globals.h"
#include "app/MenuButton.h"
#include "carts/frame/CookingScene.h"
#include "carts/frame/SceneParameters.h"
#include "platform/core/Scene.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/ui/Menu.h"
#include "popups/MyAds.h"
#include "tests/carts/CartTestSupport.h"

using namespace platform;
using namespace cart_test;
using carts::AdCall;

namespace {

carts::SceneParameters gParameters;

// A second backdrop shown in a later phase, as a sprite row of the scenes that need one.
const carts::SpriteRow kBenchSprites[] = {
    {"ovenBackdrop", "bench_oven_bg.png", nullptr, carts::design(512, 384), carts::screenScaled(), 1},
};

class ScriptBench : public carts::CookingScene {
  CART_SCENE(ScriptBench)
  using CookingScene::runCompletion;
  using CookingScene::runShortCompletion;
  using CookingScene::rearmOpening;
  using CookingScene::runEntrance;
  using CookingScene::switchBanner;

  int openings = 0;

 protected:
  void levelOpening() override {
    ++openings;
    CookingScene::levelOpening();
  }
  // The frame's menu and a second Next, hidden and off until a completion shows it.
  void addMenuItem() override {
    CookingScene::addMenuItem();
    MenuItemImage* second = ::menuButton("BT_Level_Next.png", scale_, {956, 200}, [](Ref*) {});
    second->setName("secondNext");
    second->setVisible(false);
    second->setEnabled(false);
    menu()->addChild(second);
  }
};

ScriptBench::ScriptBench() : CookingScene(gParameters) {}

class ScriptCalls : public CartFixture {
 protected:
  void startBench(const carts::SceneParameters& parameters) {
    gParameters = parameters;
    gParameters.backdrop = "bench_bg.png";
    gParameters.sprites = kBenchSprites;
    startRun(&ScriptBench::createScene);
  }
  ScriptBench* bench() const { return dynamic_cast<ScriptBench*>(frame()); }
  int childrenTagged(int tag) const {
    int count = 0;
    for (const Node* child : bench()->getChildren()) count += child->getTag() == tag ? 1 : 0;
    return count;
  }
};

// ---- the banner switch ------------------------------------------------------------------------

struct BannerCase {
  const char* name;
  AdCall start;                   // the scene's ad call on creation
  std::vector<AdCall> switches;   // its script's switches, in order
};
void PrintTo(const BannerCase& c, std::ostream* out) { *out << c.name; }

class BannerSwitch : public ScriptCalls, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerSwitch, EachSwitchCallsTheHostWritesAdManageAndLeavesOneHouseBannerLayer) {
  const BannerCase& c = GetParam();
  startBench({.ad = c.start});
  h().wait(0.1);
  for (AdCall call : c.switches) {
    const RefPtr<MyAds> earlier(bench()->houseBanner());
    h().hostCalls();
    bench()->switchBanner(call);
    const bool hides = call == AdCall::HideAd;
    EXPECT_EQ(h().hostCalls(), std::vector<std::string>{hides ? "host-call hideAd" : "host-call showAd"});
    EXPECT_EQ(AdManage, hides);
    ASSERT_NE(bench()->houseBanner(), nullptr);
    EXPECT_NE(bench()->houseBanner(), earlier.get()) << "a new layer";
    EXPECT_EQ(earlier->getParent(), nullptr) << "the earlier layer is removed";
    EXPECT_EQ(bench()->houseBanner()->getLocalZOrder(), MyAds::kZOrder);
    h().wait(0.5);
  }
  EXPECT_EQ(childrenTagged(MyAds::kTag), 1);
  EXPECT_EQ(AdManage, c.switches.back() == AdCall::HideAd);

  // Offline, a shown banner slot shows the house banners: a tap opens one store page.
  h().urls();
  tapNode(bench()->houseBanner()->touchArea());
  EXPECT_EQ(h().urls().size(), AdManage ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Carts, BannerSwitch,
    ::testing::Values(
        // The fries packet choice: every accepted packet hides the banner.
        BannerCase{"EveryPacketChoiceHides", AdCall::ShowAd, {AdCall::HideAd, AdCall::HideAd, AdCall::HideAd}},
        // The corn dog sauce board: hidden at the completion, shown again as Next slides the
        // board out.
        BannerCase{"CornDogSauceBoardHidesThenShows", AdCall::ShowAd, {AdCall::HideAd, AdCall::ShowAd}}),
    [](const ::testing::TestParamInfo<BannerCase>& info) { return info.param.name; });

// ---- the completion's forms ------------------------------------------------------------------

struct CompletionCase {
  const char* name;
  bool shortForm;
  carts::CompletionPlace place;
  double leadIn;          // the scene's lead-in before the ribbons
  bool hidesBanner;       // the short form after a banner switch (HideAd)
  bool touchOn = true;    // the scene's completion turns touch on
};
void PrintTo(const CompletionCase& c, std::ostream* out) { *out << c.name; }

class CompletionForms : public ScriptCalls, public ::testing::WithParamInterface<CompletionCase> {
 protected:
  static int fireworksOn(const Node* node) {
    int count = 0;
    for (int k = 0; k < kFireworkCount; ++k) count += particlesOf(node, "fW_" + std::to_string(k) + ".plist");
    return count;
  }
  static int praiseVoices(const std::vector<std::string>& played) {
    int count = 0;
    for (const std::string& file : played) {
      for (const char* voice : kPraiseVoices) count += file == voice ? 1 : 0;
    }
    return count;
  }
};

TEST_P(CompletionForms, ShowTheirButtonWithAFireworkAndRibbonsOnlyWhereTheyFall) {
  const CompletionCase& c = GetParam();
  startBench({.completion = {.leadIn = c.leadIn, .touchOn = c.touchOn}});
  h().wait(0.1);
  ScriptBench* s = bench();
  Node* button = c.place.button ? s->named(c.place.button) : s->nextButton();
  Node* other = c.place.button ? s->nextButton() : s->named("secondNext");
  Node* ribbonsOn = c.place.ribbonsOn ? s->named(c.place.ribbonsOn) : s->backdrop();
  Node* dry = c.place.ribbonsOn ? s->backdrop() : s->named("ovenBackdrop");
  s->TouchStatus(false);
  h().sounds();
  if (!c.shortForm) {
    s->runCompletion(c.place);
  } else if (c.hidesBanner) {
    s->runShortCompletion(AdCall::HideAd, c.place.button);
  } else {
    s->runShortCompletion(c.place.button);
  }
  EXPECT_TRUE(dynamic_cast<MenuItem*>(button)->isEnabled()) << "enabled at once";
  EXPECT_EQ(AdManage, c.hidesBanner);

  if (c.shortForm) {
    h().frames(1);
  } else {
    if (c.leadIn > 0) {
      h().wait(c.leadIn - 0.05);
      EXPECT_EQ(particlesOf(ribbonsOn, kRibbonsFile), 0) << "the lead-in first";
      h().wait(0.05);
    }
    h().wait(0.95);
    EXPECT_EQ(particlesOf(ribbonsOn, kRibbonsFile), 1);
    EXPECT_FALSE(button->isVisible()) << "shown 1 s after the ribbons";
    EXPECT_EQ(fireworksOn(button), 0);
    h().wait(0.1);
  }
  EXPECT_TRUE(button->isVisible());
  EXPECT_EQ(fireworksOn(button), 1);
  EXPECT_EQ(s->isTouchOn(), c.touchOn);
  EXPECT_EQ(praiseVoices(effectsPlayed(h().sounds())), 1);
  EXPECT_EQ(particlesOf(ribbonsOn, kRibbonsFile), c.shortForm ? 0 : 1);
  EXPECT_EQ(particlesOf(dry, kRibbonsFile), 0);
  EXPECT_FALSE(other->isVisible()) << "the other button stays as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Carts, CompletionForms,
    ::testing::Values(
        // The frame's own: ribbons on the backdrop, Next 1 s later.
        CompletionCase{"OnNextAndTheBackdrop", false, {}, 0, false},
        // The pizza oven: ribbons on the oven backdrop, the second Next shown.
        CompletionCase{"PizzaOvenOnItsSecondNext", false, {"secondNext", "ovenBackdrop"}, 0, false},
        // The corn dog stick: half a second before the ribbons.
        CompletionCase{"CornDogStickAfterALeadIn", false, {}, 0.5, false},
        // The corn dog sauces: the banner off, Next at once, no ribbons.
        CompletionCase{"CornDogSaucesShortAfterTheBanner", true, {}, 0, true},
        // The short form on a named button.
        CompletionCase{"ShortOnASecondNext", true, {"secondNext", nullptr}, 0, false},
        // The fries finale: the eaten chip gives touch back, not the completion.
        CompletionCase{"FriesFinaleLeavesTouchAlone", false, {}, 0.5, false, false}),
    [](const ::testing::TestParamInfo<CompletionCase>& info) { return info.param.name; });

// ---- the hint hand's sway (ArrowMove mode 1) -------------------------------------------------

struct SwayCase {
  const char* name;
  float distance;
  carts::Unit unit;
  std::array<double, 4> legs;  // the parameters' own legs (all 0: swayLeg, 0.3 s, each)
  std::array<double, 4> ends;  // when each leg of a round ends (the last: the round's time)
};
void PrintTo(const SwayCase& c, std::ostream* out) { *out << c.name; }

class Sway : public ScriptCalls, public ::testing::WithParamInterface<SwayCase> {};

TEST_P(Sway, EachLegEndsWhereAndWhenItSaysAndTheRoundRepeats) {
  const SwayCase& c = GetParam();
  gParameters = {.swayDistance = c.distance, .swayUnit = c.unit, .swayLegs = c.legs};
  gParameters.backdrop = "bench_bg.png";
  startRun(&ScriptBench::createScene, Size(1280, 720));  // sx 1.25, min 0.9375
  const float d = c.distance * (c.unit == carts::Unit::Min ? minScale() : sx());
  Sprite* hand = bench()->hintHand(6);
  const Vec2 at(500, 400);
  bench()->ArrowMove(hand, at, 180, 1);
  const float xs[4] = {at.x - d, at.x, at.x + d, at.x};
  double before = 0;
  for (int round = 0; round < 2; ++round) {
    for (std::size_t leg = 0; leg < 4; ++leg) {
      SCOPED_TRACE("round " + std::to_string(round) + " leg " + std::to_string(leg));
      const double end = c.ends[leg] + round * c.ends[3];
      h().wait(end - before - 0.05);
      EXPECT_GT(std::abs(hand->getPositionX() - xs[leg]), 1) << "still on its way";
      h().wait(0.05);
      before = end;
      EXPECT_NEAR(hand->getPositionX(), xs[leg], 1e-3f);
      EXPECT_FLOAT_EQ(hand->getPositionY(), at.y);
    }
  }
  EXPECT_FLOAT_EQ(hand->getRotation(), 180);
}

INSTANTIATE_TEST_SUITE_P(
    Carts, Sway,
    ::testing::Values(
        // The frame's: 60·sx in four legs of 0.3 s, 1.2 s a round.
        SwayCase{"FrameLegs", 60, carts::Unit::Sx, {}, {0.3, 0.6, 0.9, 1.2}},
        // The corn dog moulds: 60·min, the same legs.
        SwayCase{"CornDogMouldsByMin", 60, carts::Unit::Min, {}, {0.3, 0.6, 0.9, 1.2}},
        // The corn dog sauces: 75·sx in legs of 0.5, 0.5, 0.5 and 0.3 s, 1.8 s a round.
        SwayCase{"CornDogSaucesOwnLegs", 75, carts::Unit::Sx, {0.5, 0.5, 0.5, 0.3}, {0.5, 1.0, 1.5, 1.8}}),
    [](const ::testing::TestParamInfo<SwayCase>& info) { return info.param.name; });

// ---- the notes sheet's place --------------------------------------------------------------------

struct SheetCase {
  const char* name;
  carts::NotesSheet sheet;
  bool centred;    // at the board's centre moved by offsetY (else at the sheet's own place)
};
void PrintTo(const SheetCase& c, std::ostream* out) { *out << c.name; }

class NotesSheetPlace : public ScriptCalls, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(NotesSheetPlace, TheSheetLiesAtItsPlaceOnTheOpenBoard) {
  const SheetCase& c = GetParam();
  gParameters = {.notes = c.sheet};
  gParameters.backdrop = "bench_bg.png";
  startRun(&ScriptBench::createScene, Size(1280, 720));
  Sprite* board = bench()->boardSprite();
  Sprite* sheet = bench()->notesSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->getParent(), board);
  const Size boardSize = board->getContentSize();
  const Vec2 inBoard = c.centred ? Vec2(boardSize.width / 2, boardSize.height / 2 + c.sheet.offsetY) : *c.sheet.at;
  EXPECT_EQ(sheet->getPosition(), inBoard);

  // Open, the board stands at the screen's middle at the min scale: the sheet with it.
  bench()->onIngrediants(nullptr);
  h().wait(1);
  ASSERT_TRUE(bench()->isNotesBoardShowing());
  const Vec2 middle(512 * sx(), 384 * sy());
  const Vec2 expected = middle + (inBoard - Vec2(boardSize.width / 2, boardSize.height / 2)) * minScale();
  const Vec2 shown = board->convertToWorldSpace(sheet->getPosition());
  EXPECT_NEAR(shown.x, expected.x, 0.05f);
  EXPECT_NEAR(shown.y, expected.y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Carts, NotesSheetPlace,
    ::testing::Values(
        // The pizza cart's sheet at (238, 192) on the board picture.
        SheetCase{"PizzaAtItsPlace", {.picture = "bench_notes_%d.png", .at = Vec2(238, 192)}, false},
        // The corn dog cart's sheet centred, 50 lower.
        SheetCase{"CornDogCentredLower", {.picture = "bench_notes_%d.png", .offsetY = -50}, true}),
    [](const ::testing::TestParamInfo<SheetCase>& info) { return info.param.name; });

// ---- the opening latch ------------------------------------------------------------------------

struct LatchCase {
  const char* name;
  bool rearmed;   // the scene lets the latch go before its second popup
  int openings;   // level openings once that popup has closed
};
void PrintTo(const LatchCase& c, std::ostream* out) { *out << c.name; }

class OpeningLatch : public ScriptCalls, public ::testing::WithParamInterface<LatchCase> {};

TEST_P(OpeningLatch, AReArmedLatchRunsTheOpeningAgainAtTheNextCloseSignalOnly) {
  const LatchCase& c = GetParam();
  startBench({});
  constexpr double kNoteSeconds = 6.25;  // a recipe note closes itself
  h().wait(kNoteSeconds + 0.1);
  ASSERT_EQ(bench()->openings, 1);
  if (c.rearmed) bench()->rearmOpening();
  EXPECT_EQ(bench()->hasOpeningStarted(), !c.rearmed);
  bench()->Next_Wait(2);  // another recipe note
  h().wait(kNoteSeconds + 0.1);
  EXPECT_TRUE(bench()->isTouchOn());
  EXPECT_EQ(bench()->openings, c.openings);
  EXPECT_TRUE(bench()->hasOpeningStarted());
  // The latch holds again: a third close signal opens nothing.
  bench()->Next_Wait(2);
  h().wait(kNoteSeconds + 0.1);
  EXPECT_EQ(bench()->openings, c.openings);
}

INSTANTIATE_TEST_SUITE_P(
    Carts, OpeningLatch,
    ::testing::Values(
        // The corn dog sauces end: the garnish phase opens after recipe note 5.
        LatchCase{"CornDogGarnishAfterItsNote", true, 2},
        // The fries packet choice: a later popup's close only gives touch back.
        LatchCase{"FriesLaterPopupOnlyGivesTouchBack", false, 1}),
    [](const ::testing::TestParamInfo<LatchCase>& info) { return info.param.name; });

// ---- an entrance's length and cue -------------------------------------------------------------

struct EntranceCase {
  const char* name;
  double seconds;   // 0: the default move
  bool cueAtStart;
  double arrives;   // after the call: the 0.2 s wait and the move
};
void PrintTo(const EntranceCase& c, std::ostream* out) { *out << c.name; }

class EntranceForms : public ScriptCalls, public ::testing::WithParamInterface<EntranceCase> {};

TEST_P(EntranceForms, TheNodeArrivesInItsTimeAndTheCueSoundsAtItsStartOrOnArrival) {
  const EntranceCase& c = GetParam();
  startBench({});
  h().wait(0.1);
  bench()->TouchStatus(false);
  carts::Entrance entrance{.node = "ovenBackdrop", .home = carts::design(300, 200), .wait = 0.2,
                           .hint = carts::design(300, 300), .cueAtStart = c.cueAtStart};
  if (c.seconds > 0) entrance.seconds = c.seconds;
  h().sounds();
  bench()->runEntrance(entrance);
  h().frames(1);
  const auto cues = [this] { return int(matching(h().sounds(), "whoo_came.mp3").size()); };
  EXPECT_EQ(cues(), c.cueAtStart ? 1 : 0);
  Node* node = bench()->named("ovenBackdrop");
  const double start = now() - 1.0 / 60;
  waitUntil(start + c.arrives - 2.0 / 60);
  EXPECT_NE(node->getPosition(), onScreen(Vec2(300, 200)));
  EXPECT_FALSE(bench()->isTouchOn());
  EXPECT_EQ(cues(), 0);
  waitUntil(start + c.arrives + 1.0 / 60);
  EXPECT_EQ(node->getPosition(), onScreen(Vec2(300, 200)));
  EXPECT_TRUE(bench()->isTouchOn());
  EXPECT_TRUE(bench()->hintHand(6)->isVisible());
  EXPECT_EQ(cues(), c.cueAtStart ? 0 : 1) << "one cue in all";
}

INSTANTIATE_TEST_SUITE_P(
    Carts, EntranceForms,
    ::testing::Values(
        // The burger mixing's tools: a second's move, the cue on arrival.
        EntranceCase{"BurgerCueOnArrival", 0, false, 1.2},
        // The corn dog batter's tools: 0.7 s moves, the cue as each entry starts.
        EntranceCase{"CornDogBatterCueAtStart", 0.7, true, 0.9}),
    [](const ::testing::TestParamInfo<EntranceCase>& info) { return info.param.name; });

}  // namespace
