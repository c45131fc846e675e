// The donut shop's level map.

#include "donut_shop/progression/DonutSelection.h"

#include <algorithm>
#include <iterator>

#include "app/Globals.h"
#include "app/Pictures.h"
#include "app/SettingsKeys.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/ShopButtons.h"
#include "donut_shop/progression/ShopClock.h"
#include "donut_shop/progression/ShopLabels.h"
#include "donut_shop/progression/ShopListeners.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "donut_shop/progression/ShopState.h"
#include "donut_shop/progression/ShopTasks.h"
#include "donut_shop/progression/ShopVideos.h"
#include "donut_shop/progression/WonStage.h"
#include "platform/audio/AudioBackend.h"
#include "platform/clock/WallClock.h"
#include "platform/core/Action.h"
#include "platform/draw/Label.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/input/Touch.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"

using namespace platform;
using donut_shop::readCounter;

namespace {

// ---- the backdrop: four strips of 1200-wide panels, back to front ------------------------

struct BackdropLayer {
  std::vector<const char*> panels;
  float step;  // per move event, times sx
};

const BackdropLayer kBackdrop[DonutSelection::kBackdropLayers] = {
    {{"selection_bg1_1.png", "selection_bg1_2.png", "selection_bg1_3.png"}, 2},
    {{"selection_bg2_1.png", "selection_bg2_2.png", "selection_bg2_3.png", "selection_bg2_1.png"}, 5},
    {{"selection_bg3_1.png", "selection_bg3_2.png", "selection_bg3_3.png", "selection_bg3_4.png",
      "selection_bg3_5.png", "selection_bg3_6.png"},
     10},
    {{"selection_bg4_1.png", "selection_bg4_2.png", "selection_bg4_3.png", "selection_bg4_1.png",
      "selection_bg4_2.png", "selection_bg4_3.png", "selection_bg4_1.png", "selection_bg4_2.png",
      "selection_bg4_3.png", "selection_bg4_1.png"},
     20},
};
constexpr int kNodeLayer = 3;  // index of layer 4
constexpr float kPanelWidth = 1200, kStripX = 600, kStripY = 384;
// Steps from the start to the left bound: the node layer's step divides the way exactly.
constexpr int kMaxScrollSteps =
    int((DonutSelection::kNodeLayerRightBound - DonutSelection::kNodeLayerLeftBound) / 20);

// ---- the nodes ---------------------------------------------------------------------------

constexpr float kFirstNodeX = 200, kNodeSpacing = 230;
constexpr int kNodeZ = 15;
constexpr int kNodeY[DonutSelection::kNodeCount] = {
    133, 107, 120, 113, 128, 112, 125, 135, 107, 125, 115, 113, 115, 105, 140, 150, 125,
    112, 120, 112, 127, 107, 135, 128, 103, 130, 107, 120, 110, 115, 145, 145, 112, 112,
    118, 120, 118, 118, 135, 115, 110, 130, 100, 122, 103, 130, 150, 132, 110, 120,
};
constexpr const char* kLockedNode = "selection_button11.png";
constexpr int kFinishedNodePicture = 3, kFinishedReplayableNodePicture = 5;

// ---- the top bar -------------------------------------------------------------------------

constexpr float kFontSize = 30;
constexpr Vec2 kLivesBoxAt{260, 734}, kCoinBoxAt{525, 734}, kDiamondBoxAt{785, 734};
constexpr Vec2 kBackAt{958, 712}, kAchievementsAt{79, 672}, kVideoAt{80, 523}, kSpinAt{87, 356};
// Inside the boxes, in their own coordinates.
constexpr Vec2 kLivesLabelAt{119, 33}, kLivesOutOfAt{144, 33}, kCoinLabelAt{133, 33}, kDiamondLabelAt{119, 33};
constexpr Vec2 kHitAreaAt{200, 33};

// ---- the won stage -----------------------------------------------------------------------

constexpr Vec2 kParticleStart{512, 20};
constexpr int kParticleZ = 50;

Vec2 centreOf(const Node* node) {
  const Size size = node->getContentSize();
  return Vec2(size.width / 2, size.height / 2);
}

Label* whiteLabel(Node* box, const std::string& text, Vec2 at) {
  Label* label = donut_shop::shopLabel(text, kFontSize, donut_shop::kShopWhite);
  label->setPosition(at);
  box->addChild(label);
  return label;
}

}  // namespace

