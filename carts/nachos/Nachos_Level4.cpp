#include "carts/nachos/Nachos_Level4.h"

#include "app/ScreenManager.h"
#include "carts/frame/ScenePage.h"
#include "carts/nachos/NachosCart.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/input/Touch.h"
#include "platform/log/Log.h"
#include "platform/ui/Menu.h"

using namespace platform;

namespace {

enum ToolNumber { kSpoon = 1 };

// The step counter: the cream, then the sauce, then both on the plate.
enum Step { kCream = 0, kSauce = 1, kBothOn = 2 };

// The bowl keeps its proportions about its own middle on a wide screen, the plate about its
// own.
constexpr float kBowlCentre = 518;
constexpr float kPlateCentre = 532;
constexpr Pos kBowlAt = centred(kBowlCentre, 518, 385);
constexpr Pos kBowlOffRight = design(1118, 385);
constexpr Pos kBowlGone = design(-518, 385);
constexpr Pos kSpoonStation = centred(kBowlCentre, 632, 424);  // in the bowl
constexpr Pos kSpoonOffRight = design(1232, 424);
constexpr Pos kSpoonGone = design(-632, 424);
constexpr Pos kSpoonAside = design(632, 424);  // where it goes after a landing
constexpr Pos kPlateAt = centred(kPlateCentre, 532, 129);
constexpr Pos kCreamLanding = design(614, 220);
constexpr Pos kSauceLanding = centred(kPlateCentre, 715, 168);
constexpr Pos kSpoonHint = design(504, 554);

constexpr int kSpoonZ = 4;      // between the bowl's halves
constexpr int kHeldSpoonZ = 12; // above both
constexpr int kBiteZ = 14;
constexpr int kBitesBeforeNext = 5;  // from the sixth bite each touch offers Next
constexpr int kOfferTag = 41;        // the offers of Next, stopped when it is pressed

constexpr Vec2 kMiddle{0.5f, 0.5f};

const carts::SpriteRow kSprites[] = {
    // name             picture                               parent       place           scale        z  shown  anchor   rotation
    {"emptyPan",        "nachos_screen4_pan.png",             nullptr,     kPlateAt,       minScaled(), 0, false},
    {"eatingPlate",     "nachos_screen4_eatingpalte.png",     nullptr,     kPlateAt,       minScaled()},
    {"plateCream",      "nachos_screen4_cream_pan.png",       "eatingPlate", local(141, 141), fixedScale(0)},
    {"plateSauce",      "nachos_screen4_souce_pan.png",       "eatingPlate", local(236, 126), fixedScale(0)},
    // The spoon is drawn between the two halves of the bowl.
    {"creamBowl",       "nachos_screen4_bowl_cream1.png",     nullptr,     kBowlOffRight,  minScaled(), 3},
    {"bowlCream",       "nachos_screen4_cream.png",           "creamBowl", kNoPlace,       {0.9f, 1}},
    {"bowlSauce",       "nachos_screen4_souce.png",           "creamBowl", kNoPlace,       {0.9f, 1},   0, false},
    {"spoon",           "nachos_screen2_spoon.png",           nullptr,     kSpoonOffRight, minScaled(), kSpoonZ},
    {"spoonCream",      "nachos_screen4_cream_spoon.png",     "spoon",     local(45, 20),  fixedScale(0.9f), 0, false},
    {"spoonSauce",      "nachos_screen4_souce_spoon.png",     "spoon",     local(42, 30),  fixedScale(0.9f), 0, false},
    {"creamBowlFront",  "nachos_screen4_bowl_cream2.png",     nullptr,     kBowlOffRight,  minScaled(), 5},
    // Beneath the backdrop: only its box counts.
    {"dropTarget",      "web_close.png",                      nullptr,     design(511, 200), minScaled(), -10},
    {"spoonHand",       "Indication_Hand.png",                nullptr,     design(399, 632), minScaled(), 10, false, kMiddle, 210},
};

// The spoon, full, is let go onto the plate; let go short of it, the scene takes it back. It
// has no row from the sauce's landing on: then it takes no touch.
constexpr carts::LetGo kBack = {carts::Release::ByScene, nullptr, false};
const Tool kTools[] = {
    // node   step    no.     station        drag     off probe target        hints  hit: where it lands
    {"spoon", kCream, kSpoon, kSpoonStation, nullptr, {}, {},   "dropTarget", {},    {nullptr, kCreamLanding}, nullptr, kBack},
    {"spoon", kSauce, kSpoon, kSpoonStation, nullptr, {}, {},   "dropTarget", {},    {nullptr, kSauceLanding}, nullptr, kBack},
};

// The plate point of every move goes to the log.
const carts::TouchLog kTouchLogs[] = {{"temploc loc", "eatingPlate", false}};

// The dish canvas: the backdrop, the empty pan and the plate with its toppings; the plate is
// seen only through the canvas afterwards, so a bite uncovers the empty pan.
constexpr const char* kDrawn[] = {"backdrop", "emptyPan", "eatingPlate"};
constexpr const char* kShownThroughCanvas[] = {"eatingPlate"};
const carts::DishCanvasParameters kDish = {
    .drawn = kDrawn, .shownThroughCanvas = kShownThroughCanvas, .biteMaskScale = 1.1f, .cropMask = false};

const carts::SceneParameters kParameters = nachos::stepScene({
    .backdrop = "nachos_screen4_bg.png",
    .ad = carts::AdCall::HideAd,
    .writesAdManage = false,
    .houseBanner = false,
    .leave = &ScreenManager::onNachosLevel5,
    .nextCode = 3,
    .notes = nachos::notesSheet(nachos::kRowsOfThePan),
    .next = {956, 200},
    .menuZ = 14,
    .sprites = kSprites,
    .tools = kTools,
    .touchLogs = kTouchLogs,
});

}  // namespace

