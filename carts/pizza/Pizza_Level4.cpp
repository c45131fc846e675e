/*
 * Runs a two-phase cooking scene: raw toppings are scattered on a pizza, then the pizza is baked
 * in an oven and carried out on a tray. Touches go to tapPizza or tapOven depending on whether the
 * table backdrop is still visible, so hiding that backdrop is what switches phase. In the oven,
 * ovenStep_ decides which part answers a tap and picked_ tells what the finger holds. Timed
 * sequences call DelayTask, which moves the steps on, and touch is switched off while they play.
 * The two pizza sprites live through both phases, so toppings put on early are still there in the
 * final picture.
 */
#include "carts/pizza/Pizza_Level4.h"

#include <cstdio>
#include <string>
#include <tuple>
#include <utility>

#include "app/Globals.h"
#include "app/MenuButton.h"
#include "app/Pictures.h"
#include "app/ScreenManager.h"
#include "app/SoundSwitch.h"
#include "carts/frame/DishPicture.h"
#include "carts/frame/ScenePage.h"
#include "carts/pizza/PizzaDishPicture.h"
#include "carts/pizza/PizzaNotes.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Animation.h"
#include "platform/draw/Label.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/RenderTexture.h"
#include "platform/draw/Sprite.h"
#include "platform/input/Touch.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"

using namespace platform;

