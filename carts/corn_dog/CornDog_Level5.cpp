#include "carts/corn_dog/CornDog_Level5.h"

#include <array>

#include "app/Globals.h"
#include "app/Pictures.h"
#include "app/ScreenManager.h"
#include "app/SoundSwitch.h"
#include "carts/corn_dog/CornDogCart.h"
#include "carts/frame/DishPicture.h"
#include "carts/frame/ScenePage.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/RenderTexture.h"
#include "platform/draw/Sprite.h"
#include "platform/input/Touch.h"
#include "platform/log/Log.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScrollView.h"

using namespace platform;
using corndog::sxPlusMin;

namespace {

// The corn dog and what stands on it are centred about the design x 519.
constexpr Pos dog(float x, float y) { return centred(519, x, y); }

enum Phase { kSauces = 0, kGarnish = 1, kLeaving = 2 };  // Next's tag
constexpr int kUsed = 10;         // a poured bottle's tag
constexpr int kSaucesBaked = 10;  // the scene's tag once the sauces are in the garnish canvas
constexpr int kCanvasZ = 11, kItemZ = 12, kBottleZ = 12, kPickedBottleZ = 13, kPickerZ = 13;

constexpr Pos kBottleHint = sxPlusMin(825, -35, 400);  // over the middle bottle, 160 above it
constexpr float kParkedX = 3000;                        // times sx: the probe out of the way

// The pour paths: point 1 where a bottle snaps on the corn dog, 2 to 8 along it.
constexpr std::array<std::array<Vec2, 8>, 3> kPaths = {{
    {{{605, 715}, {588, 650}, {624, 638}, {591, 536}, {651, 536}, {602, 446}, {652, 432}, {599, 384}}},
    {{{615, 702}, {557, 651}, {604, 641}, {562, 549}, {614, 545}, {581, 454}, {624, 437}, {601, 369}}},
    {{{664, 709}, {610, 661}, {654, 643}, {613, 558}, {662, 550}, {632, 460}, {672, 446}, {650, 382}}},
}};

// The corn dog's body: where a garnish item can land (design units; each box stands 20 lower).
constexpr Vec2 kBody[] = {
    {505.012726f, 667.535583f}, {495.029114f, 652.560242f}, {486.043915f, 633.59137f},  {483.048798f, 611.627441f},
    {481.052063f, 585.670044f}, {479.055359f, 564.704468f}, {484.04718f, 541.742188f},  {486.043915f, 524.770081f},
    {483.048798f, 502.806152f}, {489.038971f, 480.842224f}, {492.034058f, 458.878296f}, {494.030762f, 435.916016f},
    {499.022552f, 413.952087f}, {507.00946f, 393.984863f},  {514.996338f, 375.016022f}, {530.970093f, 373.019287f},
    {542.950439f, 387.99469f},  {546.943848f, 409.958618f}, {548.940552f, 430.924164f}, {551.935669f, 449.893036f},
    {554.930725f, 472.855316f}, {557.925842f, 491.824188f}, {558.924194f, 511.791382f}, {558.924194f, 535.752014f},
    {562.917664f, 556.71759f},  {563.916016f, 581.676636f}, {557.925842f, 602.642151f}, {552.934021f, 622.609375f},
    {543.948792f, 640.579895f}, {526.976624f, 660.547058f}, {515.99469f, 638.58313f},  {506.011078f, 618.615906f},
    {505.012726f, 596.652039f}, {504.014343f, 576.684753f}, {501.019287f, 554.720825f}, {509.006195f, 531.758606f},
    {505.012726f, 505.801208f}, {512.999634f, 485.834015f}, {514.996338f, 468.861877f}, {516.993042f, 450.891388f},
    {520.986511f, 426.930786f}, {525.978333f, 406.963562f}, {534.963562f, 434.917633f}, {535.961914f, 463.870087f},
    {534.963562f, 488.829071f}, {535.961914f, 511.791382f}, {538.95697f, 534.753662f},  {543.948792f, 554.720825f},
    {539.955322f, 580.678223f}, {537.958618f, 608.632324f}, {530.970093f, 623.607788f}, {520.986511f, 597.650391f},
    {520.986511f, 581.676636f}, {523.981567f, 563.706116f}, {526.976624f, 542.74054f},  {521.984863f, 516.783203f},
    {523.981567f, 499.811035f}, {554.930725f, 566.701172f}, {570.90448f, 523.771729f},
};

const carts::SpriteRow kSprites[] = {
    {"sauceTarget", "detectDiff.png", nullptr, design(512, 600), screenScaled(), 20, false},
    {"probe", "detectSpr_img.png", nullptr, design(kParkedX, 3940), minScaled(0.7f), 20, false, {0.5f, 0.5f}, 0, 100},
    {"cornDog", "corndog_screen4_corndog_decore.png", nullptr, dog(519, 480), minScaled()},
    {"bottle1", "corndog_screen5_bottle_1.png", nullptr, design(1200, 240), minScaled(), kBottleZ, false},
    {"bottle2", "corndog_screen5_bottle_2.png", nullptr, design(1200, 240), minScaled(), kBottleZ, false},
    {"bottle3", "corndog_screen5_bottle_3.png", nullptr, design(1200, 240), minScaled(), kBottleZ, false},
};
constexpr const char* kBottles[] = {"bottle1", "bottle2", "bottle3"};

// A bottle: dragged at the finger, its nozzle (the probe) 110·min left of it and 65·min
// below; it snaps to the first point of its path; let go short of the corn dog it goes back
// upright in 0.5 s and the hand sways over the bottles again.
constexpr Tool bottleRow(int k) {
  return {kBottles[k - 1], 0, k, kNoPlace, nullptr, {}, {-110, -65, Unit::Min, Unit::Min}, "sauceTarget",
          {.waiting = kBottleHint, .waitingSways = true},
          {nullptr, design(kPaths[std::size_t(k - 1)][0].x, kPaths[std::size_t(k - 1)][0].y)},
          nullptr,
          {carts::Release::Home, carts::kBackToPlace, false, 0.5, true, carts::kKeepScale, 0, true}};
}
// The later bottle first: under a touch on two bottles it is the one taken.
const Tool kTools[] = {bottleRow(3), bottleRow(2), bottleRow(1)};

// The bottles' entry: each slides in 0.5 s, the third with the hint.
using corndog::slide;
const corndog::Slide kBottlesIn[] = {slide("bottle1", design(700, 240), 0, 0.5), slide("bottle2", design(825, 240), 0.5, 0.5)};
constexpr carts::Entrance kThirdBottle = {.node = "bottle3", .home = design(950, 240), .wait = 1, .hint = kBottleHint,
                                          .seconds = 0.5, .cueAtStart = true, .hintSways = true};

// The garnish picker: the cart's toppings, then eight fruits (tags 101 to 108) behind the
// rewarded videos 67 to 70.
constexpr carts::LockedItem kFruitLocks[] = {{1, 67}, {3, 68}, {5, 69}, {7, 70}};
constexpr carts::PickerPage kPages[] = {
    corndog::kToppingPage,
    {nullptr, "pizza_fruit_thumb%d.png", 8, 100, kFruitLocks, 800, 750, 100, 70},
};
constexpr int kToppings = 1, kFruits = 2;
// The list ends where the panel's list does in the other scenes, but it starts 110 above the
// panel's foot: the panel draws over the menu here, and a list reaching lower would take the
// taps meant for Next beneath it.
const carts::PickerParameters kPicker = {
    .panelAt = design(1200, 384),
    .listAt = {0, 110},
    .listTrim = 127,
    .itemHeight = 100,
    .lockAt = {40, 20},
    .placeFirstPage = true,
    .pages = kPages,
    // It comes in with the tabs in 1 s, its list scrolling to the top from where it stands.
    .entrance = {.seconds = 1, .fromBottom = false},
};
// What lands: a topping as its thumbnail, a fruit as a picture of its own; their scales on
// the way in and as they land (times min).
struct Landing {
  const char* picture;
  float grown, landed;
};
constexpr Landing kLandings[] = {{"corndog_screen4_topping_thumb%d.png", 0.8f, 0.75f}, {"pizza_fruit_bake_item%d.png", 0.6f, 0.55f}};

const carts::SceneEffect kEffects[] = {corndog::sparkle("successSparkle_small.plist"), corndog::kFireworks};
const carts::TouchLog kTouchLogs[] = {{"nodebakedDog", "cornDog", false}};

const carts::SceneParameters kParameters = {
    .backdrop = corndog::kBackdrop,
    .overlay = corndog::kTable,
    .overlayAt = corndog::kTableAt,
    .interstitial = carts::Interstitial::Admob,
    .leave = &ScreenManager::onCornDog_Level6,
    .notes = corndog::notesSheet(corndog::kAllRows),
    .sideMenu = corndog::kSideMenu,
    .next = {920, 81},
    .menuZ = 11,
    .swayDistance = 75,
    .swayLegs = {0.5, 0.5, 0.5, 0.3},
    .hintWaitAfterReturn = 0,
    .completion = {.leadIn = 0.5},
    .sprites = kSprites,
    .tools = kTools,
    .effects = kEffects,
    .touchLogs = kTouchLogs,
};

constexpr const char* kPickSound = "tool_pick_up.mp3";

}  // namespace

