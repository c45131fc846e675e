#include "carts/burger/Burger_Level2.h"

#include "app/ScreenManager.h"
#include "carts/burger/BurgerNotes.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Animation.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"

using namespace platform;
using carts::design;
using carts::kNoPlace;
using carts::kNone;
using carts::kPraise;
using carts::local;
using carts::near;
using carts::offset;
using carts::Pos;
using carts::Tool;
using carts::Unit;
using carts::work;

namespace {

// Tool numbers: the step plus one.
enum ToolNumber { kBeef = 1, kEgg, kGarlic, kMilk, kOnion, kPepper, kSalt, kSauce };

// Named places.
constexpr Pos kCarrierHome = design(500, 626);
constexpr Pos kMilkHome = design(500, 635);
constexpr Pos kPepperHome = design(680, 630);
constexpr Pos kSaltHome = design(675, 610);
constexpr Pos kSauceHome = design(680, 550);
constexpr Pos kParking = design(1200, 626);
constexpr Pos kWaitingHint{460, 716, Unit::Sx, Unit::Min};
constexpr Pos kPanHint = near("pan", -40, 90);
constexpr Pos kPlateHint = near("plate", -40, 90);
constexpr Pos kPanTargetAt = work(520, 420);
constexpr Pos kPanTargetForEgg = work(520, 460);

constexpr double kExitSeconds = 0.5;

const Tool kTools[] = {
    // node         step no.      home          drag     drag offset        probe offset        target
    {"plate",       0, kBeef,   kCarrierHome, nullptr, {},                {},                 "panTarget",
     // hints: waiting, held     hit: sound, use at, counter, tick, next   lifted picture
     {kWaitingHint, kPanHint},   {kPraise, work(520, 450), 1, 1, 2},       "burger_screen2_beef_plate1.png"},
    {"eggBowl",     1, kEgg,    local(112, 110), nullptr, {},             {},                 "panTarget",
     {kWaitingHint, kNoPlace},   {"egg.mp3", kNoPlace, 2, 6, 3}},
    {"plate",       2, kGarlic, kCarrierHome, nullptr, {},                {},                 "panTarget",
     {kWaitingHint, kPanHint},   {kPraise, work(635, 465), 3, 3, 4},       "burger_screen2_garlic_bowl1.png"},
    {"milkJug",     3, kMilk,   kMilkHome,    nullptr, {},                {},                 "panTarget",
     {kWaitingHint, kPanHint},   {kPraise, kNoPlace, kNone, kNone, 5}},
    {"plate",       4, kOnion,  kCarrierHome, nullptr, {},                {},                 "panTarget",
     {kWaitingHint, kPanHint},   {kPraise, work(640, 495), 5, 2, 7},       "burger_screen2_onion_bowl1.png"},
    {"pepperSpoon", 5, kPepper, kPepperHome,  nullptr, offset(-70, -60),  offset(-120, -40),  "panTarget",
     {kWaitingHint, kPlateHint}, {kPraise, work(590, 515), 6, 4, 8}},
    {"saltSpoon",   6, kSalt,   kSaltHome,    nullptr, offset(-85, 0),    offset(-147, -25),  "panTarget",
     {kWaitingHint, kPlateHint}, {kPraise, work(600, 500), 7, 5, 9}},
    {"sauceSpoon",  7, kSauce,  kSauceHome,   nullptr, offset(-85, -60),  offset(-135, 0),    "panTarget",
     {kWaitingHint, kPlateHint}, {kPraise, work(580, 365), 8, 8, 15}},
};

const carts::SceneParameters kParameters = {
    .form = carts::SceneForm::Step,
    .backdrop = "burger_screen2_bg.png",
    .ad = carts::AdCall::ShowAd,
    .houseBanner = true,
    .interstitial = carts::Interstitial::ChartBoost,
    .leave = &ScreenManager::onBurger_Level3,
    .notes = burger::notesSheet(0),
    .next = {956, 595},
    .menuZ = 10,
    .hintHand = 6,
    .tools = kTools,
};

bool isSpoon(int tool) { return tool == kPepper || tool == kSalt || tool == kSauce; }

constexpr const char* kPowderSound = "add_powder.mp3";

}  // namespace

Burger_Level2::Burger_Level2() : CookingScene(kParameters) {}