namespace {

// Pages are numbered from 1, while kToppings, kPickerPages and selected_ are indexed by page - 1.
// All three must keep the order fruit, meat, vegetable.
constexpr int kFruit = 1, kMeat = 2, kVegetable = 3;
constexpr int kPages = 3;
constexpr int kToppingsBeforeNext = 5;
constexpr Pos kTable = design(512, 260);
constexpr Pos kPickerIn = design(960, 260);

// The oven's steps: the door, the pizza in, the knob, the knob back, the pizza out.
enum OvenStep { kDoorShut, kDoorOpen, kPizzaIn, kBaked, kKnobBack };
// The pizza held in the oven phase.
constexpr int kNotHeld = -1, kDropped = 0, kRaw = 1, kBakedPizza = 2;

// The pizza stands 5 design units right of and above its tray in both places: 517, 620 against
// 512, 615 above the oven, and 515, 195 against 510, 190 inside. onTouchesMoved keeps the same
// offset during a drag, so a change here has to be made there too.
constexpr Pos kTrayAbove = design(512, 615), kPizzaAbove = design(517, 620);
constexpr Pos kTrayInOven = design(510, 190), kPizzaInOven = design(515, 195);
constexpr Pos kHintAtPizza = design(420, 675), kHintIntoOven = design(480, 300), kHintAtKnob = design(625, 480);
constexpr float kSquashedAcross = 0.55f, kSquashedUp = 0.32f;  // times the min scale

constexpr const char* kDishPictureFile = pizza::kDishPicture;
constexpr const char* kBakedPicture = pizza::kBakedPizzaPicture;
constexpr const char* kDigits = "DIGITAL-7.TTF";
constexpr Color4B kDigitColour{73, 230, 5, 255};

// Each page's toppings: the raw one on the raw pizza, its baked twin on the baked pizza.
struct Topping {
  // Both are patterns whose %d takes the chosen thumbnail's number. Item 2 of the meat page gives
  // pizza_meat_item2.png and pizza_meat_bake_item2.png, so each raw picture needs a baked one with
  // the same number.
  const char* raw;
  const char* baked;
};
constexpr Topping kToppings[kPages] = {
    {"pizza_fruit_item%d.png", "pizza_fruit_bake_item%d.png"},
    {"pizza_meat_item%d.png", "pizza_meat_bake_item%d.png"},
    {"pizza_vegetable_item%d.png", "pizza_vegetable_bake_item%d.png"},
};

// The odd thumbnails are behind the rewarded-video items 96 to 109.
constexpr carts::LockedItem kFruitLocks[] = {{1, 96}, {3, 97}, {5, 98}, {7, 99}};
constexpr carts::LockedItem kMeatLocks[] = {{1, 100}, {3, 101}, {5, 102}, {7, 103}, {9, 104}};
constexpr carts::LockedItem kVegetableLocks[] = {{1, 105}, {3, 106}, {5, 107}, {7, 108}, {9, 109}};
constexpr carts::PickerPage kPickerPages[] = {
    // page button          thumbnails                     count tags locks            inner first step
    {"BT_fruit_%d.png",     "pizza_fruit_thumb%d.png",     8,    100, kFruitLocks,     850,  800,  100},
    {"BT_meat_%d.png",      "pizza_meat_thumb%d.png",      10,   200, kMeatLocks,      1050, 1000, 100},
    {"BT_vegetable_%d.png", "pizza_vegetable_thumb%d.png", 10,   300, kVegetableLocks, 1050, 1000, 100},
};
const carts::PickerParameters kPicker = {
    .panelAt = design(1200, 260),
    .panelIn = kPickerIn,
    .itemHeight = 100,
    .lockAt = {47, 30},
    .buttonsIn = design(68, 385),
    .pages = kPickerPages,
};

// The oven's parts name "oven" as their parent and so appear and hide with it. The doors, the tray
// and the pizzas are not its children, because their z orders have to interleave: tray base,
// pizza, door, tray cover.
const carts::SpriteRow kSprites[] = {
    // name           picture                   parent   place              scale              z    shown
    {"ovenBackdrop",  "pizza_oven_bg.png",      nullptr, design(512, 384),  screenScaled(),    5,   false},
    {"plate",         "pizza_oven_plate.png",   nullptr, design(1500, 260), minScaled()},
    {"rawPizza",      "pizza_oven_plate1.png",  nullptr, design(1500, 260), minScaled()},
    {"bakedPizza",    kBakedPicture,            nullptr, design(1500, 260), minScaled(),       0,   false},
    // Its box is where a tap puts a topping.
    {"tapArea",       "pizza_scene_baked.png",  nullptr, kTable,            minScaled(0.75f),  0,   false},
    // The oven phase, shown when it begins. Positions in the oven are in its own units.
    {"oven",          "oven.png",               nullptr, design(518, 245),  minScaled(),       5,   false},
    {"knobBase",      "oven_knob1.png",         "oven",  local(463, 393)},
    //                                                                                                  (anchor, rotation, opacity, tag)
    {"knob",          "oven_knob.png",          "oven",  local(465, 386),   {},                0,   true,  {0.5f, 0.5f}, 0, 255, 9},
    {"light",         "green_light.png",        "oven",  local(291, 384)},
    {"controlPanel",  "control_panel.png",      "oven",  local(180, 385)},
    {"controlPanelTop", "control_panel1.png",   "oven",  local(182, 382)},
    {"closedDoor",    "closed_door.png",        nullptr, design(519, 246),  minScaled(),       7,   false, {0.5f, 0.5f}, 0, 255, 0},
    {"openDoor",      "pizza_open_door1.png",   nullptr, design(515, 59),   minScaled(),       7,   false},
    {"trayBase",      "plate1.png",             nullptr, design(1500, 615), minScaled(0.5f),   5,   false},
    {"trayCover",     "plate2.png",             nullptr, design(1500, 615), minScaled(0.5f),   8,   false},
    // Behind the oven backdrop, never seen: where a dragged pizza is dropped.
    {"ovenTarget",    "detectDiff.png",         nullptr, kPizzaInOven,      minScaled(1.2f),   -10},
    {"tapHand",       "Indication_Hand_Anim_1.png", nullptr, design(550, 270), minScaled(),    8,   false},
};

// The touch down in the plate's coordinates (where a topping goes) and, on each move, in the
// oven's.
const carts::TouchLog kTouchLogs[] = {{"nodePizza", "plate", true}, {"temploc", "oven", false}};

// The menu's order of 14 is above the highest order given to a sprite here, the 12 of the tray
// cover while the baked pizza is carried out.
const carts::SceneParameters kParameters = {
    .backdrop = "scene5_bg.png",
    .ad = carts::AdCall::HideAd,
    .notes = pizza::notesSheet(pizza::kAllRows),
    .menuZ = 14,
    .sprites = kSprites,
    .touchLogs = kTouchLogs,
};

}  // namespace

Pizza_Level4::Pizza_Level4() : CookingScene(kParameters), picker_(*this, kPicker) {}

// ---- creation -------------------------------------------------------------------------------

