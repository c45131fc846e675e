// The skeleton stand-in: animation lengths read from the skeleton JSON, tracks, completion
// calls, pausing with its node and the placeholder for missing files.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/DrawList.h"
#include "platform/draw/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonData.h"
#include "tests/platform/ui/SceneFixture.h"

namespace scenetest {
namespace {

// Keys spread over bones, slots, deform and events; the first key of a timeline may leave
// its time out (0).
constexpr const char* kCustomer = R"({
  "skeleton": { "hash": "x", "x": -50, "y": -10, "width": 100, "height": 240 },
  "bones": [ { "name": "root" } ],
  "animations": {
    "Boy1_serve": {
      "bones": { "arm": { "rotate": [ { "angle": 3 }, { "time": 0.4, "angle": 10 }, { "time": 1.25 } ],
                          "translate": [ { "time": 0.9, "x": 2 } ] } },
      "slots": { "face": { "attachment": [ { "time": 0.75, "name": "smile" } ] } }
    },
    "Boy1_happy": {
      "deform": { "default": { "body": { "body": [ { "time": 0.5, "vertices": [0.5, 4.0] } ] } } },
      "events": [ { "time": 2.0, "name": "jump" } ]
    },
    "idle": {}
  }
})";

// The expected length is the largest key time found in any timeline of the animation. Boy1_serve
// has keys at 0, 0.4, 0.75, 0.9 and 1.25 across two bone timelines and a slot timeline, so it
// lasts 1.25 s; Boy1_happy takes 2.0 from its event, past the deform key at 0.5; idle has no keys
// and gets 0.
TEST(SkeletonData, AnAnimationLastsUntilItsLastKey) {
  auto data = SkeletonData::parse(kCustomer);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->durations, (std::map<std::string, float>{{"Boy1_serve", 1.25f}, {"Boy1_happy", 2.0f}, {"idle", 0.0f}}));
  ASSERT_TRUE(data->hasBounds);
  EXPECT_EQ(data->bounds, Rect(-50, -10, 100, 240));
  EXPECT_FALSE(SkeletonData::parse("[1, 2]"));
  EXPECT_FALSE(SkeletonData::parse("{ \"animations\": "));
  EXPECT_TRUE(SkeletonData::parse("{}")->durations.empty());
}

class SkeletonTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    writeFile("Lanvik_boy1_serve.json", kCustomer);
    // The atlas names a PNG that the fixture does not write. The tests still expect a real
    // skeleton here, so the picture file is not needed for one.
    writeFile("Lanvik_boy1_serve.atlas", "Lanvik_boy1_serve.png\nsize: 4,4\n");
  }
  // Starts the run and hands back a skeleton that the layer holds, so the pointer is good while
  // that scene lives. The listener is attached before an animation is set, so completions_ catches
  // completions from the first frame on.
  SkeletonAnimation* customerOnLayer(const std::string& json = "Lanvik_boy1_serve.json") {
    SkeletonAnimation* skeleton = nullptr;
    start([&](Layer* layer) {
      skeleton = SkeletonAnimation::createWithJsonFile(json, "Lanvik_boy1_serve.atlas", 1);
      skeleton->setCompleteListener([this](int track, const std::string& name) {
        completions_.emplace_back(track, name);
      });
      layer->addChild(skeleton);
    });
    return skeleton;
  }

  std::vector<std::pair<int, std::string>> completions_;
};

TEST_F(SkeletonTest, ShowsTheSetupPoseUntilAnAnimationIsSetAndRefusesUnknownNames) {
  SkeletonAnimation* s = customerOnLayer();
  EXPECT_FALSE(s->isPlaceholder());
  EXPECT_EQ(s->getCurrentAnimationName(), "");
  EXPECT_EQ(s->describe(), "Lanvik_boy1_serve / setup pose");
  EXPECT_FALSE(s->setAnimation(0, "Girl1_serve", false));
  EXPECT_EQ(s->getCurrentAnimationName(), "");
  EXPECT_TRUE(s->setAnimation(0, "Boy1_serve", false));
  EXPECT_EQ(s->describe(), "Lanvik_boy1_serve / Boy1_serve");
}

TEST_F(SkeletonTest, AOnceAnimationCompletesOnceAtItsEndAndKeepsItsLastPose) {
  SkeletonAnimation* s = customerOnLayer();
  s->setAnimation(0, "Boy1_serve", false);  // 1.25 s = 75 frames
  h().frames(74);
  EXPECT_TRUE(completions_.empty());
  h().frames(1);
  EXPECT_EQ(completions_, (std::vector<std::pair<int, std::string>>{{0, "Boy1_serve"}}));
  // Two more seconds would fit a second full run of 1.25 s, so an animation that wrongly looped
  // would add a completion.
  h().frames(120);
  EXPECT_EQ(completions_.size(), 1u);
  EXPECT_EQ(s->getCurrentAnimationName(), "Boy1_serve");
  EXPECT_TRUE(s->isTrackComplete());
}