CornDog_Level5::CornDog_Level5() : CookingScene(kParameters), picker_(*this, kPicker) { attachPicker(picker_); }

// ---- creation ------------------------------------------------------------------------------

void CornDog_Level5::addSprites() {
  Node* cornDog = named("cornDog");
  addPicture(cornDog, numberedName(corndog::kMirroredStickPicture, CornDog_StickIndex).c_str(), local(89, 65), 1, -1);

  const Size visible = scale_.visibleSize;
  canvas_ = RenderTexture::create(int(visible.width), int(visible.height));
  canvas_->setName("garnishCanvas");
  canvas_->setPosition(visible.width / 2, visible.height / 2);
  canvas_->clear(Color4F{0, 0, 0, 0});
  addChild(canvas_, kCanvasZ);

  // The three sauces over the corn dog, each revealed from its top edge down as it pours.
  for (int k = 1; k <= 3; ++k) {
    ProgressBar* bar = ProgressBar::create(numberedName("corn_dog_sauce%d.png", k));
    bar->setName(numberedName("sauceBar%d", k));
    bar->setType(ProgressBar::Type::Bar);
    bar->setMidpoint(Vec2(0, 1));
    bar->setBarChangeRate(Vec2(0, 1));
    bar->setPercentage(0);
    bar->setScale(minScale());
    bar->setPosition(at(dog(519, 480)));
    addChild(bar);
    bars_.push_back(bar);
  }

  for (const Vec2& point : kBody) {
    Sprite* box = addPicture(this, "detectSpr_img.png", dog(point.x, point.y - 20), minScale(), 11);
    box->setVisible(false);
    body_.push_back(box);
  }

  for (const char* tab : {"BT_toppings_%d.png", "BT_fruit_%d.png"}) {
    Sprite* button = addPicture(this, numberedName(tab, SelectedLanguage).c_str(), design(-200, 350), minScale(), kPickerZ,
                                tab[3] == 't' ? "toppingsTab" : "fruitsTab");
    button->setVisible(false);
  }
  picker_.addPanel(kPickerZ);
  picker_.addList({}, {[this](Ref* sender) { onWrapper(sender); }, [this](Ref* sender) { onFruits(sender); }});
  // The fruits are built at once, hidden, so that the poll covers their locks too; those
  // already unlocked show none from the start.
  picker_.buildPage(kFruits);
  for (const carts::LockedItem& locked : kFruitLocks) {
    picker_.lockOf(locked.item)->setVisible(!carts::VideoItemPicker::isUnlocked(locked.item));
  }
  picker_.showPage(kToppings);
  nextButton()->setTag(kSauces);
}

