#include "tests/popups/PopupTestSupport.h"

#include "app/AdmobHelper.h"
#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "platform/core/SceneRunner.h"
#include "platform/input/EventDispatcher.h"
#include "popups/PopupCodes.h"
#include "tests/support/SceneTestSupport.h"

using namespace platform;

namespace popup_test {

int HomeStandIn::built = 0;

bool OpenerStandIn::init() {
  if (!Layer::init()) return false;
  touch_ = MultiTouchListener::create();
  touch_->onTouchesBegan = [](const std::vector<Touch*>&, Event*) {};
  EventDispatcher::instance().addListener(touch_, this);
  schedule([this](float) { checkSchedule(); }, "checkSchedule");
  return true;
}

RingAlertExtra* OpenerStandIn::open(int code) {
  TouchStatus(false);
  return openRingAlertExtra(this, code);
}

void OpenerStandIn::checkSchedule() {
  if (RingIndex == kRingClosed) {
    RingIndex = 0;
    TouchStatus(true);
    ++closeSignals;
  }
}

bool HomeStandIn::init() {
  if (!OpenerStandIn::init()) return false;
  name_ = "HomeStandIn";
  ++built;
  languageWhenBuilt = SelectedLanguage;
  // Needs the listener made by OpenerStandIn::init(), so the base init has to run first.
  TouchStatus(false);
  scheduleOnce([this](float) {
    introFinished = true;
    TouchStatus(true);
  }, float(kIntroSeconds), "intro");
  auto* keys = KeyListener::create();
  keys->onKeyReleased = [this](KeyCode, Event*) {
    if (!introFinished || !isTouchOn()) return;
    AdmobHelper::isAvailAd();
    open(kPopupExit);
  };
  EventDispatcher::instance().addListener(keys, this);
  return true;
}

// During the intro RingIndex is left as it is, so an early close signal is kept and taken back by
// the first check after the intro.
void HomeStandIn::checkSchedule() {
  if (introFinished) OpenerStandIn::checkSchedule();
}

Sprite* findPicture(Node* root, const std::string& picture) {
  if (!root) return nullptr;
  for (Node* child : root->getChildren()) {
    // A child that is no sprite, or shows another picture, is still searched below.
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (sprite && sprite->getPictureName() == picture) return sprite;
    if (Sprite* below = findPicture(child, picture)) return below;
  }
  return nullptr;
}

Scene* namedScene(const std::string& className) {
  OpenerStandIn* layer = OpenerStandIn::create();
  layer->setClassName(className);
  return Scene::createWithLayer(layer);
}

void PopupFixture::startRun(Size visibleSize, bool homeScreen) {
  harness_.reset();
  resetGlobals();
  HomeStandIn::built = 0;
  clearSceneRegistry();
  registerScene("Splash", &HomeStandIn::createScene);
  // Each lambda copies a pointer to a string literal, which outlives the loop.
  for (const char* name : {"LevelSelect", "Pizza_Level5", "FunnelCake_Level5"}) {
    registerScene(name, [name] { return namedScene(name); });
  }

  HeadlessOptions options;
  options.visibleSize = visibleSize;
  screen_.visible = visibleSize;
  harness_ = std::make_unique<Harness>(options);
  if (homeScreen) {
    ASSERT_TRUE(harness_->start(&HomeStandIn::createScene));
  } else {
    ASSERT_TRUE(harness_->start(&OpenerStandIn::createScene));
  }
  applyHostConfiguration();
  // Reading a record also empties it, so tests don't see the calls and sounds of the start itself.
  harness_->hostCalls();
  harness_->sounds();
}

void PopupFixture::TearDown() {
  harness_.reset();
  clearSceneRegistry();
  resetGlobals();
}

OpenerStandIn* PopupFixture::opener() const { return test_support::runningScreen<OpenerStandIn>(); }

RingAlertExtra* PopupFixture::popup() const { return test_support::firstChildOf<RingAlertExtra>(opener()); }

std::vector<std::string> PopupFixture::matching(const std::vector<std::string>& lines, const std::string& part) {
  return test_support::matching(lines, part);
}

}  // namespace popup_test
