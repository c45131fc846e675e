// Image buttons: the touch area, taps that go through a button whose touch is off, the press
// zoom and a click that needs the touch to come up on the button.

#include <string>
#include <vector>

#include "platform/ui/ImageButton.h"
#include "tests/platform/ui/SceneFixture.h"

namespace scenetest {
namespace {

// Drives image buttons with simulated touches and checks which of them click. Each test builds its
// layer inside start(), then sends taps or separate down, move and up steps through the harness;
// the click listeners append their button's name to clicks_, so the list shows both which button
// answered and in what order. The list is not cleared within a test, so later checks include
// earlier clicks.
class ButtonTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    writePicture("button.png", 80, 40);
  }

  ImageButton* button(Layer* layer, Vec2 at, int z, const std::string& name) {
    ImageButton* b = ImageButton::create("button.png");
    b->setPosition(at);
    b->addClickEventListener([this, name](Ref*) { clicks_.push_back(name); });
    layer->addChild(b, z);
    return b;
  }

  std::vector<std::string> clicks_;
};

// Placed at (300, 300) and centred there, the 200 × 70 area spans x 200 to 400 and y 265 to 335,
// while the 80 × 40 picture spans only 260 to 340 by 280 to 320. So (390, 330) hits, and y 340 and
// x 405 miss.
TEST_F(ButtonTest, TheRequestedSizeIsTheTouchAreaNotThePicture) {
  ImageButton* b = nullptr;
  start([&](Layer* layer) {
    b = button(layer, {300, 300}, 0, "b");
    b->setRequestedSize(Size(200, 70));
  });
  EXPECT_EQ(b->getContentSize(), Size(200, 70));
  EXPECT_EQ(b->getNormalSprite()->getContentSize(), Size(80, 40)) << "the picture keeps its size";

  h().tap({390, 330});  // inside the requested area, outside the picture
  EXPECT_EQ(clicks_.size(), 1u);
  h().tap({300, 340});  // above the requested area
  h().tap({405, 300});  // beside it
  EXPECT_EQ(clicks_.size(), 1u);
}

TEST_F(ButtonTest, ATouchOffButtonLetsTheTapThroughToTheButtonBeneath) {
  ImageButton* overlay = nullptr;
  start([&](Layer* layer) {
    button(layer, {400, 400}, 0, "beneath");
    overlay = button(layer, {400, 400}, 5, "overlay");
    overlay->setTouchEnabled(false);
  });
  h().tap({400, 400});
  EXPECT_EQ(clicks_, std::vector<std::string>{"beneath"});

  overlay->setTouchEnabled(true);
  h().tap({400, 400});
  EXPECT_EQ(clicks_, (std::vector<std::string>{"beneath", "overlay"})) << "a live button swallows the tap";
}

TEST_F(ButtonTest, ClickNeedsTheTouchToComeUpOnTheButton) {
  ImageButton* b = nullptr;
  start([&](Layer* layer) {
    b = button(layer, {300, 300}, 0, "b");
    b->setPressedActionEnabled(true);
    b->setZoomScale(0.01f);
  });
  h().down({300, 300});
  EXPECT_TRUE(b->isHighlighted());
  // The zoom scale is added to 1 while pressed: 1 + 0.01 = 1.01.
  EXPECT_FLOAT_EQ(b->pictureScale(), 1.01f);
  h().move({600, 600});
  EXPECT_FALSE(b->isHighlighted());
  EXPECT_FLOAT_EQ(b->pictureScale(), 1.0f);
  h().up({600, 600});
  EXPECT_TRUE(clicks_.empty());
  EXPECT_FLOAT_EQ(b->getScale(), 1.0f) << "the press zoom leaves the node's own scale alone";
}

TEST_F(ButtonTest, DisabledOrHiddenButtonsDoNotClick) {
  ImageButton* b = nullptr;
  start([&](Layer* layer) { b = button(layer, {300, 300}, 0, "b"); });
  b->setEnabled(false);
  h().tap({300, 300});
  b->setEnabled(true);
  b->setVisible(false);
  h().tap({300, 300});
  EXPECT_TRUE(clicks_.empty());

  b->setVisible(true);
  h().down({300, 300});
  // Switching touch off drops the press at once; switching it on again does not bring it back, so
  // the release finds nothing to click.
  b->setTouchEnabled(false);  // switched off while held
  b->setTouchEnabled(true);
  h().up({300, 300});
  EXPECT_TRUE(clicks_.empty());
  EXPECT_FALSE(b->isHighlighted());
}

TEST_F(ButtonTest, OpacityZeroStillTakesTapsAButtonInACollapsedPopupNever) {
  ImageButton* faded = nullptr;
  Node* popup = nullptr;
  start([&](Layer* layer) {
    faded = button(layer, {200, 200}, 0, "faded");
    faded->setOpacity(0);
    popup = Node::create();  // a closed popup: scaled to nothing around its centre
    popup->setPosition(600, 400);
    popup->setScale(0);
    layer->addChild(popup, 1);
    ImageButton* inside = ImageButton::create("button.png");
    inside->addClickEventListener([this](Ref*) { clicks_.push_back("inside"); });
    popup->addChild(inside);
  });
  h().tap({200, 200});
  // A scale of 0 cannot be inverted, so no touch maps back to a point in the popup. The taps try
  // its centre, the origin and a point just off the centre.
  for (Vec2 at : {Vec2(600, 400), Vec2(0, 0), Vec2(601, 401)}) h().tap(at);
  EXPECT_EQ(clicks_, std::vector<std::string>{"faded"});

  popup->setScale(1);  // opened
  h().tap({600, 400});
  EXPECT_EQ(clicks_, (std::vector<std::string>{"faded", "inside"}));
}

}  // namespace
}  // namespace scenetest
