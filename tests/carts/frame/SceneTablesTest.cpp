// A scene's tables, played on a bench scene on a wide screen (sx 1.25, sy and the min scale
// 0.9375, so that every unit shows): the sprite table's nodes where and as its rows say, the
// scene's cue rows before the shared ones, its effect rows on their parents, and a timed
// picture sequence and its call back.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "carts/frame/CookingScene.h"
#include "carts/frame/SceneParameters.h"
#include "platform/core/Action.h"
#include "platform/draw/NodeGrid.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "tests/carts/CartTestSupport.h"

using namespace platform;
using namespace cart_test;
using carts::contentCentre;
using carts::design;
using carts::local;
using carts::minScaled;
using carts::Pos;
using carts::screenScaled;
using carts::Unit;

namespace {

const carts::SpriteRow kSprites[] = {
    // name     picture             parent      place              scale
    {"crate",   "bench_crate.png",  nullptr,    carts::work(300, 200), minScaled(2)},
    //                                                                                 z  shown  anchor  rotation opacity tag
    {"lid",     "bench_lid.png",    "crate",    local(10, 20),     carts::fixedScale(0.5f), 3, false, {1, 1}, 30,   128,    7},
    {"mark",    "bench_mark.png",   "crate",    contentCentre("crate")},
    {"flag",    "bench_flag.png",   "backdrop", local(512, 700),   screenScaled(1, 2)},
    carts::group("wing", carts::centred(600, 0, 0)),
    {"wingBox", "bench_box.png",    nullptr,    {100, 300, Unit::Min, Unit::Sy, "wing"}, minScaled()},
    carts::grid("ripple", "crate"),
    carts::detector("zone", "bench_zone.png", design(700, 400), screenScaled(2, 3)),
    // A row whose parent is not there is left out.
    {"orphan",  "bench_orphan.png", "nowhere"},
};

const carts::SceneCue kCues[] = {
    {4, "bench_loop.mp3", true},
    {3, "bench_whoosh.mp3"},  // in place of the shared entrance cue
    {7, "bench_voice_%d.mp3"},
    {2, nullptr},  // silences the shared cue of the board closing
};

const carts::SceneEffect kEffects[] = {
    {.code = 5, .particles = "bench_sparks.plist", .sound = "bench_fizz.mp3", .parent = "crate", .at = local(5, 6),
     .scale = {1, 0.5f}, .rotation = 35, .hideAfter = 2.5, .name = "sparks"},
    // On the node and at the point DelayParticle is given, silent, in the tree's order.
    {.code = 6, .particles = "bench_smoke.plist", .z = 2, .globalZ = 0},
    // A place of the scene converted into the parent's; the texture of a picture never shown.
    {.code = 7, .particles = "bench_bits.plist", .parent = "crate", .at = design(600, 300), .texture = "bench_bits.png"},
    // In place of the shared sparkle.
    {.code = 1, .particles = "bench_star.plist", .sound = "bench_star.mp3"},
    // One of three files, drawn at random on every call; above the scene.
    {.code = 8, .particles = "bench_burst_%d.plist", .drawnFrom = 3},
};

const carts::SceneParameters kParameters = {
    .backdrop = "bench_bg.png",
    .sprites = kSprites,
    .cues = kCues,
    .effects = kEffects,
};

class TablesBench : public carts::CookingScene {
  CART_SCENE(TablesBench)
  using CookingScene::runPictures;
  using CookingScene::showPictures;
};

TablesBench::TablesBench() : CookingScene(kParameters) {}

class SceneTables : public CartFixture {
 protected:
  void SetUp() override { startRun(&TablesBench::createScene, Size(1280, 720)); }
  TablesBench* bench() const { return dynamic_cast<TablesBench*>(frame()); }
  static bool near(Vec2 a, Vec2 b) { return a.distance(b) < 1e-3f; }
  // The particle systems made from the file among the node's children.
  static std::vector<ParticleSystem*> systems(const Node* node, const std::string& file) {
    std::vector<ParticleSystem*> found;
    for (Node* child : node->getChildren()) {
      auto* system = dynamic_cast<ParticleSystem*>(child);
      if (system && system->getFileName() == file) found.push_back(system);
    }
    return found;
  }
};

// ---- the sprite table -----------------------------------------------------------------------

struct Built {
  const char* name;
  const char* parent;  // null: the scene
  std::string className;
  Vec2 position;
  Vec2 scale;
  int z;
  bool shown;
};

TEST_F(SceneTables, TheSpriteTableBuildsEachRowWhereAndAsItSays) {
  const float m = minScale();  // 0.9375; sx 1.25; the work area's offset 512·(sx − m) = 160
  ASSERT_FLOAT_EQ(m, sy());
  Node* crate = bench()->named("crate");
  ASSERT_NE(crate, nullptr);
  const Size crateSize = crate->getContentSize();
  const Built kBuilt[] = {
      {"crate", nullptr, "Sprite", {300 * m + 160, 200 * sy()}, {2 * m, 2 * m}, 0, true},
      {"lid", "crate", "Sprite", {10, 20}, {0.5f, 0.5f}, 3, false},
      {"mark", "crate", "Sprite", {crateSize.width / 2, crateSize.height / 2}, {1, 1}, 0, true},
      {"flag", "backdrop", "Sprite", {512, 700}, {sx(), 2 * sy()}, 0, true},
      {"wing", nullptr, "Node", {600 * (sx() - m), 0}, {1, 1}, 0, true},
      {"wingBox", nullptr, "Sprite", {100 * m + 600 * (sx() - m), 300 * sy()}, {m, m}, 0, true},
      {"ripple", "crate", "NodeGrid", {0, 0}, {1, 1}, 0, true},
      {"zone", nullptr, "Sprite", {700 * sx(), 400 * sy()}, {2 * sx(), 3 * sy()}, 11, false},
  };
  for (const Built& row : kBuilt) {
    SCOPED_TRACE(row.name);
    Node* node = bench()->named(row.name);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getParent(), row.parent ? bench()->named(row.parent) : bench());
    EXPECT_EQ(node->className(), row.className);
    EXPECT_TRUE(near(node->getPosition(), row.position)) << node->getPositionX() << "," << node->getPositionY();
    EXPECT_FLOAT_EQ(node->getScaleX(), row.scale.x);
    EXPECT_FLOAT_EQ(node->getScaleY(), row.scale.y);
    EXPECT_EQ(node->getLocalZOrder(), row.z);
    EXPECT_EQ(node->isVisible(), row.shown);
  }
  auto* lid = bench()->named<Sprite>("lid");
  EXPECT_EQ(lid->getAnchorPoint(), Vec2(1, 1));
  EXPECT_FLOAT_EQ(lid->getRotation(), 30);
  EXPECT_EQ(lid->getOpacity(), 128);
  EXPECT_EQ(lid->getTag(), 7);
  EXPECT_EQ(lid->getPictureName(), "bench_lid.png");
  EXPECT_EQ(bench()->named("orphan"), nullptr);
  // Table order is drawing order at one z: the mark, the earlier row, comes before the grid.
  const std::vector<Node*> order = crate->sortedChildren();
  EXPECT_LT(std::find(order.begin(), order.end(), bench()->named("mark")),
            std::find(order.begin(), order.end(), bench()->named("ripple")));
}

