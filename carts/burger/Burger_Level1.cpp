#include "carts/burger/Burger_Level1.h"

#include <array>

#include "app/ScreenManager.h"
#include "carts/burger/BurgerNotes.h"
#include "carts/frame/FrameTables.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Sprite.h"
#include "platform/random/Random.h"
#include "platform/skeleton/SkeletonAnimation.h"

using namespace platform;

namespace {

const carts::SceneParameters kParameters = {
    .form = carts::SceneForm::Showcase,
    .backdrop = "burger_screen1_bg.png",
    .ad = carts::AdCall::ShowAd,
    .houseBanner = true,
    .interstitial = carts::Interstitial::None,
    .leave = &ScreenManager::onBurger_Level2,
    .notes = burger::notesSheet(0),
    .next = {956, 595},
};

// The ingredients, in the order they pop in.
constexpr std::array<carts::ShowcaseItem, 9> kItems = {{
    {"burger_screen1_item1.png", {120, 309}},
    {"burger_screen1_item4.png", {220, 625}},
    {"burger_screen1_item2.png", {290, 445}},
    {"burger_screen1_item3.png", {387, 271}},
    {"burger_screen1_item7.png", {534, 425}},
    {"burger_screen1_item5.png", {707, 277}},
    {"burger_screen1_item8.png", {440, 630}},
    {"burger_screen1_item9.png", {724, 597}},
    {"burger_screen1_item6.png", {893, 410}},
}};

constexpr double kPopGap = 0.2;         // between two items starting to pop
constexpr double kPopSeconds = 0.2;
constexpr double kAfterLastPop = 0.3;   // from the last pop's end to the completion
constexpr const char* kGreeting = "story_girl_Hiii_animation";

}  // namespace

Burger_Level1::Burger_Level1() : CookingScene(kParameters) {}

void Burger_Level1::addMenuItem() {
  CookingScene::addMenuItem();

  // The story girl walks in, greets and walks out again: 4.7666667 s in all.
  SkeletonAnimation* girl = addStoryGirl();
  girl->runAction(act::sequence({
      act::show(),
      act::moveTo(1, Vec2(435 * sx(), -477 * sy())),
      act::delay(0.5),
      callDelayTask(3),
      act::delay(2.2666667),
      act::moveTo(1, Vec2(1024 * sx(), -477 * sy())),
      act::hide(),
  }));
  backdrop()->runAction(act::sequence({act::delay(1.7), callDelaySound(carts::kCueHello)}));
}

void Burger_Level1::addSprites() {
  addShowcaseItems(kItems);
  schedule([this](float) { updateLines(); }, 1.5f, kRepeatForever, 0.5f, "updateLines");
}

void Burger_Level1::DelayTask(int n) {
  switch (n) {
    case 1: {  // the pop-in
      const auto& items = showcaseItems();
      double t = 0;
      for (std::size_t i = 0; i < items.size(); ++i) {
        items[i]->runAction(act::sequence({act::delay(t), act::scaleTo(kPopSeconds, minScale())}));
        t += kPopGap;
        if (i % 2 == 1) audio().playEffect("whoo_came.mp3");
        if (i + 1 == items.size()) {
          items[i]->runAction(act::sequence({act::delay(t + kAfterLastPop), callDelayTask(2)}));
        }
      }
      break;
    }
    case 2:  // Next with ribbons, a firework and a praise voice
      runCompletion();
      break;
    case 3:  // the story girl's greeting
      if (storyGirl()) storyGirl()->setAnimation(0, kGreeting, false);
      break;
    default:
      break;
  }
}

void Burger_Level1::updateLines() {
  const std::size_t k = std::size_t(cRandom() & 7) + 1;  // item 0 never pulses
  const auto& items = showcaseItems();
  if (k >= items.size()) return;
  items[k]->runAction(act::sequence({act::scaleTo(0.5, 0.95f * minScale()), act::scaleTo(0.5, 1.05f * minScale())}));
}
