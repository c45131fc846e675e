// The eat-and-serve finale: the table scene, the dish canvas and its bites, the customers'
// walk-in, serving animation and cheer, the end of a meal, the eat/serve button's next turn
// and Next to the final popup.

#include "carts/frame/ServeFinale.h"

#include "app/Globals.h"
#include "app/Pictures.h"
#include "app/SoundSwitch.h"
#include "carts/frame/NodeBoxes.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/log/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"

using namespace platform;

namespace carts {

namespace {

constexpr int kCustomerZ = 1;
constexpr int kTableZ = 2;
constexpr int kRoofZ = 10;
constexpr int kButtonZ = 14;
constexpr int kBiteParticlesZ = 14;
constexpr int kPopupZ = 55;

constexpr float kCustomerScale = 0.9f;  // times the min scale
constexpr double kWalkSeconds = 1.5;
constexpr double kServingSeconds = 2;   // the ready flag is clear while the serving animation plays
constexpr double kEatingSeconds = 5;
constexpr double kCanvasDelay = 0.2;
constexpr unsigned kBobRepeats = 4294967295u;  // endless in practice

// Design places: the customer comes in from the left, stands at the table and leaves to the
// right; the eat/serve button waits above the top edge and bobs round its rest. All but the
// first are centred about the finale's centre.
constexpr Pos kCustomerOffStage = design(-300, 125);
constexpr Vec2 kCustomerAtTable(397, 125);
constexpr Vec2 kCustomerGone(1024, 125);
constexpr Vec2 kButtonAway(512, 950);
constexpr Vec2 kButtonRest(512, 260);
constexpr Vec2 kButtonLow(512, 245);
constexpr Vec2 kButtonHigh(512, 275);

constexpr const char* kButtonPicture = "BT_eat_serve_again_%d_%d.png";  // SelectedLanguage, 1
constexpr const char* kHaloPicture = "tap_to_eat1.png";
constexpr const char* kRoofPicture = "roof.png";
constexpr const char* kBiteParticles = "biting.plist";
constexpr const char* kBiteSound = "eat_sound_effect.mp3";
constexpr const char* kCheerSound = "cheer.mp3";

}  // namespace

// ---- the customers --------------------------------------------------------------------------

const CustomerCharacter& customerOf(int indexCharachter) {
  // indexCharachter counts from 1 and the array from 0, so 3 reads entry 2. The range is tested
  // before the subtraction, and a value such as 0 or 5 falls back to entry 0 instead of reading
  // outside the array.
  const bool known = indexCharachter >= 1 && indexCharachter <= int(kCustomers.size());
  return kCustomers[known ? std::size_t(indexCharachter - 1) : 0];
}

int nextCustomer(int indexCharachter) {
  const int next = indexCharachter + 1;
  return next > int(kCustomers.size()) ? 1 : next;
}

// ---- parameters ---------------------------------------------------------------------------

SceneParameters finaleScene(FinaleSceneOptions options) {
  SceneParameters p;
  p.form = SceneForm::Finale;
  p.backdrop = "bg_eat_serve.png";
  p.dust = false;
  p.ad = AdCall::HideAd;
  p.writesAdManage = options.writesAdManage;
  p.houseBanner = options.houseBanner;
  p.interstitial = Interstitial::None;
  p.leave = nullptr;
  p.startPopup = kPopupEatOrServe;
  p.notes = {};
  p.notesButton = false;
  p.next = {955, 75};
  p.debugShowsNext = options.debugShowsNext;
  // One above the eat/serve button and the crumbs (14), still well below the final popup (55).
  p.menuZ = 15;
  p.soundChecking = options.soundChecking;
  p.backKey = false;
  p.pickSound = nullptr;
  return p;
}

// ---- creation -------------------------------------------------------------------------------

ServeFinale::ServeFinale(const SceneParameters& scene, const FinaleParameters& finale)
    : CookingScene(scene), finale_(finale) {}

ServeFinale::~ServeFinale() = default;

void ServeFinale::addSprites() {
  // Added at scale 1, then stretched by sx and sy separately, so its width and height follow the
  // screen's shape. The roof below is treated the same way, while the button keeps its proportions
  // through minScale().
  table_ = addPicture(this, finale_.table, design(512, 165), 1, kTableZ, kFinaleTable);
  table_->setScale(sx(), sy());

  button_ = addPicture(this, numberedName(kButtonPicture, SelectedLanguage, 1).c_str(), kNoPlace, minScale(),
                       kButtonZ, "eatServeButton");
  button_->setPosition(centred(kButtonAway));
  // Stays hidden until endMeal() shows it. onTouchesBegan() tests the visibility, so a hidden
  // button does not take a tap.
  button_->setVisible(false);
  if (finale_.halo) {
    halo_ = Sprite::create(kHaloPicture);
    halo_->setPosition(centreOf(button_));
    // As a child at z -1 the halo is drawn behind the button and moves, scales and hides with it,
    // so the button's actions need no counterpart for it.
    button_->addChild(halo_, -1);
    halo_->runAction(act::repeatForever(act::rotateBy(5, 360)));
  }

  // Comes before dish_.build(), whose parameters refer to the cart's nodes by name.
  addDish();

  if (finale_.canvas) dish_.build(*this, scale_, finale_.dish);

  roof_ = addPicture(this, kRoofPicture, design(512, 735.5f), 1, kRoofZ, "roof");
  roof_->setScale(sx(), sy());
}

void ServeFinale::start() {
  CookingScene::start();  // the eat-or-serve popup
  if (dish_.isBuilt()) {
    runAction(act::sequence({act::delay(kCanvasDelay), act::call([this] { GeneratingRenderTexture(); })}));
  }
}

Texture* ServeFinale::dishPicture(const std::string& fileName) {
  return dishPicture(fileName, DishReading::Anew, dishPictureSize());
}

Texture* ServeFinale::dishPicture(const std::string& fileName, DishReading reading, Size standIn) {
  // A scene before that left no readable dish: the table stays empty, the meal goes on.
  return reading == DishReading::Cached ? cachedDishPicture(fileName, standIn) : readDishPicture(fileName, standIn);
}

// Example with a min scale of 1, sx 1.25 and centre 512: the stand point's x of 397 lands at 397 +
// 0.25 * 512 = 525. Only x is shifted this way; y is simply scaled.
Vec2 ServeFinale::centred(Vec2 place) const { return at(carts::centred(finale_.centre, place.x, place.y)); }

// ---- the dish canvas ------------------------------------------------------------------------

void ServeFinale::GeneratingRenderTexture() { dish_.draw(); }

void ServeFinale::drawTextureRendering() { dish_.stamp(); }

bool ServeFinale::inBiteArea(Vec2 point) const {
  for (Node* node : namedNodes(*this, finale_.biteArea)) {
    if (worldBox(node).containsPoint(point)) return true;
  }
  return false;
}

// ---- the customers --------------------------------------------------------------------------

bool ServeFinale::isEatMode() const { return finale_.choice == MealChoice::ByAnswer && index_Eat_Serve == 1; }

// Only creates and adds a skeleton. The caller takes the old customer off the layer and stores the
// result in customer_, otherwise two characters would stand in the scene.
SkeletonAnimation* ServeFinale::addCustomer(const char* stem, Vec2 place) {
  const std::string name(stem);
  SkeletonAnimation* skeleton = SkeletonAnimation::createWithJsonFile(name + ".json", name + ".atlas", 1);
  skeleton->setPosition(place);
  skeleton->setScale(kCustomerScale * minScale(), kCustomerScale * minScale());
  addChild(skeleton, kCustomerZ);
  return skeleton;
}

// customer_ must already be set and placed off stage, because the move starts from wherever the
// node stands.
void ServeFinale::walkIn(Action* then) {
  customer_->runAction(act::sequence({act::moveTo(kWalkSeconds, centred(kCustomerAtTable)), then}));
}

// The step calls the virtual method when its turn in the sequence comes, so a cart's override is
// reached and the state of that moment is used.
Action* ServeFinale::callCharachterAnimation(int n) {
  return act::call([this, n] { charachterAnimation(n); });
}

void ServeFinale::levelOpening() {
  // Touch stays off for the whole walk; the last step of the walk-in turns it on again, after
  // customerArrived().
  TouchStatus(false);
  if (finale_.buttonPictureOnArrival) button_->setPicture(numberedName(kButtonPicture, SelectedLanguage, 1));
  const CustomerCharacter& who = customerOf(indexCharachter);
  const bool eat = isEatMode();
  customer_ = addCustomer(eat ? who.eatingSkeleton : who.servingSkeleton, at(kCustomerOffStage));
  // Only the eating skeleton has something to play during the walk. The 5 s of eating start here,
  // so with a walk of 1.5 s ready_ comes back about 3.5 s after the arrival.
  if (eat) charachterAnimation(1);
  walkIn(act::sequence({act::call([this] { customerArrived(); }), callTouchStatus(true)}));
}

void ServeFinale::charachterAnimation(int n) {
  const CustomerCharacter& who = customerOf(indexCharachter);
  switch (n) {
    case 1:  // eating, looped (a finale that always serves has no eating)
      // Returning before ready_ is cleared matters: code 99, which sets it again, is queued only
      // further down.
      if (finale_.choice == MealChoice::AlwaysServe || !customer_) return;
      customer_->setAnimation(0, who.eating, true);
      ready_ = false;
      // The timer runs on the scene and not on the customer, because the cheer or the next
      // customer may replace the skeleton in the meantime. The animation itself goes on looping
      // after code 99.
      runAction(act::sequence({act::delay(kEatingSeconds), callCharachterAnimation(99)}));
      break;
    case 2:  // serving, once
      if (!customer_) return;
      customer_->setAnimation(0, who.serving, false);
      ready_ = false;
      runAction(act::sequence({act::delay(kServingSeconds), callCharachterAnimation(99)}));
      break;
    case 3: {  // the next customer walks in; the dish is whole again when it arrives
      // The old skeleton goes before indexCharachter moves on and customer_ is overwritten, since
      // customer_ is the only handle kept to it.
      if (customer_) customer_->removeFromParent();
      indexCharachter = nextCustomer(indexCharachter);
      customer_ = addCustomer(customerOf(indexCharachter).servingSkeleton, at(kCustomerOffStage));
      // The refill waits for the arrival, so the bitten dish stays in view during the walk, and
      // touch returns only once the dish is whole.
      walkIn(act::sequence({act::call([this] { GeneratingRenderTexture(); }), callTouchStatus(true)}));
      break;
    }
    case 99:
      ready_ = true;
      break;
    default:
      break;
  }
}

// ---- popups, the cheer and Next ---------------------------------------------------------------

void ServeFinale::Next_Wait(int code) {
  switch (code) {
    case 2:  // the eat-or-serve popup
      CookingScene::Next_Wait(2);
      break;
    case 3:  // the final popup
      TouchStatus(false);
      AlertIndexEx = kPopupLastScreen;
      if (RingAlertExtra* popup = RingAlertExtra::create()) addChild(popup, kPopupZ);
      break;
    case 4: {  // the cheer: the customer's eating skeleton takes its place and cheers
      audio().playEffect(kCheerSound);
      // The position is read before the old skeleton is removed, so the cheer happens where the
      // customer stands. Without a customer the table place is used.
      const Vec2 place = customer_ ? customer_->getPosition() : centred(kCustomerAtTable);
      if (customer_) customer_->removeFromParent();
      // The cheer exists only in the eating skeleton, hence the swap even after serving. That
      // skeleton stays in customer_, so a following eat turn can loop its eating animation on it
      // directly.
      customer_ = addCustomer(customerOf(indexCharachter).eatingSkeleton, place);
      customer_->setAnimation(0, customerOf(indexCharachter).happy, false);
      break;
    }
    default:  // 1: a finale leaves only through the final popup
      break;
  }
}

void ServeFinale::onNextLevel(Ref*) {
  // Silences running effects first; in the other order the button's own sound would be cut off.
  audio().stopAllEffects();
  audio().playEffect(kButtonSound);
  TouchStatus(false);
  // The rotation moves on at the tap itself, before the popup opens, so whatever the player picks
  // there finds the next customer already set.
  indexCharachter = nextCustomer(indexCharachter);
  MenuItemImage* next = nextButton();
  next->stopAllActions();
  // The popup opens after the two scalings, 0.4 s after the tap, and the button fades out while it
  // is opening.
  next->runAction(act::sequence({act::scaleTo(0.2, 0.9f * minScale()), act::scaleTo(0.2, minScale()),
                                 callNextWait(3), act::fadeTo(0.5, 0)}));
}

// ---- touch ----------------------------------------------------------------------------------

void ServeFinale::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
  if (touches.empty()) return;
  CookingScene::onTouchesBegan(touches, event);  // keeps the touch point
  const Vec2 point = touchPoint();
  FC_LOG("Began: X= %f  and  Y=%f", double(point.x), double(point.y));
  MenuItemImage* next = nextButton();
  // A visible Next means the meal is over, so the dish takes no more bites. While Next is hidden,
  // a point inside both the bite area and the button counts as a bite.
  if (inBiteArea(point) && !next->isVisible()) {
    bite(point);
  } else if (button_->isVisible() && worldBox(button_).containsPoint(point)) {
    serveAgain();
  }
  // endMeal() enables Next at once although it appears later, so this test lets the meal end only
  // once per turn. serveAgain() disables Next again.
  if (bites_ >= finale_.bitesToFinish && !next->isEnabled()) endMeal();
}