// ---- the cue rows ---------------------------------------------------------------------------

struct CueCase {
  const char* name;
  int code;
  std::string line;  // what the recorded sound line holds ("" for no sound at all)
};
void PrintTo(const CueCase& c, std::ostream* out) { *out << c.name; }

class SceneCues : public SceneTables, public ::testing::WithParamInterface<CueCase> {};

TEST_P(SceneCues, DelaySoundPlaysTheScenesRowFirstThenTheSharedOne) {
  h().sounds();
  bench()->DelaySound(GetParam().code);
  const std::vector<std::string> lines = h().sounds();
  if (GetParam().line.empty()) {
    EXPECT_TRUE(lines.empty());
    return;
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(GetParam().line), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Codes, SceneCues,
    ::testing::Values(CueCase{"ItsLoopingRow", 4, "effect-play bench_loop.mp3 1 "},
                      CueCase{"ItsRowInPlaceOfASharedCode", 3, "effect-play bench_whoosh.mp3 0 "},
                      CueCase{"ItsRowWithTheLanguage", 7, "effect-play bench_voice_1.mp3 0 "},
                      CueCase{"ASharedCue", 1, "effect-play popup_open.mp3 0 "},
                      CueCase{"ASharedCueSilencedByARowWithoutAFile", 2, ""},
                      CueCase{"TheSharedGreeting", 100, "effect-play hello_1.mp3 0 "},
                      CueCase{"TheSharedStop", 99, "effects-stop-all"}, CueCase{"ACodeOfNoRow", 42, ""}),
    [](const ::testing::TestParamInfo<CueCase>& info) { return info.param.name; });

// ---- the effect rows ------------------------------------------------------------------------

TEST_F(SceneTables, AnEffectRowGoesOnItsNamedParentAtItsPlaceAndHidesAfterItsTime) {
  Node* crate = bench()->named("crate");
  h().sounds();
  bench()->DelayParticle(5, nullptr, Vec2(900, 900));
  EXPECT_EQ(effectsPlayed(h().sounds()), std::vector<std::string>{"bench_fizz.mp3"});
  const std::vector<ParticleSystem*> sparks = systems(crate, "bench_sparks.plist");
  ASSERT_EQ(sparks.size(), 1u);
  ParticleSystem* system = sparks[0];
  EXPECT_EQ(system, bench()->named("sparks")) << "named by its row";
  EXPECT_EQ(system->getPosition(), Vec2(5, 6)) << "the row's place, not the point given";
  EXPECT_FLOAT_EQ(system->getScaleX(), 1);
  EXPECT_FLOAT_EQ(system->getScaleY(), 0.5f);
  EXPECT_FLOAT_EQ(system->getRotation(), 35);
  EXPECT_FLOAT_EQ(system->getGlobalZOrder(), 1);
  h().wait(2.45);
  EXPECT_TRUE(system->isVisible());
  h().wait(0.1);
  EXPECT_FALSE(system->isVisible());
}

TEST_F(SceneTables, AnEffectRowWithoutParentOrPlaceTakesTheNodeAndPointGiven) {
  Node* lid = bench()->named("lid");
  h().sounds();
  bench()->DelayParticle(6, lid, Vec2(40, 50));
  EXPECT_TRUE(effectsPlayed(h().sounds()).empty()) << "a silent row";
  const std::vector<ParticleSystem*> smoke = systems(lid, "bench_smoke.plist");
  ASSERT_EQ(smoke.size(), 1u);
  EXPECT_EQ(smoke[0]->getPosition(), Vec2(40, 50));
  EXPECT_EQ(smoke[0]->getLocalZOrder(), 2);
  EXPECT_FLOAT_EQ(smoke[0]->getGlobalZOrder(), 0);
  bench()->DelayParticle(6, nullptr, Vec2(40, 50));  // no node to put it on: nothing
  EXPECT_EQ(systems(lid, "bench_smoke.plist").size(), 1u);
}

TEST_F(SceneTables, AnEffectRowConvertsAScenePlaceAndDrawsWithALentTexture) {
  Node* crate = bench()->named("crate");
  bench()->DelayParticle(7, nullptr, Vec2());
  const std::vector<ParticleSystem*> bits = systems(crate, "bench_bits.plist");
  ASSERT_EQ(bits.size(), 1u);
  const Vec2 onScreen = crate->convertToWorldSpace(bits[0]->getPosition());
  EXPECT_TRUE(near(onScreen, Vec2(600 * sx(), 300 * sy()))) << onScreen.x << "," << onScreen.y;
  // The lender: a hidden picture in the scene, at the screen's middle, at the min scale.
  Sprite* lender = nullptr;
  for (Node* child : bench()->getChildren()) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (sprite && sprite->getPictureName() == "bench_bits.png") lender = sprite;
  }
  ASSERT_NE(lender, nullptr);
  EXPECT_FALSE(lender->isVisible());
  EXPECT_EQ(lender->getPosition(), Vec2(512 * sx(), 384 * sy()));
  EXPECT_FLOAT_EQ(lender->getScale(), minScale());
  EXPECT_EQ(bits[0]->getTexture(), lender->getTexture());
}