void Pizza_Level4::addMenuItem() {
  CookingScene::addMenuItem();
  // The condition ties Replay to the toppings phase; onNextLevel also hides and disables it by the
  // name set here.
  addSideButton("BT_Replay.png", [this](Ref* sender) { onReplay(sender); }, [this] { return !inOven(); })
      ->setName("replay");
  // The second Next, which ends the oven phase.
  MenuItemImage* second = ::menuButton("BT_Level_Next.png", scale_, Vec2(956, 595),
                                     [this](Ref* sender) { onLevelCompleted(sender); });
  // DelayTask(15) hands this name to runCompletion. Until then the button stays hidden and
  // disabled, though its pulse between 0.95 and 1.05 of the min scale is already running.
  second->setName("secondNext");
  second->runAction(act::repeatForever(
      act::sequence({act::scaleTo(0.5, 0.95f * minScale()), act::scaleTo(0.5, 1.05f * minScale())})));
  second->setEnabled(false);
  second->setVisible(false);
  menu()->addChild(second);
}

void Pizza_Level4::addSprites() {
  picker_.addPanel();
  // Turns a member handler into a callback that captures this scene, so the four picker handlers
  // can be passed in one form.
  auto bound = [this](void (Pizza_Level4::*handler)(Ref*)) {
    return [this, handler](Ref* sender) { (this->*handler)(sender); };
  };
  // The three thumbnail handlers are listed in page order, fruit, meat, vegetable, to match
  // kPickerPages.
  picker_.addList(bound(&Pizza_Level4::btnAction), {bound(&Pizza_Level4::FruitChange),
                                                    bound(&Pizza_Level4::MeetChange),
                                                    bound(&Pizza_Level4::VegetableChange)});
  Node* oven = named("oven");
  // The labels are children of the oven, so their positions are in its units and they stay hidden
  // until it is shown. They are later looked up by these names.
  for (auto [name, text, at] : {std::tuple{"countdown", "0", Vec2(130, 387)}, std::tuple{"temperature", "0 C", Vec2(217, 386)}}) {
    Label* label = Label::createWithTTF(text, kDigits, 25);
    label->setName(name);
    label->setTextColor(kDigitColour);
    label->setPosition(at);
    oven->addChild(label, 10);
  }
  named("tapHand")->runAction(act::repeatForever(
      act::animate({"Indication_Hand_Anim_2.png", "Indication_Hand_Anim_1.png"}, 0.2f)));
}

void Pizza_Level4::levelOpening() {
  // The menu, the list and the page buttons are on; the taps on the pizza wait.
  setTouchListener(false);
  // Touch comes back 3.5 s after the start: 0.5 s of waiting, 1 s of sliding and 2 s more after
  // the page buttons have been told to rise.
  named("plate")->runAction(act::sequence({
      act::delay(0.5),
      act::moveTo(1, at(kTable)),
      callDelaySound(carts::kCueBoardCloses),
      callDelayTask(1),
      act::delay(2),
      callTouchStatus(true),
  }));
  // The same delay, duration and target as the plate's, so that the two travel as one.
  named("rawPizza")->runAction(act::sequence({act::delay(0.5), act::moveTo(1, at(kTable))}));
}

// There is no separate phase flag. This turns true 0.2 s after Next, when onNextLevel's sequence
// hides the backdrop, and the toppings' handlers then do nothing.
bool Pizza_Level4::inOven() const { return !backdrop()->isVisible(); }

void Pizza_Level4::TouchStatus(bool on) {
  // A pizza in the hand is sent back before touch goes off, since no further finger movement could
  // finish the drag. A drop that has already succeeded has set picked_ to kDropped and is left
  // alone.
  if (!on && picked_ > kDropped) letGoOfPizza(false);
  CookingScene::TouchStatus(on);
  picker_.setTouch(on);
}

void Pizza_Level4::checkSchedule() {
  CookingScene::checkSchedule();
  picker_.poll();
}

// ---- the toppings ---------------------------------------------------------------------------

void Pizza_Level4::btnAction(Ref* sender) {
  if (inOven()) return;
  audio().playEffect(kButtonSound);
  // The button's tag selects the category to open; a sender that is not a node is ignored.
  if (auto* button = dynamic_cast<Node*>(sender)) picker_.openCategory(button->getTag());
}