void Burger_Level2::addSprites() {
  const float min = minScale();
  bowlTarget_ = addDetector("detectDiff.png", design(500, 626), "bowlTarget");
  panTarget_ = addDetector("detect_hotizontal.png", kPanTargetAt, "panTarget");
  probe_ = addDetector("detectSpr_img.png", design(502, 3940), "probe");

  pan_ = addPicture(this, "burger_screen2_nonstick_dish.png", work(512, 317), min, 0, "pan");
  panBeef_ = addPicture(pan_, "burger_screen2_beef.png", local(196.5f, 196.5f), 1);
  panBeef_->setVisible(false);
  panEgg_ = addPicture(pan_, "burger_screen2_egg.png", local(200, 280), 0.8f);
  panEgg_->setOpacity(155);
  panEgg_->setVisible(false);
  panGarlic_ = addPicture(pan_, "burger_screen2_garlic_dish.png", local(154, 235), 0);
  panMilk_ = addPicture(pan_, "burger_screen2_milk_dish.png", local(225, 260), 0);
  panOnion_ = addPicture(pan_, "burger_screen2_onion_dish.png", local(200, 270), 0);
  panPepper_ = addPicture(pan_, "burger_screen2_pepper_dish.png", local(204, 202), 0);
  panSalt_ = addPicture(pan_, "burger_screen2_salt_dish.png", local(235, 169), 0);
  panSauce_ = addPicture(pan_, "burger_screen2_sauce_dish.png", local(212, 126), 0);

  plate_ = addPicture(this, "burger_screen2_beef_plate.png", kParking, min, 0, "plate");
  plateBeef_ = addPicture(plate_, "burger_screen2_beef.png", local(90, 90), 0.5f);
  eggBowl_ = addPicture(plate_, "burger_screen2_egg_bowl1.png", local(112, 110), 1, 0, "eggBowl");
  eggBowl_->setVisible(false);
  bowlGarlic_ = addPicture(plate_, "burger_screen2_garlic.png", local(90, 90), 1);
  bowlGarlic_->setVisible(false);
  bowlOnion_ = addPicture(plate_, "burger_screen2_onion.png", local(90, 90), 1);
  bowlOnion_->setVisible(false);
  bowlPepper_ = addPicture(plate_, "burger_screen2_pepper.png", local(90, 90), 1);
  bowlPepper_->setVisible(false);

  pepperSpoon_ = addPicture(this, "burger_screen2_pepper_spoon.png", design(1200, 620), min, 0, "pepperSpoon");
  pepperSpoon_->setTag(0);
  pepperLoad_ = addPicture(pepperSpoon_, "burger_screen2_pepper_spoon1.png", local(75, 63), 1);
  pepperLoad_->setVisible(false);

  bowlSalt_ = addPicture(plate_, "burger_screen2_salt.png", local(84, 85), 1);
  bowlSalt_->setVisible(false);
  saltSpoon_ = addPicture(this, "burger_screen2_salt_spoon.png", design(1200, 620), min, 0, "saltSpoon");
  saltSpoon_->setTag(0);
  saltLoad_ = addPicture(saltSpoon_, "burger_screen2_salt_spoon1.png", local(88.5f, 40.5f), 1);
  saltLoad_->setVisible(false);

  bowlSauce_ = addPicture(plate_, "burger_screen2_sauce.png", local(90, 73), 1);
  bowlSauce_->setVisible(false);
  sauceSpoon_ = addPicture(this, "burger_screen2_sauce_spoon.png", design(1200, 626), min, 0, "sauceSpoon");
  sauceSpoon_->setTag(0);
  sauceLoad_ = addPicture(sauceSpoon_, "burger_screen2_sauce_spoon1.png", local(89, 105), 1);
  sauceLoad_->setVisible(false);
  sauceDrip_ = addPicture(sauceSpoon_, "burger_screen2_sauce_spoon2.png", local(89, 105), 1);
  sauceDrip_->setVisible(false);

  milkJug_ = addPicture(this, "burger_screen2_milk.png", design(1200, 626), min, 0, "milkJug");
  pouringJug_ = addPicture(this, "burger_screen2_milk1.png", design(650, 490), min);
  pouringJug_->setVisible(false);
  milkStream_ = addPicture(pouringJug_, "burger_screen2_milk3.png", local(108, 136), 1);
  milkStream_->setVisible(false);
  jugMilk_ = addPicture(pouringJug_, "burger_screen2_milk2.png", local(108, 136), 1);
}

void Burger_Level2::levelOpening() {
  setTouchListener(false);
  runEntrance(plate_, kCarrierHome, 1, 0.5);
}

// ---- the tools ------------------------------------------------------------------------------

Sprite* Burger_Level2::spoonLoad(int tool) const {
  return tool == kPepper ? pepperLoad_ : tool == kSalt ? saltLoad_ : sauceLoad_;
}

Sprite* Burger_Level2::bowlOf(int tool) const {
  return tool == kPepper ? bowlPepper_ : tool == kSalt ? bowlSalt_ : bowlSauce_;
}

void Burger_Level2::onToolPicked(const Tool& tool) {
  switch (tool.number) {
    case kEgg:  // a half-transparent egg shows where it will land
      panEgg_->setVisible(true);
      placeNode(panTarget_, kPanTargetForEgg);
      break;
    case kGarlic:
      placeNode(panTarget_, kPanTargetAt);
      break;
    case kPepper:
    case kSalt:
    case kSauce:
      if (named(tool.node)->getTag() == 1) pointHint(kPanHint);
      break;
    default:
      break;
  }
}