ProgressBar* CornDog_Level5::sauceBar(int k) const {
  return k >= 1 && k <= int(bars_.size()) ? bars_[std::size_t(k - 1)] : nullptr;
}

// ---- the level opening -----------------------------------------------------------------------

void CornDog_Level5::levelOpening() {
  switch (nextButton()->getTag()) {
    case kSauces:
      TouchStatus(false);
      runAction(act::sequence({act::call([this] { ToolEntry(); })}));
      break;
    case kGarnish: startGarnish(); break;
    default: break;
  }
}

// ---- the sauces -----------------------------------------------------------------------------

void CornDog_Level5::ToolEntry() {
  if (++entries_ != 1) {  // only the first call brings the bottles
    DelaySound(carts::kCueToolEnters);
    return;
  }
  for (const char* bottle : kBottles) named(bottle)->setVisible(true);
  corndog::runSlides(*this, kBottlesIn);
  runEntrance(kThirdBottle);
}

bool CornDog_Level5::canPick(const Tool& tool) const {
  return CookingScene::canPick(tool) && phase_ == 0 && named(tool.node)->getTag() != kUsed;
}

void CornDog_Level5::onToolPicked(const Tool& tool) {
  bottle_ = tool.number;
  FC_LOG("value is %d", bottle_ - 1);
  auto* bottle = named<Sprite>(tool.node);
  home_ = bottle->getPosition();
  bottle->setPicture(numberedName("corndog_screen5_bottle_%d.png", bottle_));
  bottle->runAction(act::rotateTo(0.05, -120));
  audio().playEffect(kPickSound);
  for (const char* name : kBottles) named(name)->setLocalZOrder(kBottleZ);
  bottle->setLocalZOrder(kPickedBottleZ);
}