DonutSelection::DonutSelection() = default;

DonutSelection::~DonutSelection() = default;

Vec2 DonutSelection::nodePosition(int i) {
  if (i < 1 || i > kNodeCount) return {};
  return Vec2(kFirstNodeX + kNodeSpacing * float(i - 1), float(kNodeY[i - 1]));
}

std::string DonutSelection::openNodePicture(int level, int storedValue) {
  int picture = storedValue;
  if (storedValue > 3)
    picture = donut_shop::isReplayableLevel(level) ? kFinishedReplayableNodePicture : kFinishedNodePicture;
  return numberedName("selection_button%d.png", picture);
}

int DonutSelection::stageDiamonds(int stage) const { return stage >= 1 && stage <= 3 ? stageDiamonds_[stage] : 0; }

Sprite* DonutSelection::backdropLayer(int k) const { return k >= 1 && k <= kBackdropLayers ? layers_[k - 1] : nullptr; }
Sprite* DonutSelection::node(int i) const { return i >= 1 && i <= kNodeCount ? nodes_[i] : nullptr; }
Sprite* DonutSelection::nodeNumber(int i) const { return i >= 1 && i <= kNodeCount ? numbers_[i] : nullptr; }

bool DonutSelection::init() {
  if (!Layer::init()) return false;

  // 1. The touch listener.
  listener_ = donut_shop::listenToTouches(this);

  // 2. The screen flags; the stage diamonds; inside the shop.
  isUpgrageScreen = false;
  isLevelFail = false;
  isCoinDoubleAd = false;
  isOneTime = false;
  stageDiamonds_[1] = 2;
  stageDiamonds_[2] = 4;
  stageDiamonds_[3] = 6;
  isDonutFood = true;

  // 3. The life clock's stamp, unless it has one.
  if (!donut_shop::stampInstant(donut_shop::kLifeStamp, wallClock().localNow())) StoreTime();

  // 4. No banner on the map.
  donut_shop::addBannerLayer(this);

  // 5. The scale factors came with the layer (scale_). 6. The backdrop.
  addBackdrop();

  // 7. The top bar, the buttons and the nodes; the every-frame check and the back key.
  addTopBar();
  addNodes();
  showStoredProgress();
  if (settings().getBool(SettingKeys::isAllLevelShow) && !donut_shop::isShopPopupUp(this))
    openPopup(kAllLevelsDonePopup);

  schedule([this](float) { checkSchedule(); }, "checkSchedule");
  donut_shop::listenToTheBackKey(this);
  return true;
}

// ---- building ------------------------------------------------------------------------------

void DonutSelection::addBackdrop() {
  for (int k = 0; k < kBackdropLayers; ++k) {
    const std::vector<const char*>& panels = kBackdrop[k].panels;
    Sprite* strip = Sprite::create(panels.front());
    strip->setPosition(scale_.point(kStripX, kStripY));
    strip->setScale(scale_.sx, scale_.sy);
    addChild(strip);
    for (std::size_t p = 1; p < panels.size(); ++p) addPicture(strip, panels[p], Vec2(kPanelWidth * p + kStripX, kStripY));
    layers_[k] = strip;
  }
}