bool Burger_Level2::probeHits(const Tool& tool) {
  if (!isSpoon(tool.number)) return CookingScene::probeHits(tool);
  Node* spoon = named(tool.node);
  if (spoon->getTag() == 0 && probe_->getBoundingBox().intersectsRect(bowlTarget_->getBoundingBox())) {
    onFeedBackSound();
    spoonLoad(tool.number)->setVisible(true);
    hideHint();
    spoon->setTag(1);
    bowlOf(tool.number)->setScale(0.8f);
  }
  // An empty spoon over the pan does nothing.
  return spoon->getTag() == 1 && CookingScene::probeHits(tool);
}

void Burger_Level2::slideOut(Node* node, double wait, float y) {
  node->runAction(act::sequence({act::delay(wait), act::moveTo(kExitSeconds, Vec2(-300 * sx(), y))}));
}

void Burger_Level2::leaveCarrier(double wait, int next) {
  // The height is taken now, when the hit starts: later moves do not change it.
  const Vec2 exit(-300 * sx(), plate_->getPositionY());
  plate_->runAction(act::sequence(
      {act::delay(wait), act::moveTo(kExitSeconds, exit), act::place(at(kParking)), callDelayTask(next)}));
}

void Burger_Level2::useTool(const Tool& tool) {
  const int next = tool.hit.next;
  switch (tool.number) {
    case kBeef:
      plate_->runAction(act::moveTo(0.7, at(work(470, 470))));
      plateBeef_->runAction(act::sequence(
          {act::spawn({act::moveBy(0.7, Vec2(0, -50)), act::rotateTo(0.7, 40)}), act::hide()}));
      panBeef_->runAction(act::sequence({act::delay(0.7), act::show()}));
      leaveCarrier(1, next);
      break;
    case kEgg:
      eggBowl_->setVisible(false);
      panEgg_->setOpacity(255);
      panEgg_->runAction(act::animate(
          {"burger_screen2_egg1.png", "burger_screen2_egg2.png", "burger_screen2_egg3.png"}, 0.4f));
      panEgg_->runAction(act::sequence({act::delay(0.7), act::moveTo(0.2, Vec2(200, 250))}));
      leaveCarrier(1.5, next);
      break;
    case kGarlic:
      bowlGarlic_->runAction(act::sequence({
          act::call([this] { DelayParticle(5, nullptr, Vec2()); }),
          act::spawn({act::scaleTo(2.5, 0), act::moveTo(2.5, Vec2(20, 60))}),
      }));
      panGarlic_->runAction(act::scaleTo(2.5, 1));
      leaveCarrier(3, next);
      break;
    case kMilk:
      milkJug_->setVisible(false);
      pouringJug_->setVisible(true);
      pouringJug_->runAction(
          act::sequence({act::delay(0.5), act::call([this] { milkStream_->setVisible(true); }), callDelayTask(next)}));
      break;
    case kOnion:
      bowlOnion_->runAction(act::sequence({
          act::call([this] { DelayParticle(6, nullptr, Vec2()); }),
          act::spawn({act::scaleTo(2.7, 0), act::moveTo(2.7, Vec2(20, 40))}),
      }));
      panOnion_->runAction(act::scaleTo(2.5, 0.75f));
      leaveCarrier(3, next);
      break;
    case kPepper:
      pepperLoad_->runAction(act::sequence({
          act::call([this] { DelayParticle(7, nullptr, Vec2()); }),
          act::delay(0.3),
          act::spawn({act::scaleTo(2, 0), act::moveTo(2, Vec2(5, 10))}),
      }));
      panPepper_->runAction(act::scaleTo(2, 0.75f));
      slideOut(pepperSpoon_, 2.5, plate_->getPositionY());
      leaveCarrier(2.5, next);
      break;
    case kSalt:
      saltLoad_->runAction(act::sequence({
          act::call([this] { DelayParticle(8, nullptr, Vec2()); }),
          act::delay(0.3),
          act::spawn({act::scaleTo(2, 0), act::moveTo(2, Vec2(5, 3))}),
      }));
      panSalt_->runAction(act::scaleTo(2.5, 0.75f));
      slideOut(saltSpoon_, 2.5, plate_->getPositionY());
      leaveCarrier(2.5, next);
      break;
    case kSauce:
      sauceDrip_->runAction(act::sequence({act::show(), act::delay(2), act::hide()}));
      sauceLoad_->runAction(act::spawn({act::scaleTo(2, 0), act::moveTo(2, Vec2(45, 135))}));
      panSauce_->runAction(act::scaleTo(2, 1));
      slideOut(sauceSpoon_, 2.5, plate_->getPositionY());
      leaveCarrier(2.5, next);
      break;
    default:
      break;
  }
}

