#include "carts/burger/Burger_Level6.h"

#include <array>

#include "app/Pictures.h"
#include "app/ScreenManager.h"
#include "app/SoundSwitch.h"
#include "carts/burger/BurgerDishPicture.h"
#include "carts/burger/BurgerNotes.h"
#include "carts/frame/DishPicture.h"
#include "carts/frame/ScenePage.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Sprite.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Menu.h"

using namespace platform;

namespace {

const carts::SpriteRow kSprites[] = {
    // name       picture                          parent       place              scale        z
    {"dish",      "burger_screen6_dish.png",       nullptr,     design(512, 145),  minScaled()},
    {"bottomBun", "burger_screen_bread_down.png",  nullptr,     design(512, 1000), minScaled()},
    {"patty",     "burger_screen_tikki.png",       "bottomBun", local(162, 115)},
    {"topBun",    "burger_screen_bread_up.png",    nullptr,     design(500, 1000), minScaled(), 10},
};

// The picker: thumbnail k of category c has the tag 100·c + k; the odd ones are behind the
// rewarded-video items 5·(c − 1) + (k + 1)/2.
constexpr carts::LockedItem kCheeseLocks[] = {{1, 1}, {3, 2}, {5, 3}, {7, 4}, {9, 5}};
constexpr carts::LockedItem kMeatLocks[] = {{1, 6}, {3, 7}, {5, 8}, {7, 9}, {9, 10}};
constexpr carts::LockedItem kVegetableLocks[] = {{1, 11}, {3, 12}, {5, 13}, {7, 14}, {9, 15}};

constexpr carts::PickerPage kPages[] = {
    // category button      thumbnails                            count tags locks          inner first step
    {"BT_cheese_%d.png",    "burger_screen_cheese_thumb%d.png",    9,   100, kCheeseLocks,    700, 630, 70},
    {"BT_meat_%d.png",      "burger_screen_meat_thumb%d.png",      9,   200, kMeatLocks,      700, 630, 70},
    {"BT_vegetable_%d.png", "burger_screen_vegetable_thumb%d.png", 9,   300, kVegetableLocks, 700, 630, 70},
};

const carts::PickerParameters kPicker = {
    .panelIn = design(960, 360),
    .pages = kPages,
};

const carts::SceneParameters kParameters = {
    .backdrop = "burger_screen6_bg.png",
    .ad = carts::AdCall::HideAd,
    .interstitial = carts::Interstitial::ChartBoost,
    // Next leads to Next_Wait(3), the dish picture, instead of a leave.
    .notes = burger::notesSheet(0b1'1111'1110),  // row 0's tick comes with DelayTask(1)
    .menuZ = 14,
    .sprites = kSprites,
};

// What a chosen thumbnail k of each category puts on the burger, in category order.
constexpr std::array<const char*, 3> kToppings = {
    "burger_screen_cheese%d.png",
    "burger_screen_meat%d.png",
    "burger_screen_vegetable%d.png",
};

constexpr int kCheese = 1, kMeat = 2, kVegetable = 3;
constexpr int kCategories = 3;
constexpr std::size_t kNextOffered = 4;  // toppings before Next is offered
constexpr std::size_t kClosing = 7;      // the topping after which the burger closes itself

}  // namespace

Burger_Level6::Burger_Level6() : CookingScene(kParameters), picker_(*this, kPicker) {}

// ---- creation ------------------------------------------------------------------------------

Node* Burger_Level6::topBun() const { return named("topBun"); }

void Burger_Level6::addSprites() {
  stack_.push_back(named("bottomBun"));
  picker_.addPanel();

  auto bound = [this](void (Burger_Level6::*handler)(Ref*)) {
    return [this, handler](Ref* sender) { (this->*handler)(sender); };
  };
  picker_.addList(bound(&Burger_Level6::btnAction), {bound(&Burger_Level6::CheeseChange),
                                                    bound(&Burger_Level6::MeetChange),
                                                    bound(&Burger_Level6::VegetableChange)});
}

// ---- touch, popups and the poll --------------------------------------------------------------

void Burger_Level6::TouchStatus(bool on) {
  // Once the scene is leaving, nothing turns touch on again (a completion still under way,
  // an unlock) before the next scene takes over.
  if (on && leaving_) return;
  CookingScene::TouchStatus(on);
  picker_.setTouch(on);
}

void Burger_Level6::checkSchedule() {
  CookingScene::checkSchedule();
  picker_.poll();
}

void Burger_Level6::levelOpening() {
  // The frame has turned touch on (menu and picker); only the listener waits for the bun.
  setTouchListener(false);
  named("bottomBun")->runAction(act::sequence({
      act::delay(0.5),
      act::moveTo(1, Vec2(512 * sx(), 170 * sy())),
      callDelaySound(carts::kCueBoardCloses),
      callDelayTask(1),
      act::delay(2),
      callTouchStatus(true),
  }));
}

// ---- the picker's handlers ------------------------------------------------------------------

void Burger_Level6::btnAction(Ref* sender) {
  audio().playEffect(kButtonSound);
  if (auto* button = dynamic_cast<Node*>(sender)) picker_.openCategory(button->getTag());
}

void Burger_Level6::CheeseChange(Ref* sender) {
  if (int k = picker_.tapItem(sender)) placeTopping(numberedName(kToppings[kCheese - 1], k));
}