TEST_F(SceneTables, AnEffectRowReplacesASharedEffectAndTheOtherSharedOnesStay) {
  Node* lid = bench()->named("lid");
  h().sounds();
  bench()->DelayParticle(carts::kEffectSparkle, lid, Vec2(1, 2));
  EXPECT_EQ(systems(lid, "bench_star.plist").size(), 1u);
  EXPECT_TRUE(systems(lid, "successSparkle_small.plist").empty());
  bench()->DelayParticle(carts::kEffectRibbons, nullptr, Vec2());
  EXPECT_EQ(particlesOf(bench()->backdrop(), "ribbon_fall.plist"), 1);
  EXPECT_EQ(effectsPlayed(h().sounds()), (std::vector<std::string>{"bench_star.mp3", "particle.mp3"}));
  bench()->DelayParticle(9, lid, Vec2());
  EXPECT_EQ(lid->getChildren().size(), 1u) << "a code of no row and no shared effect adds nothing";
}

TEST_F(SceneTables, AnEffectRowDrawnFromNumberedFilesTakesOneOfThemAtRandomOnEveryCall) {
  Node* lid = bench()->named("lid");
  for (int n = 0; n < 30; ++n) bench()->DelayParticle(8, lid, Vec2(3, 4));
  std::set<std::string> files;
  for (Node* child : lid->getChildren()) {
    auto* system = dynamic_cast<ParticleSystem*>(child);
    ASSERT_NE(system, nullptr);
    files.insert(system->getFileName());
    EXPECT_FLOAT_EQ(system->getGlobalZOrder(), 1);
    EXPECT_EQ(system->getPosition(), Vec2(3, 4));
  }
  EXPECT_EQ(lid->getChildren().size(), 30u);
  EXPECT_EQ(files, (std::set<std::string>{"bench_burst_0.plist", "bench_burst_1.plist", "bench_burst_2.plist"}))
      << "every numbered file, and no other, over thirty calls";
}