void Pizza_Level4::FruitChange(Ref* sender) { choose(kFruit, sender); }
void Pizza_Level4::MeetChange(Ref* sender) { choose(kMeat, sender); }
void Pizza_Level4::VegetableChange(Ref* sender) { choose(kVegetable, sender); }

// Remembers the thumbnail chosen on one page; the other pages keep their own choice. A tap that
// chooses nothing, as may happen with a locked item, leaves the earlier choice and its pulse
// untouched.
void Pizza_Level4::choose(int page, Ref* sender) {
  if (inOven()) return;
  const int k = picker_.tapItem(sender);  // the click, and the video offer for a locked item
  if (k == carts::VideoItemPicker::kNothingChosen) return;
  selected_[std::size_t(page - 1)] = k;
  // The others stop where they are; the chosen one pulses.
  for (int n = 1; n <= kPickerPages[page - 1].count; ++n) {
    // The chosen thumbnail is stopped as well, so tapping it twice does not leave two pulses
    // running on it.
    if (ImageButton* thumbnail = picker_.thumbnail(page, n)) thumbnail->stopAllActions();
  }
  if (ImageButton* chosen = picker_.thumbnail(page, k)) {
    chosen->runAction(act::repeatForever(act::sequence({act::scaleTo(0.2, 0.85f), act::scaleTo(0.2, 1)})));
  }
  pointHint(near("plate", -100, 180));
}

// Handles a tap on the table. The reveal of Next comes before the picker check, so a tap on the
// pizza can show Next even when it adds no topping.
void Pizza_Level4::tapPizza() {
  Node* area = named("tapArea");
  if (!area->getBoundingBox().containsPoint(touchPoint())) return;
  audio().playEffect(kButtonSound);
  // The count is tested before this tap adds to it: the fifth topping raises it from 4 to 5, and
  // the next tap inside the area finds 5 and shows Next. nextRevealed_ keeps this from happening
  // again.
  if (!nextRevealed_ && toppings_ == kToppingsBeforeNext) {
    nextButton()->setVisible(true);
    nextButton()->setEnabled(true);
    nextRevealed_ = true;
  }
  hideHint();
  // Only once the picker rests in its place.
  const int page = picker_.currentCategory();
  // While the panel is sliding its x differs from the resting place, and before a page is opened
  // there is no valid category. The check on page also protects the page - 1 indexes below.
  if (page < 1 || picker_.panel()->getPositionX() != at(kPickerIn).x) return;
  const Vec2 local = named("plate")->convertToNodeSpace(touchPoint());
  // Each entry starts at 2, so a tap with a page open but no thumbnail chosen yet places item 2.
  const int item = selected_[std::size_t(page - 1)];
  const Topping& topping = kToppings[page - 1];
  // One point in the plate's space serves both pizzas, so the baked twin lands correctly although
  // its pizza is hidden elsewhere. As children, the toppings follow their pizza when it is moved,
  // squashed or captured.
  for (auto [pizza, picture] : {std::pair{"rawPizza", topping.raw}, std::pair{"bakedPizza", topping.baked}}) {
    Sprite* scattered = Sprite::create(numberedName(picture, item));
    scattered->setPosition(local);
    named(pizza)->addChild(scattered);
  }
  ++toppings_;
}

void Pizza_Level4::onReplay(Ref*) {
  if (isNotesBoardShowing()) return;
  // Effects are stopped first, so that the click which follows is not cut off with them.
  audio().stopAllEffects();
  audio().playEffect(kButtonSound);
  ScreenManager::onPizza_Level4();
}

// ---- the oven -------------------------------------------------------------------------------

void Pizza_Level4::onNextLevel(Ref*) {
  if (isNotesBoardShowing()) return;
  audio().stopAllEffects();
  audio().playEffect(kButtonSound);
  // Both buttons belong to the toppings phase and would otherwise stay usable during the 0.2 s
  // before the backdrop hides.
  for (MenuItemImage* item : {nextButton(), named<MenuItemImage>("replay")}) {
    if (!item) continue;
    item->setEnabled(false);
    item->setVisible(false);
  }
  backdrop()->runAction(act::sequence({act::delay(0.2), act::hide()}));
  // The same 0.2 s delay as the backdrop's, so the oven takes the table's place without a gap. The
  // tapping hand follows 6 s later through DelayTask(6).
  named("ovenBackdrop")->runAction(act::sequence({
      act::delay(0.2),
      act::show(),
      act::call([this] { AddOvenSprites(); }),
      act::delay(6),
      callDelayTask(6),
  }));
}

