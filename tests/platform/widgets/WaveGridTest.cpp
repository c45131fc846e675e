// The 3D-wave grid effect: its timing, several at once, stopping, and the rippled drawing.

#include <set>

#include "platform/core/Action.h"
#include "platform/core/DrawList.h"
#include "platform/draw/NodeGrid.h"
#include "platform/draw/Sprite.h"
#include "tests/platform/ui/SceneFixture.h"

namespace scenetest {
namespace {

// Checks the wave effect by running wave actions on a grid node and comparing what is drawn
// before, during and after them. The fixture puts one 200 x 100 sprite under the grid, which draws
// as a single command when flat and as one command per grid row when rippled. The number of
// commands therefore tells whether an effect is active and which grid it uses.
class WaveGridTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    writePicture("oil.png", 200, 100);
    start([this](Layer* layer) {
      grid_ = NodeGrid::create();
      layer->addChild(grid_);
      Sprite* oil = Sprite::create("oil.png");
      oil->setPosition(400, 300);
      grid_->addChild(oil);
    });
  }
  // Collects the draw commands without advancing time.
  DrawList drawn() {
    DrawList list;
    SceneRunner::instance().draw(list);
    return list;
  }

  NodeGrid* grid_ = nullptr;
};

TEST_F(WaveGridTest, RipplesTheContentInRowsForExactlyItsDuration) {
  ASSERT_EQ(drawn().commands().size(), 1u);
  grid_->runAction(act::waves3D(1.0, Size(10, 20), 3, 8));
  h().frames(10);
  ASSERT_TRUE(grid_->hasActiveEffect());
  DrawList rippled = drawn();
  EXPECT_EQ(rippled.commands().size(), 20u) << "one piece per row";
  std::set<float> shifts;
  for (const DrawCommand& c : rippled.commands()) {
    EXPECT_TRUE(c.clipped);
    // The 200 wide picture is centred at x = 400, so its flat left edge is at 300 and the rest is
    // the row's shift, bounded by the amplitude of 8.
    float shift = c.transform.apply(Vec2(0, 0)).x - 300;
    EXPECT_LE(std::abs(shift), 8.0001f);
    shifts.insert(shift);
  }
  EXPECT_GT(shifts.size(), 5u) << "rows move by different amounts";

  // 10 + 49 = 59 frames: one short of the full second.
  h().frames(49);
  EXPECT_TRUE(grid_->hasActiveEffect());
  EXPECT_EQ(grid_->getNumberOfRunningActions(), 1u);
  h().frames(1);  // 1 s
  EXPECT_FALSE(grid_->hasActiveEffect());
  EXPECT_EQ(grid_->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(drawn().commands().size(), 1u) << "flat again";
}

TEST_F(WaveGridTest, SeveralRunAtOnceAndStoppingTheActionsEndsThem) {
  grid_->runAction(act::repeat(act::waves3D(0.5, Size(5, 50), 15, 5), 4294967295u));
  h().frames(20);
  grid_->runAction(act::waves3D(60, Size(50, 30), 50, 20));
  h().frames(20);  // the first one has started over meanwhile
  ASSERT_EQ(grid_->getWaves().size(), 2u);
  // The first wave restarted at frame 30, after the second was added at frame 20, yet the second
  // remains last in the list, and its 30 rows are drawn.
  EXPECT_FLOAT_EQ(grid_->getWaves().back().amplitude, 20) << "the later one shows";
  EXPECT_EQ(drawn().commands().size(), 30u);

  grid_->stopAllActions();
  EXPECT_FALSE(grid_->hasActiveEffect());
  EXPECT_EQ(drawn().commands().size(), 1u);
}

}  // namespace
}  // namespace scenetest