void DonutSelection::addTopBar() {
  auto add = [this](const char* picture, Vec2 at) {
    Sprite* sprite = addPicture(this, picture, scale_.point(at.x, at.y));
    sprite->setScale(scale_.min);
    return sprite;
  };
  livesBox_ = add("heart_box.png", kLivesBoxAt);
  livesLabel_ = whiteLabel(livesBox_, donut_shop::counterText(donut_shop::lives(), TotalLife), kLivesLabelAt);
  livesOutOf_ = whiteLabel(livesBox_, "5", kLivesOutOfAt);
  livesHitArea_ = addPicture(livesBox_, "detectSpr_img.png", kHitAreaAt);
  livesHitArea_->setVisible(false);

  coinBox_ = add("coin_box.png", kCoinBoxAt);
  coinLabel_ = whiteLabel(coinBox_, donut_shop::counterText(donut_shop::coins(), TotalCoin), kCoinLabelAt);

  diamondBox_ = add("diamond_box.png", kDiamondBoxAt);
  diamondLabel_ = whiteLabel(diamondBox_, donut_shop::counterText(donut_shop::diamonds(), TotalDiamond), kDiamondLabelAt);
  diamondHitArea_ = addPicture(diamondBox_, "detectSpr_img.png", kHitAreaAt);
  diamondHitArea_->setVisible(false);

  backButton_ = add("Donuts_BT_Level_Back.png", kBackAt);
  achievementsButton_ = add("achievement_button.png", kAchievementsAt);
  videoButton_ = add("video_ad_button.png", kVideoAt);
  spinButton_ = add("spin_button.png", kSpinAt);
  spinButton_->setVisible(spinIsDue());
}

// The day's spin has not been taken: never spun, or last spun before today. A store kept
// before the spin's full date was, has only its day of the month: another day is due.
bool DonutSelection::spinIsDue() const {
  if (!settings().getBool(SettingKeys::IsSpinFirstTime)) return true;
  const LocalTime today = wallClock().localNow();
  if (const int lastSpin = settings().getInt(SettingKeys::StoreFullDate); lastSpin > 0)
    return donut_shop::fullDate(today) > lastSpin;
  return today.day != settings().getInt(SettingKeys::StoreDate);
}

void DonutSelection::addNodes() {
  Sprite* panel = layers_[kNodeLayer];
  for (int i = 1; i <= kNodeCount; ++i) {
    Sprite* node = Sprite::create(kLockedNode);
    node->setPosition(nodePosition(i));
    panel->addChild(node, kNodeZ);
    nodes_[i] = node;
    Sprite* number = addPicture(node, numberedName("selection_button_no%d.png", i), centreOf(node));
    number->setVisible(false);
    numbers_[i] = number;
  }
}

void DonutSelection::showStoredProgress() {
  for (int i = 1; i <= kNodeCount; ++i)
    if (donut_shop::isReplayableLevel(i) && readCounter(donut_shop::levelValue(i)) >= 4)
      numbers_[i]->setPicture(numberedName("selection_button5_%d.png", i));

  // "WhichLevel" reaches 41 once the campaign is over; there are no nodes beyond the fiftieth.
  const int open = std::min(readCounter(donut_shop::openLevel()), kNodeCount);
  for (int i = 1; i <= open; ++i) {
    nodes_[i]->setPicture(openNodePicture(i, readCounter(donut_shop::levelValue(i))));
    numbers_[i]->setPosition(centreOf(nodes_[i]));
    numbers_[i]->setVisible(true);
  }
}

// ---- popups --------------------------------------------------------------------------------

void DonutSelection::openPopup(int code) { openShopPopup(this, code); }

// ---- touches -------------------------------------------------------------------------------

void DonutSelection::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
  if (touches.empty()) return;
  RefPtr<DonutSelection> keep(this);
  const Vec2 world = touches.front()->getLocation();
  touchPoint_ = convertToNodeSpace(world);
  const Vec2 inNodeLayer = layers_[kNodeLayer]->convertToNodeSpace(world);
  if (donut_shop::isShopPopupUp(this)) return;
  lastScrollPoint_ = touchPoint_;
  // What the top bar took (a popup opened, the way back) no node takes too.
  if (!tapTopBar(world)) tapNodes(inNodeLayer);
}