TEST_F(SkeletonTest, ALoopingAnimationReportsEveryLoopEnd) {
  SkeletonAnimation* s = customerOnLayer();
  s->setAnimation(1, "Boy1_happy", true);  // 2 s a loop
  // 6 s over a 2 s loop gives three ends, the last on frame 360 itself; each report carries track
  // 1.
  h().frames(360);                          // 6 s
  EXPECT_EQ(completions_, (std::vector<std::pair<int, std::string>>{{1, "Boy1_happy"}, {1, "Boy1_happy"}, {1, "Boy1_happy"}}));
  EXPECT_TRUE(s->isTrackLooping(1));
}

TEST_F(SkeletonTest, AQueuedAnimationStartsWhenTheOneBeforeEnds) {
  SkeletonAnimation* s = customerOnLayer();
  s->setAnimation(0, "Boy1_serve", false);
  s->addAnimation(0, "Boy1_happy", false);
  EXPECT_EQ(s->getQueuedCount(), 1u);
  h().frames(74);
  EXPECT_EQ(s->getCurrentAnimationName(), "Boy1_serve");
  // Frame 75 ends the first animation and makes the queued one current in the same frame, so its 2
  // s end exactly 120 frames later.
  h().frames(1);
  EXPECT_EQ(s->getCurrentAnimationName(), "Boy1_happy");
  h().frames(120);
  EXPECT_EQ(completions_, (std::vector<std::pair<int, std::string>>{{0, "Boy1_serve"}, {0, "Boy1_happy"}}));

  s->setAnimation(0, "idle", true);  // drops what was queued
  s->addAnimation(0, "Boy1_serve", false, 0.5f);
  // Boy1_serve is waiting behind idle at this point; setting another animation directly empties
  // the queue instead of leaving the entry to follow.
  s->setAnimation(0, "Boy1_happy", false);
  EXPECT_EQ(s->getQueuedCount(), 0u);
}

TEST_F(SkeletonTest, PausesWithItsNode) {
  SkeletonAnimation* s = customerOnLayer();
  s->setAnimation(0, "Boy1_serve", false);
  h().frames(30);
  float at = s->getTrackTime();
  EXPECT_NEAR(at, 0.5f, 1e-4);
  s->pause();
  // Long enough to finish the remaining 0.75 s if time still ran; the track time must stay exactly
  // equal, not merely close.
  h().frames(120);
  EXPECT_EQ(s->getTrackTime(), at);
  EXPECT_TRUE(completions_.empty());
  s->resume();
  // 45 frames are the 0.75 s left of 1.25 s after the first 30, so the paused time counts for
  // nothing.
  h().frames(45);
  EXPECT_EQ(completions_.size(), 1u);
}

TEST_F(SkeletonTest, MissingFilesGiveAPlaceholderThatTakesAnyNameForOneSecond) {
  // Only the JSON name is wrong, the atlas exists; one missing file is enough for the placeholder.
  SkeletonAnimation* s = customerOnLayer("Zestoria_girl9_serve.json");
  EXPECT_TRUE(s->isPlaceholder());
  EXPECT_TRUE(s->setAnimation(0, "anything at all", false));
  EXPECT_FLOAT_EQ(s->getAnimationDuration("anything at all"), 1.0f);
  h().frames(59);
  EXPECT_TRUE(completions_.empty());
  h().frames(1);
  EXPECT_EQ(completions_.size(), 1u);
}

TEST_F(SkeletonTest, CarriesChildrenAndDrawsItsBoxUnderThem) {
  writePicture("board.png", 20, 10);
  SkeletonAnimation* s = customerOnLayer();
  s->setPosition(200, 100);
  Sprite* board = Sprite::create("board.png");
  s->addChild(board);
  DrawList list;
  SceneRunner::instance().draw(list);
  ASSERT_EQ(list.commands().size(), 2u);
  EXPECT_EQ(list.commands()[0].quadSize, Size(100, 240));
  // The box's corner (-50, -10) is added to the position (200, 100), giving (150, 90).
  EXPECT_EQ(list.commands()[0].transform.apply(Vec2(0, 0)), Vec2(150, 90)) << "the box of the skeleton file";
  EXPECT_EQ(list.commands()[1].texture->name(), "board.png");
}

}  // namespace
}  // namespace scenetest