void ServeFinale::bite(Vec2 point) {
  audio().playEffect(kBiteSound);
  ++bites_;
  FC_LOG("Count=%d", bites_);
  // The touch point is in world coordinates, while the canvas and the crumbs are placed in the
  // scene's own space.
  dish_.bite(convertToNodeSpace(point));
  ParticleSystem* crumbs = ParticleSystem::create(kBiteParticles);
  crumbs->setPosition(convertToNodeSpace(point));
  addChild(crumbs, kBiteParticlesZ);
  // Quick taps still count as bites, but the serving animation is not restarted until its 2 s are
  // over. In eat mode the customer is already looping the eating animation.
  if (ready_ && !isEatMode()) charachterAnimation(2);
}

void ServeFinale::serveAgain() {
  audio().playEffect(kButtonSound);
  TouchStatus(false);
  // Read again for each turn, since the answer in index_Eat_Serve may differ from the last one;
  // kept in a local so that all the branches below agree.
  const bool eat = isEatMode();
  if (eat) charachterAnimation(1);
  const float m = minScale();
  // The three scalings take 0.75 s and squash the button in width, then in height, before it rises
  // for 1 s and hides.
  std::vector<Action*> leave = {
      act::scaleTo(0.25, 0.9f * m, m), act::scaleTo(0.25, m, 0.9f * m), act::scaleTo(0.25, m),
      act::moveTo(1, centred(kButtonAway)),  act::hide(),
  };
  // An eat turn ends with the button: the dish is redrawn and touch returns after 1.75 s. A serve
  // turn leaves both to the next customer's walk-in.
  if (eat) {
    leave.push_back(act::call([this] { GeneratingRenderTexture(); }));
    leave.push_back(callTouchStatus(true));
  }
  // Ends the near-endless bobbing from endMeal(), which would otherwise pull against the move
  // away.
  button_->stopAllActions();
  button_->runAction(act::sequence(leave));
  if (!eat && customer_) {
    // The delay of 0.75 s equals the button's scalings, so the customer and the button leave
    // together. The new customer arrives after 0.75 + 1 + 1.5 = 3.25 s.
    customer_->runAction(act::sequence({act::delay(0.75), act::moveTo(1, centred(kCustomerGone)),
                                        act::place(at(kCustomerOffStage)), callCharachterAnimation(3)}));
  }
  MenuItemImage* next = nextButton();
  // Disabling Next arms the end-of-meal test again, hiding it lets the dish take bites, and the
  // count restarts at 0. All three are needed for another turn.
  next->setEnabled(false);
  next->setVisible(false);
  bites_ = 0;
}

void ServeFinale::endMeal() {
  TouchStatus(false);
  const Vec2 rest = centred(kButtonRest);
  // The cheer starts after 0.25 s, the button shows at 4.25 s and comes to rest at 5.25 s, when
  // touch returns. The touch step stands before the bobbing because that repeat does not end in
  // practice. One bob takes 2 s and closes at the rest point, so the rounds join without a jump.
  button_->runAction(act::sequence({
      act::delay(0.25),
      callNextWait(4),
      act::delay(4),
      act::show(),
      act::moveTo(1, rest),
      callTouchStatus(true),
      act::repeat(act::sequence({act::moveTo(0.5, centred(kButtonLow)), act::moveTo(0.5, rest),
                                 act::moveTo(0.5, centred(kButtonHigh)), act::moveTo(0.5, rest)}),
                  kBobRepeats),
  }));
  MenuItemImage* next = nextButton();
  next->setEnabled(true);
  // Next appears at 4.25 s, the same moment as the eat/serve button.
  next->runAction(act::sequence({act::delay(4.25), act::show()}));
}

}  // namespace carts