bool DonutSelection::tapTopBar(Vec2 world) {
  const Vec2 inLayer = convertToNodeSpace(world);
  auto opens = [this](int code) {
    audio().playEffect(donut_shop::kShopButtonSound);
    openPopup(code);
    return true;
  };
  // 1.-5. The boxes' hit areas (in the boxes' own space) and the buttons.
  if (donut_shop::reaches(livesHitArea_, livesBox_->convertToNodeSpace(world)))
    return opens(TotalLife > 4 ? kLivesFullPopup : kNoLivesPopup);
  if (donut_shop::reaches(diamondHitArea_, diamondBox_->convertToNodeSpace(world))) return opens(kDiamondVideoPopup);
  if (donut_shop::reaches(achievementsButton_, inLayer)) return opens(kAchievementsPopup);
  if (donut_shop::reaches(videoButton_, inLayer)) return opens(kDiamondVideoPopup);
  if (spinButton_->isVisible() && donut_shop::reaches(spinButton_, inLayer)) {
    spinButton_->setVisible(false);
    return opens(kDailySpinPopup);
  }
  // 6. Back, once: the pulse that runs on it keeps a second tap out.
  if (donut_shop::reaches(backButton_, inLayer)) {
    TouchStatus(false);
    donut_shop::pressButton(backButton_, [this] { BackToLevelSelect(); });
    return true;
  }
  return false;
}

void DonutSelection::tapNodes(Vec2 inNodeLayer) {
  for (int i = 1; i <= kNodeCount; ++i) {
    // An open level: its number shows.
    if (!numbers_[i]->isVisible() || !nodes_[i]->getBoundingBox().containsPoint(inNodeLayer)) continue;
    audio().playEffect(donut_shop::kShopButtonSound);
    if (TotalLife <= 0) {
      openPopup(kNoLivesPopup);
      return;
    }
    LevelNumber = i;
    const int stored = readCounter(donut_shop::levelValue(i));
    if (stored <= 3) {
      SubLevelNumber = stored;
    } else if (donut_shop::isReplayableLevel(i)) {
      SubLevelNumber = cRandom() % 3 + 1;  // a replay, at any of the three stages
    } else {
      openPopup(kNoMoreJobPopup);
      return;
    }
    openPopup(kStageStartPopup);
    return;
  }
}

void DonutSelection::onTouchesMoved(const std::vector<Touch*>& touches, Event*) {
  if (touches.empty()) return;
  touchPoint_ = convertToNodeSpace(touches.front()->getLocation());
  if (donut_shop::isShopPopupUp(this)) return;
  if (touchPoint_.x < lastScrollPoint_.x && scrollSteps_ < kMaxScrollSteps) {
    scrollBy(-1);
    lastScrollPoint_ = touchPoint_;
  } else if (touchPoint_.x > lastScrollPoint_.x && scrollSteps_ > 0) {
    scrollBy(1);
    lastScrollPoint_ = touchPoint_;
  }
}

// The layers stand at their start less whole steps, so that no rounding builds up over a
// long drag and the bounds are met exactly.
void DonutSelection::scrollBy(int direction) {
  scrollSteps_ -= direction;
  for (int k = 0; k < kBackdropLayers; ++k)
    layers_[k]->setPositionX(scale_.sx * (kStripX - kBackdrop[k].step * float(scrollSteps_)));
}

void DonutSelection::onTouchesEnded(const std::vector<Touch*>& touches, Event*) {
  if (touches.empty()) return;
  touchPoint_ = convertToNodeSpace(touches.front()->getLocation());
  FC_LOG("Move: X= %f  and  Y=%f", touchPoint_.x, touchPoint_.y);
}

void DonutSelection::onKeyReleased(KeyCode, Event*) {
  if (donut_shop::isShopPopupUp(this) || getChildByTag(kDonutShopExitTag)) return;
  audio().playEffect(donut_shop::kShopButtonSound);
  TouchStatus(false);
  if (!openRingAlertExtra(this, kPopupExit)) TouchStatus(true);
}

void DonutSelection::TouchStatus(bool on) { listener_->setEnabled(on); }

bool DonutSelection::isTouchOn() const { return listener_->isEnabled(); }

// ---- every frame ---------------------------------------------------------------------------