void CornDog_Level5::useTool(const Tool& tool) {
  ++sauces_;
  Node* bottle = named(tool.node);
  sauceBar(tool.number)->runAction(act::progressFromTo(4, 0, 100));
  std::vector<Action*> pour;
  for (std::size_t j = 1; j < 8; ++j) {
    const Vec2 point = kPaths[std::size_t(tool.number - 1)][j];
    pour.push_back(act::moveTo(0.5, at(design(point.x, point.y))));
  }
  bottle->runAction(act::sequence(pour));
  const bool last = sauces_ == 3;
  bottle->runAction(act::sequence({
      act::delay(4.5),
      act::spawn({act::moveTo(0.5, home_), act::rotateTo(0.5, 0)}),
      last ? nullptr : callSwayHint(kBottleHint),
      callDelayTask(8),
      last ? callDelayTask(4) : callTouchStatus(true),
  }));
}

void CornDog_Level5::onToolReleased(const Tool& tool) {
  Node* probe = named("probe");
  probe->setPosition(kParkedX * sx(), probe->getPositionY());
  named<Sprite>(tool.node)->setPicture(numberedName("corndog_screen5_bottle_%d.png", tool.number));
}

// ---- the phases ------------------------------------------------------------------------------

void CornDog_Level5::Next_Wait(int code) {
  if (code == 3) {  // recipe note 5
    LevelNumber = 5;
    CookingScene::Next_Wait(2);
    return;
  }
  if (code != 1) {
    CookingScene::Next_Wait(code);
    return;
  }
  MenuItemImage* next = nextButton();
  switch (next->getTag()) {
    case kSauces: {
      next->setTag(kGarnish);
      next->setVisible(false);
      next->setEnabled(false);
      switchBanner(carts::AdCall::ShowAd);
      TouchStatus(false);
      for (int k = 3; k >= 1; --k) {  // the third at once, then the second and the first
        named(kBottles[k - 1])->runAction(act::sequence({
            act::delay(0.5 * (3 - k)),
            callDelaySound(carts::kCueToolEnters),
            act::moveTo(0.5, at(design(1300, 240))),
            act::hide(),
            k == 1 ? callNextWait(3) : nullptr,
        }));
      }
      rearmOpening();  // the close of recipe note 5 starts the garnish
      break;
    }
    case kGarnish:
      next->setTag(kLeaving);
      CookingScene::Next_Wait(code);
      break;
    default: break;
  }
}

