// The play area's two kitchen tutorials: the first one (shop level 1 until "isHintDone") walks
// through one whole order, the cream tutorial (shop level 6 until "isCreamHintDone") shows
// how a donut gets cream. While one runs only customer 1 comes, the tray takes a single donut
// and the kitchen is dimmed by blackOverlay with notesBoard naming the next tap; each step is
// taken where its event is handled (the customer's walk, the tray, the fryer, the plates, the
// serving). Here: which tutorial runs, how a tutorial ends, and a tutorial's donut that
// leaves the kitchen unserved.
//
// The keys are read from the store at every test, so a tutorial that has ended is over at
// once for everything that follows: the customers it sends walk with their moods.

#include "app/Globals.h"
#include "app/SettingsKeys.h"
#include "donut_shop/play/PlayArea.h"
#include "platform/core/Action.h"
#include "platform/draw/Label.h"
#include "platform/draw/Sprite.h"
#include "platform/store/SettingsStore.h"

using namespace platform;

bool PlayArea::isFirstTutorialRunning() const {
  return LevelNumber == 1 && !settings().getBool(SettingKeys::isHintDone);
}

bool PlayArea::isCreamTutorialRunning() const {
  return LevelNumber == 6 && !settings().getBool(SettingKeys::isCreamHintDone);
}

// ---- the end ------------------------------------------------------------------------------------

void PlayArea::endTheFirstTutorial() { endATutorial(SettingKeys::isHintDone.name); }

void PlayArea::endTheCreamTutorial() {
  isGlassTapOn = true;
  endATutorial(SettingKeys::isCreamHintDone.name);
}

void PlayArea::endATutorial(std::string_view doneKey) {
  donutBaseLock = 0;
  settings().setBool(doneKey, true);
  blackOverlay->setVisible(false);
  notesBoard->setVisible(false);
  sendTheOtherCustomers();
}

void PlayArea::sendTheOtherCustomers() {
  runAction(act::sequence({act::call([this] { CharcterEntry(2); }), act::delay(Ch_Time),
                           act::call([this] { CharcterEntry(3); }), act::delay(Ch_Time),
                           act::call([this] { CharcterEntry(4); })}));
}

// ---- a tutorial's donut lost ---------------------------------------------------------------------

void PlayArea::onDonutThrownAway() {
  // The tray stays locked from the tutorial's drop to its end tap, and that tap needs the
  // donut: once the donut is gone unserved (thrown away from its plate, or burnt and thrown
  // away) with no other donut left in the kitchen, the tutorial goes back to its tray step.
  // Otherwise the stage could never go on, and with the tutorial's customer waiting for ever
  // and no pause to leave by, only closing the app would end it.
  const bool first = isFirstTutorialRunning();
  if (!first && !isCreamTutorialRunning()) return;
  // isGlassTapOn: the first tutorial's donut has been served, and a glass ends it.
  if (donutBaseLock == 0 || isGlassTapOn) return;
  if (fryerDonutCount > 0 || plateDonutCount > 0) return;
  donutBaseLock = 0;
  if (first) {
    // The first step's look: the dimmed kitchen asks for the tray again.
    blackOverlay->setPicture("black_1.png");
    notesLabel->setString("Tap on donut.");
    notesBoard->setVisible(true);
  } else {
    // The cream tutorial shows its overlay only once a donut is on a plate.
    blackOverlay->setVisible(false);
    notesBoard->setVisible(false);
  }
}
