// The play area's kitchen as it is built: what the upgrade levels put in it, the customers'
// boards with their order pictures, the tutorial overlay by level, the tap targets kept
// apart at both screen shapes, and photographs of three stages' kitchens for a person to
// look at (the build folder's screenshots/donut_shop/WxH/).

#include <gtest/gtest.h>

#include <filesystem>

#include "app/Globals.h"
#include "platform/draw/Label.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Sprite.h"
#include "tests/donut_shop/play/PlayTestSupport.h"

using namespace platform;
using namespace play_test;
using shop_test::all;
using shop_test::setInt;

namespace {

// Builds stages from chosen store values and reads the finished kitchen back through a
// PlayAreaProbe; the tests do not tap the kitchen. A case goes into a PlayRun, startStage() builds
// the play area from it, and the probe's nodes, or the SpriteView that look() makes of one, are
// compared with fixed pictures, places and visibility. The probe is taken after startStage(),
// inside the loop where a test starts several stages. Kitchen parts and customers are numbered
// from 1, so tables indexed by number carry a filler at 0. The photograph suite checks no layout
// and writes pictures.
std::string sizeName(Size size) { return std::to_string(int(size.width)) + "x" + std::to_string(int(size.height)); }

class KitchenLayout : public PlayFixture {};

// ---- the kitchen by upgrade levels -----------------------------------------------------------

struct KitchenCase {
  const char* name;
  shop_test::StorePreparation store;
  // Index 0 is a filler that the test never reads, so layer numbers index the array directly: in
  // {false, true, true, true, true, false, true} the second false is layer 5.
  std::array<bool, 7> fryerLayersShown;  // layers 1..6
  int slots;
  // A bowl that was not bought still has its node, with its centre off the screen, so this tells
  // where a bowl stands and not whether it exists.
  std::array<bool, 4> bowlsInKitchen;    // bowls 1..3
  bool sprinkleBoxInKitchen;
  // The end of two file names: 2.png must give sprinkle_2.png on the box and donut_sprinkle_2.png
  // on the plates. The box has its picture even while it stands off the screen.
  const char* sprinklePicture;           // the box's and the plates'
  int plates;
  int glasses;
  int donutLevel;                        // the pictures of the tray, plates and fryer
};

class KitchenByUpgrades : public PlayFixture, public ::testing::WithParamInterface<KitchenCase> {};

// The kitchen leaves parts out in three ways and each is checked in its own way: slots, plates and
// glasses above the bought number are null, bowls and the sprinkle box stand off the screen, and
// fryer layers are hidden.
TEST_P(KitchenByUpgrades, HoldsWhatThePlayerBought) {
  const KitchenCase& c = GetParam();
  startStage(PlayRun{.stage = {32, 1}, .store = c.store});  // a level that brings nothing
  const PlayAreaProbe p = probe();
  const Rect screen(0, 0, 1024, 768);
  auto onScreen = [&](const Node* node) { return screen.containsPoint(PlayAreaProbe::look(node).centre()); };

  for (int i = 1; i <= 6; ++i) EXPECT_EQ(p.fryerPart()[i]->isVisible(), c.fryerLayersShown[i]) << "layer " << i;
  for (int f = 1; f <= 4; ++f) {
    EXPECT_EQ(p.fryerDonut()[f] != nullptr, f <= c.slots) << "slot " << f;
    // A slot above the bought number is null, so it must be skipped before look() reads the node.
    if (f > c.slots) continue;
    const SpriteView donut = PlayAreaProbe::look(p.fryerDonut()[f]);
    EXPECT_FALSE(donut.visible);
    EXPECT_EQ(donut.picture, "donut" + std::to_string(c.donutLevel) + "_1_1.png");
    // The slot number picks x and y from the two arrays: slot 3 must stand at (128, 180).
    EXPECT_EQ(donut.position, Vec2(std::array{0, 188, 84, 128, 220}[f], std::array{0, 100, 108, 180, 177}[f]));
  }
  for (int b = 1; b <= 3; ++b) EXPECT_EQ(onScreen(p.creamBowl()[b]), c.bowlsInKitchen[b]) << "bowl " << b;
  EXPECT_EQ(onScreen(p.sprinkleBox()), c.sprinkleBoxInKitchen);
  EXPECT_EQ(PlayAreaProbe::look(p.sprinkleBox()).picture, std::string("sprinkle_") + c.sprinklePicture);
  for (int plate = 1; plate <= 4; ++plate) {
    EXPECT_EQ(p.plateDonut()[plate] != nullptr, plate <= c.plates) << "plate " << plate;
    if (plate > c.plates) continue;
    const SpriteView donut = PlayAreaProbe::look(p.plateDonut()[plate]);
    EXPECT_FALSE(donut.visible);
    EXPECT_FLOAT_EQ(donut.scaleX, plate <= 2 ? 1.0f : 0.85f) << "plates 3 and 4 stand in the back row";
    EXPECT_EQ(donut.picture, "plate_donut_" + std::to_string(c.donutLevel) + ".png");
    EXPECT_EQ(PlayAreaProbe::look(p.plateSprinkle()[plate]).picture, std::string("donut_sprinkle_") + c.sprinklePicture);
    EXPECT_FALSE(p.plateCream()[plate]->isVisible());
    EXPECT_FALSE(p.plateBinButton()[plate]->isVisible());
  }
  for (int g = 1; g <= 3; ++g) {
    EXPECT_EQ(p.juiceGlass()[g] != nullptr, g <= c.glasses) << "glass " << g;
    if (g <= c.glasses) {
      EXPECT_FALSE(p.juiceGlass()[g]->isVisible()) << "empty until the juicer fills it";
      EXPECT_TRUE(onScreen(p.juiceGlass()[g]));
    }
  }
  EXPECT_EQ(PlayAreaProbe::look(p.donutBase()).picture, "base_donut_" + std::to_string(c.donutLevel) + ".png");
}

const auto kFirstRun = shop_test::StorePreparation{};

// More slots show fewer fryer layers: two slots hide layer 5, four hide layers 2, 3 and 5, and
// layers 1, 4 and 6 show in each row. The last row asks for 9 plates, 7 slots and 5 glasses and
// must end with 4, 4 and 3.
INSTANTIATE_TEST_SUITE_P(
    Upgrades, KitchenByUpgrades,
    ::testing::Values(
        //          name          store                    fryer layers 1..6                     slots bowls                      box    sprinkles plates glasses donut
        KitchenCase{"FirstRun",   kFirstRun,               {false, true, true, true, true, true, true}, 1, {false, false, false, false}, false, "1.png", 1, 1, 1},
        KitchenCase{"TwoSlots",   setInt("NoOfFrayer", 2), {false, true, true, true, true, false, true}, 2, {false, false, false, false}, false, "1.png", 1, 1, 1},
        KitchenCase{"FourSlots",  setInt("NoOfFrayer", 4), {false, true, false, false, true, false, true}, 4, {false, false, false, false}, false, "1.png", 1, 1, 1},
        KitchenCase{"TwoBowls",   setInt("NoOfBowl", 2),   {false, true, true, true, true, true, true}, 1, {false, true, true, false}, false, "1.png", 1, 1, 1},
        KitchenCase{"Sprinkles2", setInt("SprinkleBoxValue", 2), {false, true, true, true, true, true, true}, 1, {false, false, false, false}, true, "2.png", 1, 1, 1},
        KitchenCase{"Highest",    highestKitchen(),        {false, true, false, false, true, false, true}, 4, {false, true, true, true}, true, "3.png", 4, 3, 3},
        // Levels no upgrade gives: no more plates, slots or glasses than the kitchen has room for.
        KitchenCase{"BeyondTheKitchen",
                    all({setInt("NoOfPlate", 9), setInt("NoOfFrayer", 7), setInt("JuiceMachineValue", 5)}),
                    {false, true, false, false, true, false, true}, 4, {false, false, false, false}, false, "1.png", 4, 3, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A glass's place depends on how many there are: glass 1 stands at (829, 292) alone, at (772, 285)
// beside a second and at (754, 282) as the first of three.
TEST_F(KitchenLayout, TheGlassesStandAtThePlacesOfTheirNumber) {
  const std::vector<std::vector<Vec2>> places = {{{829, 292}}, {{772, 285}, {877, 294}}, {{754, 282}, {829, 292}, {900, 299}}};
  for (int glasses = 1; glasses <= 3; ++glasses) {
    startStage(PlayRun{.stage = {1, 1}, .store = setInt("JuiceMachineValue", glasses)});
    for (int g = 1; g <= glasses; ++g)
      EXPECT_EQ(probe().juiceGlass()[g]->getPosition(), places[glasses - 1][g - 1]) << glasses << " glasses, glass " << g;
  }
}

// ---- customers' boards -----------------------------------------------------------------------

TEST_F(KitchenLayout, EachCustomerHasABoardWithItsOrderNamedByKindAndACoinWaitingOffScreen) {
  startStage(StageId{1, 1});  // D+J J J D+D J D
  const PlayAreaProbe p = probe();
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE("customer " + std::to_string(k));
    // The board's place goes by the customer's skeleton number and not by its number in the stage,
    // so boardPos() is read at n, not at k.
    const int n = p.customerSkeleton()[k];
    const SpriteView board = PlayAreaProbe::look(p.orderBoard()[k]);
    EXPECT_EQ(board.picture, "customer_food_board.png");
    EXPECT_EQ(p.orderBoard()[k]->getParent(), p.customer()[k]);
    EXPECT_EQ(board.position, p.boardPos()[n]);
    EXPECT_EQ(board.scaleX, 0) << "it comes up when the customer reaches the counter";
    EXPECT_EQ(p.patienceBar()[k]->getParent(), p.orderBoard()[k]);
    EXPECT_EQ(p.patienceBar()[k]->getPosition(), Vec2(27, 86));
    EXPECT_EQ(p.patienceBar()[k]->getPercentage(), 100);
    EXPECT_EQ(p.likeIcon()[k], nullptr) << "a coin stage counts no likes";
    const SpriteView coin = PlayAreaProbe::look(p.coin()[k]);
    EXPECT_EQ(coin.picture, "coin_1.png");
    EXPECT_EQ(coin.scaleX, 0);
    EXPECT_EQ(coin.localZ, 52);
    EXPECT_EQ(p.coin()[k]->getAnchorPoint(), Vec2(0.5f, 0));
  }
  // The coins of the first four wait at their places; the others off the screen.
  const Vec2 coinPlaces[] = {{106, 400}, {941, 400}, {357, 430}, {628, 430}};
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(p.coin()[k]->getPosition(), coinPlaces[k - 1]) << k;
  EXPECT_EQ(p.coin()[5]->getPosition(), Vec2(100, 8569));

  // Customer 1 orders a donut and a juice, customer 2 a juice, customer 4 two donuts.
  const struct {
    // k is the customer and j the item on its board. Two items stand at heights 111 and 50, a lone
    // one at 84.
    int k, j;
    const char* kind;
    const char* picture;
    Vec2 at;
  } pictures[] = {
      {1, 1, "S_D", "thumb_1.png", {61, 111}},   {1, 2, "Juice", "thumb_juice_1.png", {61, 50}},
      {2, 1, "Juice", "thumb_juice_1.png", {61, 84}}, {4, 1, "S_D", "thumb_1.png", {61, 111}},
      {4, 2, "S_D", "thumb_1.png", {61, 50}},    {6, 1, "S_D", "thumb_1.png", {61, 84}},
  };
  for (const auto& c : pictures) {
    SCOPED_TRACE("customer " + std::to_string(c.k) + " item " + std::to_string(c.j));
    const SpriteView thumb = PlayAreaProbe::look(p.orderThumb()[c.k][c.j]);
    EXPECT_EQ(thumb.name, c.kind);
    EXPECT_EQ(thumb.picture, c.picture);
    EXPECT_EQ(thumb.position, c.at);
    const SpriteView tick = PlayAreaProbe::look(p.orderTick()[c.k][c.j]);
    EXPECT_EQ(tick.picture, "right_sign.png");
    EXPECT_EQ(tick.position, c.at);
    EXPECT_EQ(tick.scaleX, 0);
  }
  // Customer 2 ordered one item, so its second place holds no sprite; code that walks the places
  // of a board has to allow for null.
  EXPECT_EQ(p.orderThumb()[2][2], nullptr);

  // As the probe tells it: what customer 1 still wants, and that it waits for nothing yet.
  const CustomerView first = p.customerView(1);
  EXPECT_EQ(first.unserved, (std::vector<std::string>{"S_D", "Juice"}));
  EXPECT_EQ(first.orderPictures, (std::vector<std::string>{"thumb_1.png", "thumb_juice_1.png"}));
  EXPECT_FALSE(first.boardUp);
  EXPECT_FALSE(first.servable);
  EXPECT_EQ(first.patience, 100);
}

// With 8 regular customers the extras are numbers 9 to 11. They wait left, right and left of the
// screen, and their coins use the places of coins 1 to 3 again, so the place follows the number
// among the extras: 10 - 8 gives place 2.
TEST_F(KitchenLayout, TheExtraCustomersWaitAtTheirSidesWithTheirCoinsAtPlacesOneToThree) {
  startStage(StageId{7, 1});  // 8 regular customers, 3 extras
  const PlayAreaProbe p = probe();
  const float rightX = 1200, leftX = -500;
  EXPECT_EQ(p.customer()[9]->getPositionX(), leftX);
  EXPECT_EQ(p.customer()[10]->getPositionX(), rightX);
  EXPECT_EQ(p.customer()[11]->getPositionX(), leftX);
  EXPECT_EQ(p.coin()[9]->getPosition(), Vec2(106, 400));
  EXPECT_EQ(p.coin()[10]->getPosition(), Vec2(941, 400));
  EXPECT_EQ(p.coin()[11]->getPosition(), Vec2(357, 430));
  EXPECT_EQ(p.coin()[5]->getPosition(), Vec2(100, 8569));
}

TEST_F(KitchenLayout, ALikeStageGivesEveryBoardItsLike) {
  startStage(StageId{2, 2});
  const PlayAreaProbe p = probe();
  for (int k = 1; k <= p.customerTotal(); ++k) {
    // Ends the test at a missing like, because the next lines read the node.
    ASSERT_NE(p.likeIcon()[k], nullptr) << k;
    EXPECT_EQ(p.likeIcon()[k]->getParent(), p.orderBoard()[k]);
    EXPECT_EQ(p.likeIcon()[k]->getPosition(), Vec2(24, 164.0f / 2 - 28));
    EXPECT_TRUE(p.likeIcon()[k]->isVisible());
  }
}

TEST_F(KitchenLayout, AStageWithFewerOrderPicturesThanCustomersLeavesTheRestBare) {
  // 15 and 3 make 18 customers, but the two extra orders serve numbers 16 and 17, so number 18
  // gets no picture. Filling the boards has to stop where the orders end.
  startStage(StageId{19, 2});  // 15 regular customers, two extra orders for three extras
  const PlayAreaProbe p = probe();
  int pictures = 0;
  for (int k = 1; k <= p.customerTotal(); ++k)
    for (int j = 1; j <= 3; ++j) pictures += p.orderThumb()[k][j] != nullptr;
  EXPECT_EQ(pictures, int(p.orderThumbs().size()));
  EXPECT_EQ(pictures, 36);
  EXPECT_EQ(p.orderThumb()[18][1], nullptr);
}

// ---- the tutorial overlay --------------------------------------------------------------------

TEST_F(KitchenLayout, TheTutorialOverlayWaitsHiddenWithItsLevelsNote) {
  // Level 6 has the cream tutorial's pair. Level 7 shares the donut pair with level 1, which shows
  // that the cream pair does not carry on after level 6.
  for (const auto& [level, overlay, note] : {std::tuple{6, "black_5.png", "Tap on cream bowl."},
                                             std::tuple{1, "black_1.png", "Tap on donut."},
                                             std::tuple{7, "black_1.png", "Tap on donut."}}) {
    SCOPED_TRACE("level " + std::to_string(level));
    startStage(StageId{level, 1});
    const PlayAreaProbe p = probe();
    const SpriteView dim = PlayAreaProbe::look(p.blackOverlay());
    EXPECT_EQ(dim.picture, overlay);
    EXPECT_FALSE(dim.visible);
    EXPECT_EQ(dim.globalZ, 2);
    EXPECT_FALSE(p.notesBoard()->isVisible());
    // The board's order of 3 is above the overlay's 2, so the note is drawn over the dimming and
    // stays readable.
    EXPECT_EQ(p.notesBoard()->getGlobalZOrder(), 3);
    EXPECT_EQ(p.notesLabel()->getString(), note);
    EXPECT_EQ(p.notesLabel()->getParent(), p.notesBoard());
    EXPECT_EQ(p.notesLabel()->getTextColor(), (Color4B{80, 37, 0, 255}));
    EXPECT_EQ(p.dustbinPos(), Vec2(68, 144));
  }
}

// ---- tap targets -----------------------------------------------------------------------------

struct TargetsCase {
  const char* name;
  Size visible;
  bool highest;
};

class KitchenTapTargets : public PlayFixture, public ::testing::WithParamInterface<TargetsCase> {};

// Compares the world boxes of the targets pair by pair, since a tap where two boxes overlap would
// fall on both. A plate and its own bin button are the one kind of pair let through.
TEST_P(KitchenTapTargets, NeverOverlap) {
  const TargetsCase& c = GetParam();
  startStage(PlayRun{.stage = {32, 1}, .visible = c.visible, .store = c.highest ? highestKitchen() : kFirstRun});
  const std::vector<TapTarget> targets = probe().tapTargets();
  // The tray, the sprinkle box, the dustbin, the bowls, the slots, the plates, their bin
  // buttons, the glasses, the pause button.
  ASSERT_EQ(targets.size(), c.highest ? 1u + 1 + 1 + 3 + 4 + 4 + 4 + 3 + 1 : 1u + 1 + 1 + 1 + 1 + 1 + 1);
  // A plate's bin button stands over its own plate's corner.
  auto plateOf = [](const std::string& name) {
    const std::size_t space = name.rfind(' ');
    // Both "plate 3" and "bin button 3" give 3. A name with neither beginning gives 0, which the
    // pair check does not take for a plate, so two such targets are still compared.
    const bool plateOrButton = name.rfind("plate ", 0) == 0 || name.rfind("bin button ", 0) == 0;
    return plateOrButton ? std::stoi(name.substr(space + 1)) : 0;
  };
  const Rect screen(0, 0, c.visible.width, c.visible.height);
  for (const TapTarget& t : targets) {
    const Rect box = PlayAreaProbe::look(t.node).worldBox;
    EXPECT_TRUE(screen.containsPoint({box.minX(), box.minY()}) && screen.containsPoint({box.maxX(), box.maxY()}))
        << t.name << " " << box;
  }
  for (std::size_t i = 0; i < targets.size(); ++i) {
    for (std::size_t j = i + 1; j < targets.size(); ++j) {
      if (plateOf(targets[i].name) != 0 && plateOf(targets[i].name) == plateOf(targets[j].name)) continue;
      const Rect a = PlayAreaProbe::look(targets[i].node).worldBox;
      const Rect b = PlayAreaProbe::look(targets[j].node).worldBox;
      // The comparisons are strict, so boxes that share an edge do not overlap: one ending at x
      // 100 beside one starting at x 100 passes.
      const bool overlap = a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
      EXPECT_FALSE(overlap) << targets[i].name << " " << a << " and " << targets[j].name << " " << b;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kitchens, KitchenTapTargets,
                         ::testing::Values(TargetsCase{"FirstRun1024x768", {1024, 768}, false},
                                           TargetsCase{"Highest1024x768", {1024, 768}, true},
                                           TargetsCase{"FirstRun1280x720", {1280, 720}, false},
                                           TargetsCase{"Highest1280x720", {1280, 720}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- photographs -----------------------------------------------------------------------------

class KitchenPhotographs : public PlayFixture, public ::testing::WithParamInterface<Size> {};

// Writes six pictures for a screen size, three stages with two kitchens each. The checks cover
// that a picture was written, not what it shows.
TEST_P(KitchenPhotographs, OfThreeStagesAtTheFirstAndTheHighestUpgrades) {
  const auto shots = std::filesystem::path(FC_BINARY_DIR) / "screenshots" / "donut_shop" / sizeName(GetParam());
  std::filesystem::create_directories(shots);
  for (StageId stage : {StageId{1, 1}, StageId{7, 3}, StageId{36, 2}}) {
    for (bool highest : {false, true}) {
      startStage(PlayRun{.stage = stage, .visible = GetParam(), .store = highest ? highestKitchen() : kFirstRun});
      letTheStartNotesClose();
      // Level, stage and upgrades all go into the name, as in kitchen_7-3_highest.png, so that the
      // six pictures do not overwrite one another.
      const std::string file = "kitchen_" + std::to_string(stage.level) + "-" + std::to_string(stage.stage) +
                               (highest ? "_highest" : "_first_run") + ".png";
      std::string error;
      EXPECT_TRUE(h().screenshot((shots / file).string(), &error)) << error;
      EXPECT_TRUE(std::filesystem::exists(shots / file));
    }
  }
}

// Whole numbers joined by an x, such as 1024x768, keep to the letters and digits that GoogleTest
// accepts in a case's name.
INSTANTIATE_TEST_SUITE_P(Sizes, KitchenPhotographs, ::testing::Values(Size(1024, 768), Size(1280, 720)),
                         [](const auto& info) { return sizeName(info.param); });

}  // namespace