void Pizza_Level4::AddOvenSprites() {
  LevelNumber = 35;
  Next_Wait(2);  // the oven's recipe note
  for (const char* part : {"oven", "closedDoor", "trayBase", "trayCover"}) named(part)->setVisible(true);
  Node* raw = named("rawPizza");
  Node* baked = named("bakedPizza");
  for (Node* pizza : {raw, baked}) {
    // The pizzas are flattened to look as if lying on the tray: 0.55 of the min scale across and
    // 0.32 up. onLevelCompleted relies on their being restored to the plain min scale for the
    // picture.
    pizza->setScale(kSquashedAcross * minScale(), kSquashedUp * minScale());
    // Tag 0 means the pizza may still be picked up; a successful drop sets it to 1.
    pizza->setTag(0);
  }
  placeNode(raw, design(1500, 615));
  raw->setVisible(true);
  // The baked pizza waits hidden where the raw one will lie, so DelayTask(3) only has to swap
  // which of the two is visible.
  placeNode(baked, kPizzaInOven);
  baked->setVisible(false);
  const Size pixels = carts::dishPictureSizeOf(kBakedPicture, minScale());
  // The size is cut down to whole pixels. If no texture can be made, capture_ stays null and
  // onLevelCompleted skips the picture.
  capture_ = RenderTexture::create(int(pixels.width), int(pixels.height));
  if (capture_) {
    capture_->setVisible(false);
    addChild(capture_, 10);
  }
  // From back to front: tray base 5, pizzas 6, doors 7, tray cover 8. The pizza therefore lies
  // between the two halves of the tray, and a closed door covers it.
  named("ovenBackdrop")->setLocalZOrder(5);
  named("trayBase")->setLocalZOrder(5);
  raw->setLocalZOrder(6);
  baked->setLocalZOrder(6);
  named("closedDoor")->setLocalZOrder(7);
  named("openDoor")->setLocalZOrder(7);
  named("trayCover")->setLocalZOrder(8);
  for (const char* part : {"trayBase", "trayCover"}) {
    named(part)->runAction(act::sequence({act::delay(0.3), act::moveTo(1, at(kTrayAbove))}));
  }
  // The raw pizza moves with the tray's timing, and its target keeps it 5 units right of and above
  // the tray.
  raw->runAction(act::sequence({act::delay(0.3), act::moveTo(1, at(kPizzaAbove))}));
}

