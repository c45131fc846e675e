#pragma once
// DonutSelection: the donut shop's level map, the hub of the shop. Fifty level nodes on the
// front of a four-layer parallax backdrop that the player drags sideways, under a top bar of
// lives (out of 5), coins and diamonds and four buttons: back, achievements, diamonds for a
// video, the daily spin.
//
// Every popup of the map is an AllAlert opened by code (openShopPopup, z 105, tag 999); while
// one is up the map ignores taps, drags and the back key. Popup answers, banked rewards, the
// task-done notices (once no popup is up, the lowest task first, once per goal and per run)
// and the won-stage sequence take effect in the every-frame check.
//
// Nodes show the stored progress: node i is open up to "WhichLevel" and shows
// "selection_button%d.png" with the stage to play next ("LevelValue%d" 1 to 3), 3 for a
// finished level and 5 for a finished replayable one (7, 14 ... 49, whose number picture is
// then "selection_button5_%d.png"); a locked node shows "selection_button11.png" and no number.
// A tap on an open node with a life left opens the stage start popup of its stage (a replay
// of a finished replayable level at a stage drawn from 1 to 3), a finished other level the
// no-more-job popup, and with no life the no-lives popup.
//
// Drag: one step per move event whatever its length, 2, 5, 10 and 20 times sx for the four
// layers, while the node layer stays between -7700 sx and 600 sx (where it starts).
//
// Back: the back button fades to the cart selection screen (the shop's fade: no purge, no
// global); the back key opens the exit popup (z 101, tag 1001), whose leave returns to the cart
// selection screen and whose close gives the map its touch back.
//
// A won stage (the play area's record of it, donut_shop/progression/WonStage.h, or
// isLevelDone with the stage in the globals): two particles fly from the bottom to the coin
// and diamond boxes; at 1 s the stage's coins and 2, 4 or 6 diamonds (stage 1, 2, 3) are
// banked in one transaction with the level's progress and the record cleared; at 1.2 s the
// start popup of the open level's next stage opens (or, once the campaign is over, the
// all-levels-done popup, once).

#include <string>
#include <vector>

#include "app/DesignScale.h"
#include "donut_shop/progression/ShopState.h"
#include "donut_shop/progression/WonStage.h"
#include "platform/core/Geometry.h"
#include "platform/core/Scene.h"
#include "platform/input/EventListener.h"

namespace platform {
class Label;
class ParticleSystem;
class Sprite;
class Touch;
class Event;
}  // namespace platform

class DonutSelection : public platform::Layer {
 public:
  static constexpr int kNodeCount = 50;
  static constexpr int kBackdropLayers = 4;  // 1 back .. 4 the node layer
  // The node layer's x stays within these (times sx); it starts at the right one.
  static constexpr float kNodeLayerLeftBound = -7700, kNodeLayerRightBound = 600;
  static constexpr double kBankDelay = 1.0, kAdvanceDelay = 1.2, kParticleFlight = 1.0;
  static constexpr double kBankedCoinLabelDelay = 1.0;

  static platform::Scene* createScene() { return platform::sceneWith<DonutSelection>(); }
  static DonutSelection* create() { return platform::createObject<DonutSelection>(); }
  bool init() override;
  std::string className() const override { return "DonutSelection"; }

  // Enables or disables the map's touch listener.
  void TouchStatus(bool on);
  // 1 "score_coin_star.mp3"; 99 stops every effect.
  void DelaySound(int n);
  // The shop's fade to a new cart selection screen.
  void BackToLevelSelect();
  void UpdateCoinLabel();
  void UpdateDiamondLabel();
  // The won stage's coins and diamonds and its level's progress, banked as one transaction
  // that clears the stage's record.
  void BankLevelReward();
  // ---- the life clock (DonutSelection_LifeClock.cpp) ----------------------------------------
  // The life stamp taken now.
  void StoreTime();
  // The lives label shows "TotalLife" read again.
  void AddLife();
  // The life clock: the lives due since the stamp, every frame unless the no-lives popup is up.
  void CalculateTime();
  // The lives due granted, with the stamp moved to now, in one transaction.
  void AddCalulatedLife(int lives);
  // One life, from a video or the no-lives popup's countdown, with a burst on the lives box;
  // nothing at five. Written with what the batch already holds (a video's payment).
  void LifeAddAction(donut_shop::CounterBatch batch = {});

  // The start popup of the open level's next stage; once the campaign is over the
  // all-levels-done popup instead (once per map).
  void AdvanceLevel();
  void checkSchedule();
  void onKeyReleased(platform::KeyCode key, platform::Event* event);