// ---- timed picture sequences ------------------------------------------------------------------

TEST_F(SceneTables, APictureSequenceShowsEachPictureInTurnAndCallsBackWithTheLast) {
  static const char* const kPictures[] = {"bench_fry1.png", "bench_fry2.png", "bench_fry3.png", "bench_fry4.png"};
  auto* crate = bench()->named<Sprite>("crate");
  double calledBackAt = -1;
  const double start = now();
  bench()->runPictures(crate, kPictures, 0.5, act::call([&] { calledBackAt = now() - start; }));
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("picture " + std::to_string(k));
    waitUntil(start + 0.5 * (k + 1) - 0.05);
    EXPECT_EQ(crate->getPictureName(), k == 0 ? "bench_crate.png" : kPictures[k - 1]);
    waitUntil(start + 0.5 * (k + 1) + 0.05);
    EXPECT_EQ(crate->getPictureName(), kPictures[k]);
  }
  EXPECT_NEAR(calledBackAt, 2.0, 0.5 / 60) << "with the fourth picture";

  // Composed: each picture's own step runs as it shows.
  std::vector<int> shown;
  crate->runAction(bench()->showPictures(crate, kPictures, 0.25, [&](int k) { shown.push_back(k); }));
  h().wait(0.6);
  EXPECT_EQ(shown, (std::vector<int>{0, 1}));
  h().wait(0.5);
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