// One tap does at most one thing. Each branch needs both the touched part and the matching
// ovenStep_, so overlapping boxes don't confuse it and parts tapped out of turn do nothing.
void Pizza_Level4::tapOven() {
  Node* closedDoor = named("closedDoor");
  Node* raw = named("rawPizza");
  Node* baked = named("bakedPizza");
  Node* knob = named("knob");
  auto contains = [this](Node* node) {
    // A bounding box is in the parent's coordinates. The touch is converted to them because the
    // knob belongs to the oven while the doors and pizzas do not.
    return node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(touchPoint()));
  };
  if (contains(closedDoor) && closedDoor->getTag() == 0 && ovenStep_ == kDoorShut) {
    named("tapHand")->setVisible(false);
    closedDoor->setTag(1);
    hideHint();
    audio().playEffect(kButtonSound);
    closedDoor->setVisible(false);
    named("openDoor")->setVisible(true);
    runAction(act::sequence({act::delay(1), callPointHint(kHintAtPizza)}));
    ovenStep_ = kDoorOpen;
  } else if (contains(raw) && raw->getTag() == 0 && ovenStep_ == kDoorOpen) {
    audio().playEffect(kButtonSound);
    picked_ = kRaw;
    pointHint(kHintIntoOven);
  } else if (contains(knob) && ovenStep_ == kPizzaIn) {  // baking
    // ovenStep_ stays kPizzaIn throughout the baking, so it is the lack of touch that keeps the
    // knob from starting a second one. DelayTask(5) turns touch on again.
    TouchStatus(false);
    hideHint();
    knob->runAction(act::rotateTo(0.3, 180));
    named<Sprite>("light")->setPicture("red_light.png");
    named<Sprite>("closedDoor")->setPicture("closed_door1.png");
    named<Label>("temperature")->setString("100 C");
    ParticleSystem* steam = ParticleSystem::create("kouqi.plist");
    steam->setPosition(carts::centreOf(baked));
    baked->addChild(steam);
    showCountdown();
    schedule([this](float) { ChangeTime(); }, 1, "ChangeTime");
    // Both delays count from the knob's turn: the pizzas are swapped at 4 s, and the beep comes at
    // 7.8 s, just before the last tick at 8 s.
    runAction(act::sequence({act::delay(4), callDelayTask(3)}));
    runAction(act::sequence({act::delay(7.8), callDelayTask(5)}));
  } else if (contains(knob) && ovenStep_ == kBaked) {  // the knob back at the beep
    TouchStatus(false);
    hideHint();
    // The beep was started as a loop and goes on until it is stopped here.
    audio().stopAllEffects();
    ovenStep_ = kKnobBack;
    knob->runAction(act::rotateTo(0.1, 0));
    named<Sprite>("light")->setPicture("green_light.png");
    closedDoor->setVisible(false);
    named("openDoor")->setVisible(true);
    named<Label>("temperature")->setString("0 C");
    runAction(act::sequence({act::delay(0.2), callPointHint(kHintIntoOven), callTouchStatus(true)}));
  } else if (contains(baked) && ovenStep_ == kKnobBack && baked->getTag() == 0) {
    audio().playEffect(kButtonSound);
    picked_ = kBakedPizza;
    hideHint();
    // Carried out, the pizza has to pass in front of the open door. Door, tray base, pizza and
    // tray cover rise together to 9, 10, 11 and 12, which keeps the pizza between the tray's
    // halves.
    named("openDoor")->setLocalZOrder(9);
    named("trayBase")->setLocalZOrder(10);
    baked->setLocalZOrder(11);
    named("trayCover")->setLocalZOrder(12);
    pointHint(kPizzaAbove);
  }
}

// Sends tray and pizza back to the start of the drag: above the oven for the raw one, inside it
// for the baked one. The moves take 0.25 s, and the hint, with touch if the finger let go, returns
// after 0.5 s.
void Pizza_Level4::letGoOfPizza(bool byFinger) {
  const int held = picked_;
  picked_ = kNotHeld;  // first, so that turning touch off lets go of nothing more
  if (byFinger) {
    audio().stopAllEffects();
    audio().playEffect(carts::kBackToPlace);
  }
  hideHint();
  if (byFinger) TouchStatus(false);
  const bool raw = held == kRaw;
  const Vec2 tray = at(raw ? kTrayAbove : kTrayInOven);
  for (const char* part : {"trayBase", "trayCover"}) named(part)->runAction(act::moveTo(0.25, tray));
  named(raw ? "rawPizza" : "bakedPizza")->runAction(act::moveTo(0.25, at(raw ? kPizzaAbove : kPizzaInOven)));
  runAction(act::sequence({
      act::delay(0.5),
      callPointHint(raw ? kHintAtPizza : kHintIntoOven),
      byFinger ? callTouchStatus(true) : nullptr,
  }));
}

void Pizza_Level4::ChangeTime() {
  // The timer is removed on the call that takes the count from 1 to 0, so eight calls run from 8
  // down to 0 and none goes below it. The key must be the one used in tapOven's schedule call.
  if (countdown_ == 1) unschedule("ChangeTime");
  --countdown_;
  showCountdown();
  audio().playEffect("Tick.mp3");
}

void Pizza_Level4::showCountdown() {
  char seconds[16];
  // A single digit is padded, so 8 is written with a space before it and the label keeps its width
  // in characters.
  std::snprintf(seconds, sizeof seconds, "%2d", countdown_);
  named<Label>("countdown")->setString(seconds);
}

