/*
 * Shows the opening picture for a fixed time and then hands over to the home scene. init puts up
 * the picture and starts one timed sequence, whose last step calls goToHomeScreen. The touch
 * handlers run beside it: they share the last touch point and have no influence on the timing.
 */
#include "screens/LoadingScreen.h"

#include <algorithm>
#include <cmath>

#include "app/AdmobHelper.h"
#include "app/SceneRegistry.h"
#include "app/SoundSwitch.h"
#include "platform/core/Action.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Sprite.h"
#include "platform/input/EventDispatcher.h"
#include "platform/input/EventListener.h"
#include "platform/log/Log.h"

using namespace platform;

LoadingScreen::LoadingScreen() = default;

Scene* LoadingScreen::createScene() { return sceneWith<LoadingScreen>(); }

LoadingScreen* LoadingScreen::create() { return createObject<LoadingScreen>(); }

bool LoadingScreen::init() {
  if (!Layer::init()) return false;

  auto* listener = MultiTouchListener::create();
  listener->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
  listener->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
  listener->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
  EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener, this);

  AdmobHelper::hideAd();

  // The 1024x768 picture stretched over the whole visible area, not keeping its aspect.
  if (Sprite* splash = Sprite::create("splash.png")) {
    splash->setPosition(scale_.point(512, 384));
    splash->setScale(scale_.sx, scale_.sy);
    addChild(splash);
  }

  // Started whether or not the picture could be created, so a missing picture does not hold up the
  // change of scene.
  runAction(act::sequence({act::delay(kShowSeconds), act::call([this] { goToHomeScreen(); })}));

  applySoundSwitchToMusicVolume();
  return true;
}

// Bypasses the scene switch: no purge, indexScene and LevelNumber unchanged.
void LoadingScreen::goToHomeScreen() {
  // The scene is found by name, so it must have been registered beforehand; when the lookup gives
  // null, this screen simply stays.
  if (Scene* home = createSceneNamed("Splash")) SceneRunner::instance().replaceScene(home, kFadeSeconds);
}

void LoadingScreen::rememberTouch(const std::vector<Touch*>& touches) {
  // An empty list leaves the last known point as it was.
  if (touches.empty()) return;
  lastTouch_ = convertToWorldSpace(touches.front()->getLocation());
}

void LoadingScreen::onTouchesBegan(const std::vector<Touch*>& touches, Event*) { rememberTouch(touches); }
void LoadingScreen::onTouchesMoved(const std::vector<Touch*>& touches, Event*) { rememberTouch(touches); }
void LoadingScreen::onTouchesEnded(const std::vector<Touch*>& touches, Event*) {
  rememberTouch(touches);
  // Rounded to whole numbers to match %d: 12.6 is logged as 13.
  if (!touches.empty()) FC_LOG("Touch: X= %d  and  Y=%d", int(std::lround(lastTouch_.x)), int(std::lround(lastTouch_.y)));
}
