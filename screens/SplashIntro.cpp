// The home screen's intro: 11 s of overlay over a fixed sound track, then 2.5 s in which the
// screen assembles itself. Its last steps set the intro-finished flag and turn touch on.

#include <cstdio>
#include <vector>

#include "app/Globals.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/Menu.h"
#include "screens/Splash.h"

using namespace platform;

namespace {

constexpr const char* kTap = "main panel tap.mp3";
constexpr const char* kCakeTap = "cake_tap.mp3";
constexpr const char* kWhoosh = "item go woosh.mp3";
constexpr const char* kJump = "Char_jump.mp3";

// The action keeps the pointer, not a copy of the text, so a sound passed here must outlive the
// action; the literals above do.
Action* playing(const char* sound) {
  return act::call([sound] { audio().playEffect(sound); });
}

}  // namespace

// The wait and the sound track are two separate actions on the screen itself, not on the overlay,
// so removing the overlay in DelayTask stops neither. The track is over at 9.17 s, which leaves
// 1.83 s without a new sound before DelayTask(1) runs at 11 s.
void Splash::Generatebird() {
  overlay_ = Layer::create();
  addChild(overlay_, kOverlayZ);

  Sprite* background = Sprite::create("loading_bg.png");
  background->setPosition(scale_.point(512, 384));
  background->setScale(scale_.sx, scale_.sy);
  overlay_->addChild(background);

  Sprite* rays = Sprite::create("loading_rays.png");
  rays->setPosition(scale_.point(512, 500));
  rays->setScale(scale_.min);
  overlay_->addChild(rays);
  rays->runAction(act::repeatForever(act::rotateBy(5, 360)));

  SkeletonAnimation* skeleton =
      SkeletonAnimation::createWithJsonFile("food_loading_screen.json", "food_loading_screen.atlas", 1);
  skeleton->setPosition(scale_.point(512, -20));
  skeleton->setScale(scale_.min);
  overlay_->addChild(skeleton);
  skeleton->setAnimation(0, "loading_ani", false);

  runAction(act::sequence({act::delay(kOverlaySeconds), act::call([this] { DelayTask(1); })}));
  addSoundTrack();
}

// Nine taps 0.41 s apart, a cake tap, six whooshes 0.5 s apart and a jump: 0 s to 9.17 s.
void Splash::addSoundTrack() {
  std::vector<Action*> track;
  for (int tap = 1; tap <= 9; ++tap) {
    track.push_back(playing(kTap));
    // The ninth tap hands over to the cake tap, at 8 × 0.41 + 0.4 = 3.68 s. The whooshes then
    // start at 5.1 s and the jump comes at 8.1 s.
    track.push_back(act::delay(tap < 9 ? 0.41 : 0.4));
  }
  track.push_back(playing(kCakeTap));
  track.push_back(act::delay(1.42));
  for (int whoosh = 1; whoosh <= 6; ++whoosh) {
    track.push_back(playing(kWhoosh));
    track.push_back(act::delay(0.5));
  }
  track.push_back(playing(kJump));
  track.push_back(act::delay(1.07));
  runAction(act::sequence(track));
}

// Numbered steps for the sequences built in DelayTask: besides the sounds, step 3 marks the intro
// as finished. A number without a case, 2 included, does nothing.
void Splash::DelaySound(int n) {
  switch (n) {
    case 1: audio().playEffect("whoo_came.mp3"); break;
    case 3: introFinished_ = true; break;
    case 4: {
      // Room for any int: 13 characters, up to 11 for the number, 4 for the extension and the
      // terminator make 29.
      char voice[48];
      std::snprintf(voice, sizeof voice, "splash_vocal_%d.mp3", SelectedLanguage);
      audio().playEffect(voice);
      break;
    }
    default: break;
  }
}

