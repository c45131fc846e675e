// Menus: which taps an item answers, which touches the menu claims, and the pressed look.

#include <functional>
#include <string>
#include <vector>

#include "platform/input/EventDispatcher.h"
#include "platform/ui/Menu.h"
#include "tests/platform/ui/SceneFixture.h"

namespace scenetest {
namespace {

// Checks what a menu does with a touch from both sides: whether its item is clicked, and whether
// the touch goes on to the layer behind. startWithMenu() sets up one item in a menu and a counting
// listener on the layer; senders_ records the clicks and beneathTouches_ the touches that got past
// the menu. An optional adjust step changes the tree before the scene enters, which lets the
// parameterised cases share one test body. item_ and menu_ are held by the scene, so they are
// usable only while the run is up.
class MenuTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    writePicture("item.png", 100, 50);
    writePicture("item_on.png", 100, 50, {10, 200, 10, 255});
  }

  // A layer with an all-at-once listener that records what reaches it, and a menu of one
  // item centred at (200, 200) (covering 150..250 × 175..225).
  void startWithMenu(const std::function<void(Layer*, Menu*, MenuItemImage*)>& adjust = {}) {
    start([this, adjust](Layer* layer) {
      auto* beneath = MultiTouchListener::create();
      beneath->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) { ++beneathTouches_; };
      EventDispatcher::instance().addListener(beneath, layer);
      item_ = MenuItemImage::create("item.png", "item_on.png", [this](Ref* sender) { senders_.push_back(sender); });
      item_->setPosition(200, 200);
      menu_ = Menu::create({item_});
      layer->addChild(menu_, 1);
      // Runs after the menu is on the layer, so an adjust step can take it out again and hang it
      // elsewhere.
      if (adjust) adjust(layer, menu_, item_);
    });
  }

  MenuItemImage* item_ = nullptr;
  Menu* menu_ = nullptr;
  std::vector<Ref*> senders_;
  int beneathTouches_ = 0;
};

TEST_F(MenuTest, ClaimsAndSwallowsTouchesOnItsItemsOnly) {
  startWithMenu();
  h().tap({240, 220});  // on the item, near its corner
  ASSERT_EQ(senders_.size(), 1u);
  EXPECT_EQ(senders_[0], item_);
  EXPECT_EQ(beneathTouches_, 0) << "a touch on an item is swallowed";

  h().tap({260, 200});  // just beside the item
  EXPECT_EQ(senders_.size(), 1u);
  EXPECT_EQ(beneathTouches_, 1) << "a touch beside the items goes on";
}

struct SilentCase {
  const char* name;
  std::function<void(Layer*, Menu*, MenuItemImage*)> adjust;
};
// GoogleTest prints parameters through this operator; without it a failing case would show as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const SilentCase& c) { return out << c.name; }

class SilentItems : public MenuTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentItems, DoNotReactAndLetTheTouchThrough) {
  startWithMenu(GetParam().adjust);
  h().tap({200, 200});
  EXPECT_TRUE(senders_.empty());
  // The exact count matters: 1 shows the touch reached the layer, so an item that swallowed it
  // without clicking fails too.
  EXPECT_EQ(beneathTouches_, 1);
  EXPECT_FALSE(item_->isSelected());
}

INSTANTIATE_TEST_SUITE_P(
    Menu, SilentItems,
    ::testing::Values(
        SilentCase{"HiddenItem", [](Layer*, Menu*, MenuItemImage* item) { item->setVisible(false); }},
        SilentCase{"DisabledItem", [](Layer*, Menu*, MenuItemImage* item) { item->setEnabled(false); }},
        SilentCase{"DisabledMenu", [](Layer*, Menu* menu, MenuItemImage*) { menu->setEnabled(false); }},
        SilentCase{"HiddenMenu", [](Layer*, Menu* menu, MenuItemImage*) { menu->setVisible(false); }},
        SilentCase{"HiddenAncestor",
                   [](Layer* layer, Menu* menu, MenuItemImage*) {
                     Node* holder = Node::create();
                     // Removal gives up the parent's reference, so this extra one keeps the menu
                     // alive until the new holder has taken its own; release() then hands it over.
                     menu->retain();
                     menu->removeFromParent();
                     holder->addChild(menu);
                     menu->release();
                     layer->addChild(holder, 1);
                     holder->setVisible(false);
                   }},
        SilentCase{"CollapsedAncestor",
                   [](Layer* layer, Menu* menu, MenuItemImage*) {
                     Node* popup = Node::create();  // a closed popup, scaled to nothing
                     menu->retain();
                     menu->removeFromParent();
                     popup->addChild(menu);
                     menu->release();
                     popup->setPosition(200, 200);
                     popup->setScale(0);
                     layer->addChild(popup, 1);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, ShowsTheSelectedPictureWhilePressedAndClicksOnlyWhenLiftedOnTheItem) {
  startWithMenu();
  h().down({200, 200});
  EXPECT_TRUE(item_->isSelected());
  EXPECT_EQ(item_->shownImage(), item_->getSelectedImage());

  h().move({400, 400});  // off the item
  EXPECT_FALSE(item_->isSelected());
  EXPECT_EQ(item_->shownImage(), item_->getNormalImage());
  h().up({400, 400});
  EXPECT_TRUE(senders_.empty()) << "lifted off the item";

  h().down({200, 200});
  h().move({400, 400});
  h().move({210, 190});  // back on it
  EXPECT_TRUE(item_->isSelected());
  h().up({210, 190});
  EXPECT_EQ(senders_.size(), 1u);
  EXPECT_FALSE(item_->isSelected());
  // Both presses began on the item, so the menu claimed them and the listener saw neither, even
  // though the finger left the item.
  EXPECT_EQ(beneathTouches_, 0);
}

TEST_F(MenuTest, ReplacedPicturesAndSwitchesReadBack) {
  writePicture("wide.png", 300, 40);
  startWithMenu();
  item_->setNormalImage(Sprite::create("wide.png"));
  // The item takes the size of its normal picture. Centred at x = 200 it now spans 50 to 350, so x
  // = 340 hits where the old right edge was 250.
  EXPECT_EQ(item_->getContentSize(), Size(300, 40));
  h().tap({340, 200});  // inside the new, wider picture only
  EXPECT_EQ(senders_.size(), 1u);

  menu_->setEnabled(false);
  item_->setEnabled(false);
  EXPECT_FALSE(menu_->isEnabled());
  EXPECT_FALSE(item_->isEnabled());
}

TEST_F(MenuTest, DisablingTheMenuDuringAPressCancelsTheClick) {
  startWithMenu();
  h().down({200, 200});
  menu_->setEnabled(false);
  // The item loses its pressed look as soon as the menu is disabled. Enabling the menu before the
  // lift does not restore the press, so no click follows.
  EXPECT_FALSE(item_->isSelected());
  menu_->setEnabled(true);
  h().up({200, 200});
  EXPECT_TRUE(senders_.empty());
}

}  // namespace
}  // namespace scenetest