  void onTouchesBegan(const std::vector<platform::Touch*>& touches, platform::Event* event);
  void onTouchesMoved(const std::vector<platform::Touch*>& touches, platform::Event* event);
  void onTouchesEnded(const std::vector<platform::Touch*>& touches, platform::Event* event);

  // ---- the map's data ---------------------------------------------------------------------
  // Node i (1..50) on the node layer's first panel.
  static platform::Vec2 nodePosition(int i);
  // The node's picture for its stored "LevelValue%d" (an open node).
  static std::string openNodePicture(int level, int storedValue);
  // The diamonds a won stage (1..3) pays; 0 for another stage.
  int stageDiamonds(int stage) const;

  // ---- what the map shows (tests and diagnostics) -----------------------------------------
  platform::Sprite* backdropLayer(int k) const;  // 1..4
  platform::Sprite* node(int i) const;            // 1..50
  platform::Sprite* nodeNumber(int i) const;
  platform::Sprite* livesBox() const { return livesBox_; }
  platform::Sprite* coinBox() const { return coinBox_; }
  platform::Sprite* diamondBox() const { return diamondBox_; }
  platform::Sprite* livesHitArea() const { return livesHitArea_; }
  platform::Sprite* diamondHitArea() const { return diamondHitArea_; }
  platform::Sprite* backButton() const { return backButton_; }
  platform::Sprite* achievementsButton() const { return achievementsButton_; }
  platform::Sprite* videoButton() const { return videoButton_; }
  platform::Sprite* spinButton() const { return spinButton_; }
  platform::Label* livesLabel() const { return livesLabel_; }
  platform::Label* livesOutOfLabel() const { return livesOutOf_; }
  platform::Label* coinLabel() const { return coinLabel_; }
  platform::Label* diamondLabel() const { return diamondLabel_; }
  // The won stage's particles, flying to the coin and the diamond box (null before a win).
  platform::ParticleSystem* coinParticle() const { return coinParticle_; }
  platform::ParticleSystem* diamondParticle() const { return diamondParticle_; }
  bool isTouchOn() const;
  // Scroll steps taken to the left of the start (0 .. 415).
  int scrollSteps() const { return scrollSteps_; }
  const DesignScale& scale() const { return scale_; }

  DonutSelection();
  ~DonutSelection() override;

 private:
  void addBackdrop();
  void addTopBar();
  void addNodes();
  void showStoredProgress();
  bool spinIsDue() const;
  // The top bar's taps in their order; true when one opened a popup or left the map.
  bool tapTopBar(platform::Vec2 inLayer);
  void tapNodes(platform::Vec2 inNodeLayer);
  void openPopup(int code);
  // Moves the four layers one step (direction -1 left, +1 right).
  void scrollBy(int direction);
  // The task-done notice of the first task whose goal waits to be noticed; true when it opened.
  bool openTaskDoneNotice();
  void runWonStageSequence();
  platform::ParticleSystem* addRewardParticle(platform::Vec2 to);

  const DesignScale scale_ = DesignScale::ofView();
  int stageDiamonds_[4] = {};  // by stage, entries 1..3

  platform::MultiTouchListener* listener_ = nullptr;  // held by the dispatcher
  // Children of the map (or of a box, of the node layer, of a node); the tree owns them.
  platform::Sprite* layers_[kBackdropLayers] = {};
  platform::Sprite* nodes_[kNodeCount + 1] = {};  // from 1
  platform::Sprite* numbers_[kNodeCount + 1] = {};
  platform::Sprite* livesBox_ = nullptr;
  platform::Sprite* coinBox_ = nullptr;
  platform::Sprite* diamondBox_ = nullptr;
  platform::Sprite* livesHitArea_ = nullptr;
  platform::Sprite* diamondHitArea_ = nullptr;
  platform::Sprite* backButton_ = nullptr;
  platform::Sprite* achievementsButton_ = nullptr;
  platform::Sprite* videoButton_ = nullptr;
  platform::Sprite* spinButton_ = nullptr;
  platform::Label* livesLabel_ = nullptr;
  platform::Label* livesOutOf_ = nullptr;
  platform::Label* coinLabel_ = nullptr;
  platform::Label* diamondLabel_ = nullptr;
  platform::ParticleSystem* coinParticle_ = nullptr;
  platform::ParticleSystem* diamondParticle_ = nullptr;

  platform::Vec2 lastScrollPoint_;
  platform::Vec2 touchPoint_;
  int scrollSteps_ = 0;
  bool allLevelsPopupShown_ = false;
  donut_shop::WonStage won_;  // the stage being banked
  bool wonStageBanking_ = false;  // the all-levels-done popup opened by this map's win
  bool lifeClockLogged_ = false;      // the clock's first reading is logged
};