Nachos_Level4::Nachos_Level4() : CookingScene(kParameters) {}

void Nachos_Level4::addSprites() {
  Node* bowl = named("creamBowl");
  named("bowlCream")->setPosition(carts::centreOf(bowl) + Vec2(0, -20));
  named("bowlSauce")->setPosition(carts::centreOf(bowl) + Vec2(0, -30));
  dish_.build(*this, scale_, kDish);
}

void Nachos_Level4::levelOpening() { ToolEntry(); }

// ---- the bowl and spoon -----------------------------------------------------------------------

void Nachos_Level4::ToolEntry() {
  bites_ = 0;
  Node* spoon = named("spoon");
  const Vec2 station = at(kSpoonStation);
  auto hint = [this] { return act::call([this] { HandIndication(); }); };
  switch (stepCounter()) {
    case kCream:
      for (const char* half : {"creamBowl", "creamBowlFront"}) named(half)->runAction(act::moveTo(1, at(kBowlAt)));
      spoon->runAction(act::sequence({act::moveTo(1, station), hint()}));
      break;
    case kSauce:  // out to the left, back from the right holding sauce
      for (const char* half : {"creamBowl", "creamBowlFront"}) {
        named(half)->runAction(act::sequence(
            {act::moveTo(0.5, at(kBowlGone)), act::place(at(kBowlOffRight)), act::moveTo(1, at(kBowlAt))}));
      }
      spoon->runAction(act::sequence({act::moveTo(0.5, at(kSpoonGone)), act::place(at(kSpoonOffRight)),
                                      act::moveTo(1, station), hint()}));
      named("bowlCream")->runAction(act::sequence({act::delay(0.5), act::hide()}));
      named("bowlSauce")->runAction(act::sequence({act::delay(0.5), act::show()}));
      break;
    default:  // both on the plate: the bowl and spoon go for good (the spoon's way back aside gives way)
      for (const char* half : {"creamBowl", "creamBowlFront"}) named(half)->runAction(act::moveTo(0.5, at(kBowlGone)));
      spoon->stopAllActions();
      spoon->runAction(act::sequence(
          {act::moveTo(0.5, at(kSpoonGone)), act::delay(1), act::call([this] { NotesAction(); })}));
      break;
  }
}

void Nachos_Level4::HandIndication() {
  runAction(act::sequence({act::delay(0.5), callTouchStatus(true)}));
  showHint();
}

void Nachos_Level4::showHint() {
  Node* hand = named("spoonHand");
  const Vec2 from = at(kSpoonHint);
  hand->stopAllActions();
  hand->setPosition(from);
  hand->runAction(act::repeatForever(
      act::sequence({act::show(), act::moveTo(0.5, from + Vec2(0, 20 * sy())), act::moveTo(0.5, from)})));
}

void Nachos_Level4::hideHand() {
  Node* hand = named("spoonHand");
  hand->stopAllActions();
  hand->setVisible(false);
}

void Nachos_Level4::ChangeOrder() { named("spoon")->setLocalZOrder(kSpoonZ); }

void Nachos_Level4::onToolPicked(const Tool&) {
  hideHand();
  if (scooping_) {
    dip();
  } else {
    named("spoon")->setLocalZOrder(kHeldSpoonZ);
  }
}