void CornDog_Level5::startGarnish() {
  phase_ = 1;
  TouchStatus(false);
  Node* toppings = named("toppingsTab");
  Node* fruits = named("fruitsTab");
  toppings->runAction(act::sequence({callDelaySound(carts::kCueToolEnters), act::show(), act::moveTo(1, at(design(68, 400)))}));
  fruits->runAction(act::sequence({act::show(), act::moveTo(1, at(design(68, 280)))}));
  picker_.bringIn();
}

// ---- the garnish ------------------------------------------------------------------------------

void CornDog_Level5::onWrapper(Ref* sender) {
  if (const int k = picker_.tapItem(sender)) item_ = k;
}

void CornDog_Level5::onFruits(Ref* sender) {
  if (const int k = picker_.tapItem(sender)) item_ = k;
}

void CornDog_Level5::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
  CookingScene::onTouchesBegan(touches, event);
  if (touches.empty() || phase_ != 1 || isNotesBoardShowing()) return;
  const Vec2 touch = touchPoint();
  const char* const tabs[] = {"toppingsTab", "fruitsTab"};
  for (int tab = kToppings; tab <= kFruits; ++tab) {
    Node* button = named(tabs[tab - 1]);
    if (!button->getBoundingBox().containsPoint(touch)) continue;
    audio().playEffect(kButtonSound);
    tab_ = tab;
    button->runAction(act::sequence({act::scaleTo(0.15, 1.1f * minScale()), act::scaleTo(0.15, minScale())}));
    picker_.list()->scrollToTop(0.5, false);
    item_ = 2;
  }
  picker_.showPage(tab_);
  place(touch);
}

void CornDog_Level5::place(Vec2 touch) {
  Node* probe = named("probe");
  probe->setPosition(touch);
  for (Node* box : body_) {
    if (!carts::boxesMeet(box, probe)) continue;
    const Landing& landing = kLandings[std::size_t(tab_ - 1)];
    const Placed item{numberedName(landing.picture, item_), landing.landed * minScale(), touch};
    unbaked_.push_back(item);
    Sprite* shown = addPicture(this, item.picture.c_str(), kNoPlace, 0, kItemZ);
    shown->setPosition(touch);
    shown->runAction(act::sequence({
        act::scaleTo(0.1, landing.grown * minScale()),
        act::scaleTo(0.05, item.scale),
        act::hide(),
        callDelayTask(5),
        act::removeSelf(),
    }));
    drop_ = touch;
    probe->setPosition(kParkedX * sx(), touch.y);  // one item a touch
    ++garnishes_;
    if (garnishes_ > 2 && !nextButton()->isEnabled()) DelayTask(1);
    return;
  }
}

void CornDog_Level5::bake(const Placed& item) {
  canvas_->begin();
  if (getTag() != kSaucesBaked) {  // the sauces go in with the first item
    setTag(kSaucesBaked);
    for (ProgressBar* bar : bars_) canvas_->visitNode(bar);
  }
  const RefPtr<Sprite> drawn(Sprite::create(item.picture));
  drawn->setScale(item.scale);
  drawn->setPosition(item.at);
  canvas_->visitNode(drawn.get());
  canvas_->end();
  GenerateImage();
}

void CornDog_Level5::GenerateImage() {
  audio().playEffect(kButtonSound);
  menu()->setVisible(false);
  Node* const drawn[] = {canvas_};
  carts::saveDishPicture(corndog::kDishPicture, drawn);
  menu()->setVisible(true);
}

// ---- the script -----------------------------------------------------------------------------

void CornDog_Level5::DelayTask(int n) {
  switch (n) {
    case 1:  // the garnish's completion, the banner hidden first
      switchBanner(carts::AdCall::HideAd);
      runCompletion();
      break;
    case 4: runShortCompletion(carts::AdCall::HideAd); break;
    case 5:
      if (!unbaked_.empty()) {
        const Placed item = unbaked_.front();
        unbaked_.pop_front();
        bake(item);
      }
      break;
    case 8:
      if (bottle_) named(kBottles[bottle_ - 1])->setTag(kUsed);
      break;
    default: break;
  }
}