void DonutSelection::checkSchedule() {
  // 1. The exit popup closed.
  if (RingIndex == kRingClosed) {
    RingIndex = 0;
    TouchStatus(true);
  }
  // 2. A failed stage's retry found no life left.
  if (donut_shop::takeMail(isOpenLifeAlert)) {
    CalculateTime();  // the lives due come first: the popup's countdown then counts the next one
    openPopup(kNoLivesPopup);
    return;
  }
  // 3. A prize in coins; the label follows a second later.
  if (CoinAddNo > 0) {
    donut_shop::addToCounter(donut_shop::coins(), CoinAddNo);
    coinLabel_->runAction(act::sequence({act::delay(kBankedCoinLabelDelay), act::call([this] { UpdateCoinLabel(); })}));
    CoinAddNo = 0;
  }
  // 4. A prize in diamonds, unless a life's video is still pending; the label follows after
  // the prize's own delay.
  if (DiamonAddNo > 0 && !isVideoForLife) {
    donut_shop::addToCounter(donut_shop::diamonds(), DiamonAddNo);
    diamondLabel_->runAction(act::sequence({act::delay(Delay_Value), act::call([this] { UpdateDiamondLabel(); })}));
    DiamonAddNo = 0;
  }
  // 5. A diamond video asked from popup 6 has played: popup 7 takes its place, and the
  // video pause starts (from the first such reward on).
  if (donut_shop::isVideoDue(donut_shop::VideoPurpose::Diamonds, this)) {
    donut_shop::CounterBatch batch;
    donut_shop::grantVideo(batch);
    if (!settings().getBool(SettingKeys::DisplayAdTime))
      batch.write({std::string(SettingKeys::DisplayAdTime.name), SettingValue::boolean(true)});
    else
      batch.write({std::string(SettingKeys::ShowVideoForDiamond.name), SettingValue::boolean(false)});
    batch.commit();
    removeChildByTag(donut_shop::kShopPopupTag);
    openPopup(kVideoRewardPopup);
  }
  // 6. A life: from a video asked from popup 4, or handed over by its countdown (which, due in
  // the same frame as a video, pays its one life).
  if (!isAutoLifeAdd && donut_shop::isVideoDue(donut_shop::VideoPurpose::Life, this)) {
    donut_shop::CounterBatch batch;
    donut_shop::grantVideo(batch);
    LifeAddAction(batch);
  } else if (isVideoForLife && isAutoLifeAdd && donut_shop::isShopPopupUp(this)) {
    isVideoForLife = false;
    isAutoLifeAdd = false;
    LifeAddAction();
  }
  // 7. The life clock, unless the no-lives popup's countdown has taken over.
  if (AlertNo != kNoLivesPopup) CalculateTime();
  // 8. A task's goal reached: its notice, once no popup is up, the lowest task first.
  if (openTaskDoneNotice()) return;
  // 9. The notice's button: the achievements popup, in place of any popup up.
  if (donut_shop::takeMail(isTaskDoneAlert)) {
    if (donut_shop::isShopPopupUp(this)) removeChildByTag(donut_shop::kShopPopupTag);
    openPopup(kAchievementsPopup);
  }
  // 10. A won stage, banked once no popup is up: the one the play area recorded (found after
  // a relaunch too, without isLevelDone), or the one the globals hold.
  if (!wonStageBanking_ && !donut_shop::isShopPopupUp(this) &&
      (isLevelDone || donut_shop::wonStageRecord().exists())) {
    isLevelDone = false;
    runWonStageSequence();
    return;
  }
  // 11. The no-more-job popup sends the player to the highest open level.
  if (donut_shop::takeMailUnlessPopupUp(isFindNewJob, this)) {
    LevelNumber = readCounter(donut_shop::openLevel());
    SubLevelNumber = readCounter(donut_shop::levelValue(LevelNumber));
    openPopup(kStageStartPopup);
  }
}