void Nachos_Level4::dip() {
  setPickedTool(-1);  // a tap that dips drags nothing
  TouchStatus(false);
  scooping_ = false;
  Node* spoon = named("spoon");
  const Vec2 rest = spoon->getPosition();
  spoon->runAction(act::sequence({act::moveTo(0.3, rest + Vec2(-20 * sx(), -10 * sy())), act::moveTo(0.3, rest),
                                  act::call([this] { HandIndication(); })}));
  const bool cream = stepCounter() == kCream;
  Node* load = named(cream ? "spoonCream" : "spoonSauce");
  Node* inBowl = named(cream ? "bowlCream" : "bowlSauce");
  load->runAction(act::sequence({act::delay(0.3), act::show()}));
  inBowl->runAction(act::sequence({act::delay(0.3), act::call([inBowl] { inBowl->setScale(0.8f); })}));
}

bool Nachos_Level4::probeHits(const Tool&) { return carts::boxesMeet(named("spoon"), named("dropTarget")); }

void Nachos_Level4::useTool(const Tool&) {
  hideHand();
  Node* spoon = named("spoon");
  spoon->runAction(act::sequence({act::delay(1), act::moveTo(0.5, at(kSpoonAside)),
                                  act::call([this] { ChangeOrder(); })}));
  Node* plate = named("eatingPlate");
  auto sparkle = [this, plate] {
    return act::call([this, plate] { DelayParticle(carts::kEffectSparkle, plate, carts::centreOf(plate)); });
  };
  if (stepCounter() == kCream) {
    setStepCounter(kSauce);
    scooping_ = true;
    named("spoonCream")->runAction(act::scaleTo(1, 0));
    named("plateCream")->runAction(act::sequence(
        {act::scaleTo(1, 1), sparkle(), act::delay(0.6), act::call([this] { ToolEntry(); })}));
    showTick(nachos::row(7));
    return;
  }
  setStepCounter(kBothOn);
  eating_ = true;
  named("spoonSauce")->runAction(act::scaleTo(1, 0));
  named("plateSauce")->runAction(act::sequence(
      {act::scaleTo(1, 1), sparkle(), act::call([this] { ToolEntry(); }), callTouchStatus(true)}));
  showTick(nachos::row(8));
}

void Nachos_Level4::returnTool(const Tool& tool, bool byFinger) {
  if (byFinger) TouchStatus(false);
  // Still full; let go by a finger, the hint turns touch on again.
  named("spoon")->runAction(act::sequence({
      act::moveTo(0.5, at(tool.home)),
      act::call([this] { ChangeOrder(); }),
      act::call([this, byFinger] {
        if (byFinger) {
          HandIndication();
        } else {
          showHint();
        }
      }),
  }));
}

// ---- eating -------------------------------------------------------------------------------------

void Nachos_Level4::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
  if (!touches.empty() && !isNotesBoardShowing()) {
    const Vec2 point = touches.front()->getLocation();
    if (eating_ && carts::worldBox(named("eatingPlate")).containsPoint(point)) {
      ++bites_;
      FC_LOG("Count=%d", bites_);
      audio().playEffect("eat_sound_effect.mp3");
      ParticleSystem* crumbs = ParticleSystem::create("biting.plist");
      crumbs->setPosition(convertToNodeSpace(point));
      addChild(crumbs, kBiteZ);
    }
    dish_.bite(convertToNodeSpace(point));  // on every touch; seen once the dish is drawn
    if (bites_ > kBitesBeforeNext) offerNext(1, false);
  }
  CookingScene::onTouchesBegan(touches, event);  // the spoon
}

void Nachos_Level4::GeneratingRenderTexture() {
  named("emptyPan")->setVisible(true);
  dish_.draw();
}

void Nachos_Level4::NotesAction() {
  GeneratingRenderTexture();
  offerNext(0.5, true);
}

void Nachos_Level4::offerNext(double wait, bool sparkle) {
  MenuItemImage* next = nextButton();
  next->setEnabled(true);
  Action* offer = act::sequence({
      act::delay(wait),
      act::show(),
      sparkle ? act::call([this, next] { DelayParticle(carts::kEffectSparkle, next, carts::centreOf(next)); })
              : nullptr,
      callTouchStatus(true),
  });
  offer->setTag(kOfferTag);
  next->runAction(offer);
}

void Nachos_Level4::DelayParticle(int effect, Node* node, Vec2 place) {
  CookingScene::DelayParticle(effect, node, place);
  if (effect == carts::kEffectSparkle) onFeedBackSound();
}

void Nachos_Level4::onNextLevel(Ref* sender) {
  if (isNotesBoardShowing()) return;
  // An offer still waiting would show Next again and turn touch on while the scene leaves.
  while (nextButton()->getActionByTag(kOfferTag)) nextButton()->stopActionByTag(kOfferTag);
  CookingScene::onNextLevel(sender);
}
