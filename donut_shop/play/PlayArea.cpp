// The play area: its creation, the touch switch, the back key and the sound and juicer cues.

#include "donut_shop/play/PlayArea.h"

#include "app/Globals.h"
#include "app/Pictures.h"
#include "app/SettingsKeys.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/ShopButtons.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "donut_shop/progression/ShopState.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Sprite.h"
#include "platform/input/EventDispatcher.h"
#include "platform/store/SettingsStore.h"
#include "popups/MyAds.h"

using namespace platform;

PlayArea::PlayArea() : visibleSize(SceneRunner::instance().getVisibleSize()) { firstGroup.fill(-1); }

PlayArea::~PlayArea() {
  // The fry loop goes with the kitchen, playing or paused.
  if (isFrySoundOn) audio().stopEffect(EffectId(soundply));
}

bool PlayArea::init() {
  // 1.
  if (!Layer::init()) return false;

  // 2. The all-at-once touch listener.
  touchListener = MultiTouchListener::create();
  touchListener->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
  touchListener->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
  touchListener->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
  EventDispatcher::instance().addEventListenerWithSceneGraphPriority(touchListener, this);

  // 3. No banner of any kind during play.
  AdManage = true;
  if (MyAds* banner = MyAds::create()) addChild(banner, MyAds::kZOrder, MyAds::kTag);

  // 4. The scale factors.
  sx = visibleSize.width / 1024;
  sy = visibleSize.height / 768;
  minScale = sx <= sy ? sx : sy;

  // 5. The backdrop.
  bg = Sprite::create("bg.png");
  bg->setPosition(512 * sx, 384 * sy);
  bg->setScale(sx, sy);
  addChild(bg);

  // 6. A new stage: nothing earned, nothing decided.
  TotalLocalCoin = 0;
  isLevelDone = false;
  isLevelFail = false;
  isAddMoreCustomerOrTime = false;
  isCondition1Fail = false;
  isCondition2Fail = false;

  // 7. The start notes, over the kitchen built next; they set isLevelStart when they close.
  openShopPopup(this, kStartNotesPopup);

  // 8. to 10.
  addSprites();
  TouchStatus(true);
  schedule([this](float) { checkSchedule(); }, "checkSchedule");

  // 11. The back key.
  auto* keys = KeyListener::create();
  keys->onKeyReleased = [this](KeyCode key, Event* e) { onKeyReleased(key, e); };
  EventDispatcher::instance().addEventListenerWithSceneGraphPriority(keys, this);
  return true;
}

void PlayArea::TouchStatus(bool enabled) {
  if (touchListener) touchListener->setEnabled(enabled);
}

// ---- the back key ----------------------------------------------------------------------------

void PlayArea::onKeyReleased(KeyCode, Event*) {
  if (donut_shop::isShopPopupUp(this)) return;
  // The kitchen tutorials take no pause: the first one anywhere until it is done, the cream
  // tutorial in shop level 6.
  if (!settings().getBool(SettingKeys::isHintDone)) return;
  if (LevelNumber == 6 && !settings().getBool(SettingKeys::isCreamHintDone)) return;
  audio().playEffect(donut_shop::kShopButtonSound);
  openPausePopup();
}

void PlayArea::openPausePopup() {
  SceneRunner::instance().pause();
  audio().pauseEffect(EffectId(soundply));
  openShopPopup(this, kPausePopup);
}

// ---- cues ----------------------------------------------------------------------------------

void PlayArea::DelaySound(int n) {
  static constexpr const char* kCueSounds[] = {nullptr, "coin_in.mp3", "score_coin_star.mp3", "glass.mp3"};
  if (n >= 1 && n <= 3) audio().playEffect(kCueSounds[n]);
}

void PlayArea::DelayTask(int n) {
  if (n == 2 && mixer) mixer->setPicture(numberedName("mixer%d_2.png", JuiceGlassNo));
}