// The notice of the first task, 1 to 16, whose goal is marked reached and whose notice was
// shown neither for this goal ("Alert_Open%d") nor for the task in this run (isAlertOpen).
bool DonutSelection::openTaskDoneNotice() {
  if (donut_shop::isShopPopupUp(this)) return false;  // tried again on a later frame
  for (int k = 1; k <= donut_shop::kTaskCount; ++k) {
    if (isAlertOpen[k] || !settings().getBool(SettingKeys::isTaskDone(k)) ||
        settings().getBool(SettingKeys::Alert_Open(k)))
      continue;
    isAlertOpen[k] = true;
    settings().setBool(SettingKeys::Alert_Open(k), true);
    openPopup(kTaskDonePopup);
    return true;
  }
  return false;
}

// ---- the won stage -------------------------------------------------------------------------

void DonutSelection::runWonStageSequence() {
  // The record names the stage: LevelNumber may hold a cart's code by now (the map reached
  // through the cart selection screen).
  const donut_shop::WonStage record = donut_shop::wonStageRecord();
  won_ = record.exists() ? record : donut_shop::WonStage{LevelNumber, SubLevelNumber, TotalLocalCoin};
  LevelNumber = won_.level;
  SubLevelNumber = won_.stage;
  wonStageBanking_ = true;  // once: the record stays until the banking clears it
  TouchStatus(false);
  coinParticle_ = addRewardParticle(scale_.point(kCoinBoxAt.x, kCoinBoxAt.y));
  diamondParticle_ = addRewardParticle(scale_.point(kDiamondBoxAt.x, kDiamondBoxAt.y));
  diamondParticle_->setTexture(TextureCache::instance().get("diamond_particle.png"));
  runAction(act::sequence({act::delay(kBankDelay), act::call([this] {
                             BankLevelReward();
                             DelaySound(1);
                           })}));
  runAction(act::sequence({act::delay(kAdvanceDelay), act::call([this] { AdvanceLevel(); })}));
}

ParticleSystem* DonutSelection::addRewardParticle(Vec2 to) {
  ParticleSystem* particle = ParticleSystem::create("CoinMoveParticle.plist");
  particle->setPosition(scale_.point(kParticleStart.x, kParticleStart.y));
  particle->setScaleY(-1);  // flipped vertically: it streams downwards as it rises
  addChild(particle, kParticleZ);
  particle->runAction(act::sequence({act::moveTo(kParticleFlight, to), act::hide()}));
  return particle;
}

void DonutSelection::BankLevelReward() {
  // One transaction: the coins, the diamonds, the level's progress (none once the campaign is
  // over) and the record cleared, so that a stage is banked once, whole.
  donut_shop::CounterBatch batch;
  batch.add(donut_shop::coins(), won_.coins, coinLabel_)
      .add(donut_shop::diamonds(), stageDiamonds(won_.stage), diamondLabel_);
  if (!settings().getBool(SettingKeys::isAllLevelDone)) batch.add(donut_shop::levelValue(won_.level), 1);
  donut_shop::clearWonStage(batch);
  batch.commit();
}

void DonutSelection::AdvanceLevel() {
  if (!settings().getBool(SettingKeys::isAllLevelDone)) {
    // The start popup of the open level's next stage, not necessarily the level just won.
    LevelNumber = readCounter(donut_shop::openLevel());
    SubLevelNumber = readCounter(donut_shop::levelValue(LevelNumber));
    TouchStatus(true);
    openPopup(kStageStartPopup);
    return;
  }
  // The campaign is over: nothing moves on; the popup leaves the map through its buttons.
  if (allLevelsPopupShown_) return;
  settings().setBool(SettingKeys::isAllLevelShow, true);
  allLevelsPopupShown_ = true;
  openPopup(kAllLevelsDonePopup);
}

void DonutSelection::UpdateCoinLabel() { donut_shop::showCounter(coinLabel_, donut_shop::coins()); }

void DonutSelection::UpdateDiamondLabel() { donut_shop::showCounter(diamondLabel_, donut_shop::diamonds()); }

void DonutSelection::BackToLevelSelect() { donut_shop::fadeToShopScene("LevelSelect"); }

void DonutSelection::DelaySound(int n) {
  if (n == 1) audio().playEffect("score_coin_star.mp3");
  if (n == 99) audio().stopAllEffects();
}