// Starts actions that run side by side, with delays counted from this call. The foods, parts,
// title, Play and buttons must exist by now, as none is checked for null.
void Splash::DelayTask(int n) {
  if (n != 1) return;
  // Each action copies this and k, so it does not depend on this local helper, which is gone when
  // the method returns.
  auto sound = [this](int k) { return act::call([this, k] { DelaySound(k); }); };

  if (overlay_) {
    overlay_->removeFromParent(true);
    overlay_ = nullptr;
  }

  Sprite* food1 = foods_[0];
  food1->runAction(act::sequence({act::show(), sound(1), act::moveTo(0.5, Vec2(131, 26)),
                                  act::repeatForever(act::sequence({act::scaleTo(0.75, 1, 0.9f),
                                                                    act::scaleTo(0.75, 1, 1), act::delay(0.5)}))}));

  Sprite* food2 = foods_[1];
  food2->runAction(act::sequence({act::delay(0.5), act::show(), act::moveTo(0.5, Vec2(137, 26)),
                                  act::repeatForever(act::sequence(
                                      {act::scaleTo(1, 1, 0.9f), act::scaleTo(1, 1, 1), act::delay(0.5)}))}));

  Sprite* food3 = foods_[2];
  // The third food lands at 1 + 0.5 = 1.5 s and hides just as the two parts appear and Play shows.
  food3->runAction(
      act::sequence({act::delay(1), act::show(), sound(1), act::moveTo(0.5, Vec2(137, 0)), act::hide()}));

  parts_[0]->runAction(act::sequence({act::delay(1.5), act::show()}));
  parts_[1]->runAction(act::sequence({act::delay(1.5), act::show()}));
  parts_[1]->runAction(act::sequence(
      {act::delay(1.5), act::repeatForever(act::sequence({act::moveTo(1, Vec2(62, 14)), act::moveTo(1, Vec2(67, 20)),
                                                          act::delay(3)}))}));

  // Pulse and fall can run together because one changes the scale and the other the position. The
  // fall takes 1 + 0.75 + 1 + 1 = 3.75 s, so the title is still settling 1.25 s after the intro
  // counts as finished.
  title_->runAction(act::repeatForever(act::sequence({act::scaleTo(0.5, scale_.min, 0.98f * scale_.min),
                                                      act::scaleTo(0.5, 0.98f * scale_.min, scale_.min),
                                                      act::scaleTo(0.5, scale_.min, scale_.min)})));
  title_->runAction(act::sequence({act::delay(1), act::show(), sound(4),
                                   act::moveTo(0.75, scale_.point(515, 462)),
                                   act::moveTo(1, scale_.point(515, 492)),
                                   act::moveTo(1, scale_.point(515, 477))}));

  // The finished flag is set at 1.5 + 1 = 2.5 s. It has to come before the pulse, which never ends
  // and so lets no later step run.
  play_->runAction(act::sequence(
      {act::delay(1.5), act::show(), sound(1), act::spawn({act::scaleTo(1, 1), act::rotateBy(1, 360)}), sound(3),
       act::repeatForever(act::sequence({act::scaleTo(0.5, 1, 0.9f), act::scaleTo(0.2, 0.9f, 1), act::scaleTo(0.2, 1)}))}));

  soundItem_->runAction(act::sequence({act::delay(2), sound(1), act::scaleTo(0.5, scale_.min)}));
  shareItem_->runAction(act::sequence({act::delay(2), sound(1), act::scaleTo(0.5, scale_.min)}));
  // Touch comes on at 2 + 0.5 = 2.5 s, level with Play's finished flag; changing either sequence's
  // length pulls the two apart.
  moreGames_->runAction(
      act::sequence({act::delay(2), act::scaleTo(0.5, scale_.min), act::call([this] { TouchStatus(true); })}));
  languageItem_->runAction(act::sequence({act::delay(2), act::scaleTo(0.5, scale_.min)}));
  socialItem_->runAction(act::sequence({act::delay(2), act::fadeTo(0.5, 255)}));
}
