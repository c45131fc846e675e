// Frame animations: which picture shows when, the last frame at the end, repeats.

#include <string>

#include "platform/core/Action.h"
#include "platform/draw/Animation.h"
#include "platform/draw/Sprite.h"
#include "tests/platform/ui/SceneFixture.h"

namespace scenetest {
namespace {

// Checks which picture a sprite shows while frame animations run on it, by advancing the scene in
// frames of 1/60 s and reading the sprite's picture name. SetUp writes four pictures and starts a
// scene whose layer holds one sprite showing f0.png, so that is the picture a restoring animation
// has to bring back. One test plays an animation once in both restore modes; the other covers loop
// counts and endless repetition.
class AnimationTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    for (const char* name : {"f0.png", "f1.png", "f2.png", "f3.png"}) writePicture(name, 10, 10);
    start([this](Layer* layer) {
      sprite_ = Sprite::create("f0.png");
      layer->addChild(sprite_);
    });
  }
  std::string shown() const { return sprite_->getPictureName(); }

  Sprite* sprite_ = nullptr;
};

struct OnceCase {
  const char* name;
  bool restore;
  const char* atEnd;
};
std::ostream& operator<<(std::ostream& out, const OnceCase& c) { return out << c.name; }

class PlayedOnce : public AnimationTest, public ::testing::WithParamInterface<OnceCase> {};

TEST_P(PlayedOnce, StepsThroughItsFramesAndEndsOnTheLastUnlessRestoring) {
  // 0.5 s a frame: frames start at 0, 30 and 60 frames of 1/60 s.
  sprite_->runAction(act::animate({"f1.png", "f2.png", "f3.png"}, 0.5f, 1, GetParam().restore));
  h().frames(1);
  EXPECT_EQ(shown(), "f1.png");
  h().frames(28);
  EXPECT_EQ(shown(), "f1.png");
  h().frames(1);
  EXPECT_EQ(shown(), "f2.png") << "the second frame starts exactly at 0.5 s";
  h().frames(30);
  EXPECT_EQ(shown(), "f3.png");
  // These 30 frames reach 1.5 s, which is 3 pictures x 0.5 s, so the action ends here and must be
  // gone from the sprite.
  h().frames(30);
  EXPECT_EQ(shown(), GetParam().atEnd);
  EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);
  // Half a second past the end, nothing may change the final picture any more.
  h().frames(30);
  EXPECT_EQ(shown(), GetParam().atEnd);
}

INSTANTIATE_TEST_SUITE_P(Animation, PlayedOnce,
                         ::testing::Values(OnceCase{"KeepsTheLastFrame", false, "f3.png"},
                                           OnceCase{"RestoresTheOriginal", true, "f0.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationTest, RepeatedItStartsOverAndLoopsCountInItsDuration) {
  Animation* twice = Animation::create({"f1.png", "f2.png"}, 0.1f, 2);
  // 2 pictures x 0.1 s x 2 loops = 0.4 s.
  EXPECT_NEAR(twice->getDuration(), 0.4, 1e-6);
  sprite_->runAction(act::repeatForever(act::animate(Animation::create({"f1.png", "f2.png"}, 0.1f))));
  h().frames(6);  // 0.1 s
  EXPECT_EQ(shown(), "f2.png");
  h().frames(6);  // 0.2 s: the second round
  EXPECT_EQ(shown(), "f1.png");
  EXPECT_EQ(sprite_->getNumberOfRunningActions(), 1u);
}

}  // namespace
}  // namespace scenetest