void Burger_Level2::onToolReleased(const Tool& tool) {
  // The egg's preview goes; the pan target stays where the egg put it.
  if (tool.number == kEgg) panEgg_->setVisible(false);
}

Pos Burger_Level2::hintAfterRelease(const Tool& tool) const {
  if (isSpoon(tool.number) && named(tool.node)->getTag() == 1) return kPanHint;
  return tool.hints.waiting;
}

// ---- the script ---------------------------------------------------------------------------

void Burger_Level2::carrierEntrance(const char* picture, Node* content) {
  plate_->setPicture(picture);
  runEntrance(plate_, kCarrierHome, 1);
  content->setVisible(true);
}

void Burger_Level2::DelayTask(int n) {
  switch (n) {
    case 1:
      pointHint(kPlateHint);
      break;
    case 2:
      carrierEntrance("burger_screen2_egg_bowl.png", eggBowl_);
      break;
    case 3:
      carrierEntrance("burger_screen2_garlic_bowl.png", bowlGarlic_);
      break;
    case 4:  // the milk comes in its own jug
      milkJug_->runAction(act::sequence({
          act::moveTo(1, at(kMilkHome)),
          callDelaySound(3),
          act::call([this] { pointHint(kWaitingHint); }),
          callTouchStatus(true),
      }));
      break;
    case 5: {  // the pour
      // Four stream pictures of 0.2 s, three times over: the stream runs for 2.4 s.
      milkStream_->runAction(act::sequence({
          act::animate({"burger_screen2_milk3.png", "burger_screen2_milk4.png", "burger_screen2_milk5.png",
                        "burger_screen2_milk6.png"},
                       0.2f, 3),
          act::hide(),
      }));
      jugMilk_->runAction(act::spawn({act::scaleTo(2.5, 0), act::moveTo(2.5, Vec2(50, 100))}));
      slideOut(pouringJug_, 3, pouringJug_->getPositionY());
      setStepCounter(4);
      panMilk_->runAction(act::sequence({
          act::spawn({act::scaleTo(2.4, 1), act::moveTo(2.4, Vec2(254, 252))}),
          act::delay(0.5),
          callDelayTask(6),
      }));
      showTick(7);
      break;
    }
    case 6:
      carrierEntrance("burger_screen2_onion_bowl.png", bowlOnion_);
      break;
    case 7:
      carrierEntrance("burger_screen2_pepper_bowl.png", bowlPepper_);
      pepperSpoon_->runAction(act::moveTo(1, at(kPepperHome)));
      break;
    case 8:
      bowlPepper_->setVisible(false);
      carrierEntrance("burger_screen2_salt_bowl.png", bowlSalt_);
      saltSpoon_->runAction(act::moveTo(1, at(kSaltHome)));
      break;
    case 9:
      bowlSalt_->setVisible(false);
      carrierEntrance("burger_screen2_sauce_bowl.png", bowlSauce_);
      sauceSpoon_->runAction(act::moveTo(1, at(kSauceHome)));
      break;
    case 15:
      runCompletion();
      break;
    default:
      break;
  }
}

void Burger_Level2::DelayParticle(int effect, Node* node, Vec2 place) {
  if (effect < 5 || effect > 8) {
    CookingScene::DelayParticle(effect, node, place);
    return;
  }
  audio().playEffect(kPowderSound);
  ParticleSystem* particles = nullptr;
  switch (effect) {
    case 5:
      particles = ParticleSystem::create("garlic.plist");
      particles->setPosition(5, 80);
      plate_->addChild(particles);
      break;
    case 6: {
      // The onion bits borrow the texture of a picture that is never shown.
      Sprite* onions = Sprite::create("onions3.png");
      onions->setPosition(512 * sx(), 384 * sy());
      onions->setScale(minScale());
      onions->setVisible(false);
      addChild(onions);
      particles = ParticleSystem::create("banana.plist");
      particles->setTexture(onions->getTexture());
      particles->setPosition(5, 25);
      plate_->addChild(particles);
      break;
    }
    case 7:
      particles = ParticleSystem::create("pepper.plist");
      particles->setPosition(5, 10);
      particles->setScale(1, 0.5f);
      particles->setRotation(35);
      particles->runAction(act::sequence({act::delay(2.5), act::hide()}));
      pepperSpoon_->addChild(particles);
      break;
    case 8:
      particles = ParticleSystem::create("salt.plist");
      particles->setPosition(5, 15);
      particles->setScale(0.9f, 0.8f);
      particles->setRotation(20);
      saltSpoon_->addChild(particles);
      break;
    default:
      break;
  }
  particles->setGlobalZOrder(1);
}