void Burger_Level6::MeetChange(Ref* sender) {
  if (int k = picker_.tapItem(sender)) placeTopping(numberedName(kToppings[kMeat - 1], k));
}

void Burger_Level6::VegetableChange(Ref* sender) {
  if (int k = picker_.tapItem(sender)) placeTopping(numberedName(kToppings[kVegetable - 1], k));
}

// ---- the burger -----------------------------------------------------------------------------

float Burger_Level6::stackTopY() const {
  // Before any topping (a Next that debug builds offer at once) the bun is the top.
  return toppings_.empty() ? named("bottomBun")->getPositionY() : toppings_.back()->getPositionY();
}

void Burger_Level6::placeTopping(const std::string& picture) {
  if (stack_.back() == topBun()) return;  // the burger is closed
  TouchStatus(false);
  const Vec2 target(512 * sx(), toppings_.empty() ? 250 * sy() : stackTopY() + 30 * sy());
  Sprite* topping = addPicture(this, picture.c_str(), design(512, 1000), minScale());
  toppings_.push_back(topping);
  stack_.push_back(topping);
  topping->runAction(act::sequence({
      act::delay(0.3),
      callDelaySound(carts::kCueBoardCloses),
      act::moveTo(1, target),
      act::jumpTo(0.6, target, 70 * sy(), 2),
      act::delay(0.3),
      callTouchStatus(true),
  }));
  named("dish")->runAction(act::sequence({act::delay(1.4), callDelayTask(4)}));
  if (toppings_.size() == kNextOffered) topBun()->runAction(act::sequence({act::delay(2), callDelayTask(3)}));
  if (toppings_.size() == kClosing) topBun()->runAction(act::sequence({act::delay(2), callDelayTask(2)}));
}

void Burger_Level6::closeBurger(bool squashFirst) {
  const Vec2 target(500 * sx(), stackTopY() + 30 * sy());
  stack_.push_back(topBun());
  topBun()->runAction(act::sequence({
      callDelaySound(carts::kCueBoardCloses),
      squashFirst ? callDelayTask(4) : nullptr,
      act::moveTo(1, target),
      act::jumpTo(0.6, target, 70 * sy(), 2),
  }));
}

void Burger_Level6::DelayTask(int n) {
  switch (n) {
    case 1:  // start of play: the category buttons slide in with their clicks, row 0's tick
      picker_.slideButtonsIn();
      showTick(0);
      break;
    case 2:  // the seventh topping closes the burger, with the completion
      TouchStatus(false);
      closeBurger(false);
      DelayTask(4);  // at once, the top bun in flight included
      picker_.putPanelBack();
      for (int c = 1; c <= kCategories; ++c) {
        picker_.categoryButton(c)->runAction(
            act::sequence({picker_.slideButtonOut(c), act::delay(2), callDelayTask(5)}));
      }
      break;
    case 3:  // Next offered
      nextButton()->setEnabled(true);
      nextButton()->setVisible(true);
      break;
    case 4:  // the squash
      for (Node* layer : stack_) {
        layer->runAction(act::sequence({
            act::scaleTo(0.2, minScale(), 0.85f * minScale()),
            act::scaleTo(0.2, 0.85f * minScale(), minScale()),
            act::scaleTo(0.2, minScale()),
        }));
      }
      break;
    case 5:  // the completion (each of the three buttons' slides ends with it)
      runCompletion();
      break;
    default:
      break;
  }
}

// ---- leaving --------------------------------------------------------------------------------

void Burger_Level6::onNextLevel(Ref*) {
  if (isNotesBoardShowing() || leaving_) return;
  audio().stopAllEffects();
  audio().playEffect(kButtonSound);
  MenuItemImage* next = nextButton();
  next->setEnabled(false);
  auto pressAndFade = [this] {
    return std::vector<Action*>{act::scaleTo(0.2, 0.95f * minScale()), act::scaleTo(0.2, minScale()),
                                act::fadeTo(1, 0)};
  };
  auto ribbons = [this] { return act::call([this] { DelayParticle(carts::kEffectRibbons, backdrop(), Vec2(0, 0)); }); };

  if (toppings_.size() >= kClosing) {  // closed (or closing) already
    TouchStatus(false);
    leaving_ = true;
    std::vector<Action*> steps = pressAndFade();
    steps.push_back(callNextWait(3));
    next->runAction(act::sequence(steps));
    return;
  }
  // Four to six toppings: the scene closes the burger itself and leaves without the
  // completion.
  closeBurger(true);
  next->runAction(act::sequence(pressAndFade()));
  picker_.putPanelBack();
  for (int c = 1; c <= 2; ++c) {
    picker_.categoryButton(c)->runAction(act::sequence({picker_.slideButtonOut(c), act::delay(2), ribbons()}));
  }
  TouchStatus(false);
  leaving_ = true;
  picker_.categoryButton(3)->runAction(act::sequence({
      picker_.slideButtonOut(3),
      act::delay(1.5),
      ribbons(),
      act::delay(3),
      callNextWait(3),
  }));
}

void Burger_Level6::Next_Wait(int code) {
  if (code != 3) {
    CookingScene::Next_Wait(code);
    return;
  }
  carts::handOffDishPicture(*this, burger::kDishPicture, stack_, [this] { WaitToSaveFile(); });
}

void Burger_Level6::WaitToSaveFile() { ScreenManager::onBurger_Level7(); }