void Pizza_Level4::DelayTask(int n) {
  switch (n) {
    case 1:
      picker_.slideButtonsIn();
      break;
    case 2:  // the door closes on the pizza
      named("closedDoor")->setVisible(true);
      named("openDoor")->setVisible(false);
      // Only now does the knob respond; the drop's sequence runs this before it turns touch on.
      ovenStep_ = kPizzaIn;
      break;
    case 3:  // baked
      named("rawPizza")->setVisible(false);
      named("bakedPizza")->setVisible(true);
      break;
    case 5:
      // The second argument loops the beep until the player turns the knob back.
      audio().playEffect("beep.mp3", true);
      ovenStep_ = kBaked;
      runAction(act::sequence({callPointHint(kHintAtKnob), callTouchStatus(true)}));
      // The drop target moves from inside the oven to above it, so the same overlap test in
      // onTouchesMoved now recognises the pizza being taken out.
      placeNode(named("ovenTarget"), kPizzaAbove);
      break;
    case 6:
      named("tapHand")->setVisible(true);
      break;
    case 15:
      runCompletion({.button = "secondNext", .ribbonsOn = "ovenBackdrop"});
      break;
    default:
      break;
  }
}

// ---- touches --------------------------------------------------------------------------------

void Pizza_Level4::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
  CookingScene::onTouchesBegan(touches, event);
  if (touches.empty() || isNotesBoardShowing()) return;
  if (inOven()) {
    tapOven();
  } else {
    tapPizza();
  }
}

// Drags the held pizza with its tray and finishes the drop as soon as the pizza's box meets the
// target, without waiting for the finger to lift.
void Pizza_Level4::onTouchesMoved(const std::vector<Touch*>& touches, Event* event) {
  CookingScene::onTouchesMoved(touches, event);
  // Covers both kNotHeld and kDropped, so after a drop the same finger can move on without pulling
  // the pizza along.
  if (touches.empty() || picked_ <= kDropped) return;
  Node* pizza = named(picked_ == kRaw ? "rawPizza" : "bakedPizza");
  pizza->setPosition(touchPoint());
  for (const char* part : {"trayBase", "trayCover"}) {
    named(part)->setPosition(touchPoint() - Vec2(5 * sx(), 5 * sy()));
  }
  if (!carts::boxesMeet(pizza, named("ovenTarget"))) return;
  // The drop: into the oven, or out onto the tray above it.
  const bool raw = picked_ == kRaw;
  // Must come before TouchStatus(false) below, which would otherwise find a held pizza and send it
  // back to where the drag began.
  picked_ = kDropped;
  if (!raw) {
    named("closedDoor")->setVisible(true);
    named("openDoor")->setVisible(false);
  }
  TouchStatus(false);
  onFeedBackSound();
  pizza->setTag(1);
  hideHint();
  for (const char* part : {"trayBase", "trayCover"}) {
    named(part)->runAction(act::moveTo(0.15, at(raw ? kTrayInOven : kTrayAbove)));
  }
  pizza->runAction(act::moveTo(0.15, at(raw ? kPizzaInOven : kPizzaAbove)));
  if (raw) {
    // The door closes on the pizza first, then the hint and touch return, so the next tap already
    // meets the step kPizzaIn.
    runAction(act::sequence({act::delay(1), callDelayTask(2), callPointHint(kHintAtKnob), callTouchStatus(true)}));
  } else {
    runAction(act::sequence({act::delay(1), callDelayTask(15), callTouchStatus(true)}));
  }
}

void Pizza_Level4::onTouchesEnded(const std::vector<Touch*>& touches, Event* event) {
  CookingScene::onTouchesEnded(touches, event);
  if (picked_ > kDropped) letGoOfPizza(true);
  // Clears the kDropped left by a successful drop; after a failed one letGoOfPizza has already
  // done so.
  picked_ = kNotHeld;
}

// ---- the dish picture -------------------------------------------------------------------------

void Pizza_Level4::onLevelCompleted(Ref*) {
  audio().stopAllEffects();
  audio().playEffect(kButtonSound);
  // Set before the popup opens, so that the destination is in place by then.
  loadingScreenTag = kLoadingToPizzaLevel5;
  TouchStatus(false);
  openRingAlertExtra(this, kPopupLoading);
  // The baked pizza, unsquashed, fills the capture texture; what it does not cover stays
  // transparent. The file is whole before this handler returns.
  Sprite* baked = named<Sprite>("bakedPizza");
  // Without a capture texture nothing is saved; the baked pizza just gets its unsquashed scale
  // back.
  if (!capture_) {
    baked->setScale(minScale());
    return;
  }
  Sprite* shown = carts::saveDishIntoCanvas(*capture_, *baked, minScale(), kDishPictureFile);
  placeNode(shown, design(700, 555));
  addChild(shown, 0);
}
