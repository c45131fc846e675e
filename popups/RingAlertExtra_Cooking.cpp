// The cooking scenes' popups: the recipe note (code 31), the eat-or-serve button (code 32)
// and the video offer of a locked item (code 61).

#include "app/AdmobHelper.h"
#include "app/Globals.h"
#include "app/Pictures.h"
#include "app/SoundSwitch.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Sprite.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"

using namespace platform;

namespace {

// Runs the recipe note from two parallel action sequences, one on the card and one on the story
// girl, whose callbacks start the voice, start her animation and finally remove the popup. The
// eat-or-serve button bobs until it is tapped, then leaves its answer in a global and removes the
// popup when its farewell animation ends. The video offer requests a rewarded video and stays
// open; its close picture removes it. Language-specific file names are built from
// SelectedLanguage.
struct RecipeNoteFiles {
  const char* picture;  // %d language, %d note
  const char* voice;
};

// By FoodIndex: 1 pizza, 2 burger, 3 fries, 4 nachos, 5 hot dog, 6 corn dog, any other the
// funnel cake. Only the pizza picture says "Notes".
RecipeNoteFiles recipeNoteFiles(int foodIndex) {
  switch (foodIndex) {
    case 1: return {"Pizza_Notes_%d_%d.png", "Pizza_vocal_%d_%d.mp3"};
    case 2: return {"Burger_Note_%d_%d.png", "Burger_vocal_%d_%d.mp3"};
    case 3: return {"FrenchFries_Note_%d_%d.png", "FrenchFries_vocal_%d_%d.mp3"};
    case 4: return {"Nachos_Note_%d_%d.png", "Nachos_vocal_%d_%d.mp3"};
    case 5: return {"HotDog_Note_%d_%d.png", "HotDog_vocal_%d_%d.mp3"};
    case 6: return {"CornDog_Note_%d_%d.png", "CornDog_vocal_%d_%d.mp3"};
    default: return {"FunnelCake_Note_%d_%d.png", "FunnelCake_vocal_%d_%d.mp3"};
  }
}

constexpr const char* kStoryGirlSpeaks = "story_girl_speak_animation3";

}  // namespace

// Language fills the first %d and the note number the second: food 2, language 3, note 4 gives
// "Burger_Note_3_4.png".
std::string RingAlertExtra::recipeNotePicture(int foodIndex, int language, int note) {
  return numberedName(recipeNoteFiles(foodIndex).picture, language, note);
}

std::string RingAlertExtra::recipeNoteVoice(int foodIndex, int language, int note) {
  return numberedName(recipeNoteFiles(foodIndex).voice, language, note);
}

// ---- recipe note ----------------------------------------------------------------------------

void RingAlertExtra::buildRecipeNote() {
  // Each parking place serves as both start and end, so card and girl slide back to where they
  // came from: the card to the left, the girl to the right edge of the 1024-wide design.
  const Vec2 frameAway(-300 * scale_.sx, 350 * scale_.sy);
  const Vec2 girlAway(1024 * scale_.sx, -477 * scale_.sy);

  frame_ = Sprite::create("note_alert.png");
  frame_->setPosition(frameAway);
  frame_->setScale(scale_.min);
  addChild(frame_);

  storyGirl_ = SkeletonAnimation::createWithJsonFile("story_girl.json", "story_girl.atlas", 1);
  storyGirl_->setPosition(girlAway);
  storyGirl_->setScale(scale_.min * 0.61f);
  addChild(storyGirl_);

  // A child of the card, so it slides and scales with it; its position is in the card's own
  // unscaled points.
  addPicture(frame_, recipeNotePicture(FoodIndex, SelectedLanguage, LevelNumber),
             Vec2(frame_->getContentSize().width / 2, 201));

  // Both sequences last 6.25 s; the girl's ends the popup.
  storyGirl_->runAction(act::sequence({act::moveTo(0.5, scale_.point(387, -477)),
                                       act::call([this] { DelaySound(4); }), act::delay(5.0),
                                       act::moveTo(0.75, girlAway),
                                       act::call([this] { closeRingAlertDelay(1); })}));
  // 0.5 + 5/6 + 25/6 + 0.75 = 6.25 s, matching the girl's 0.5 + 5.0 + 0.75. The voice starts at
  // about 1.33 s. A changed delay here needs the same change in her sequence, because her last
  // step removes the layer and the card with it.
  frame_->runAction(act::sequence({act::moveTo(0.5, scale_.point(300, 370)), act::delay(5.0 / 6.0),
                                   act::call([this] { DelaySound(2); }), act::delay(25.0 / 6.0),
                                   act::moveTo(0.75, frameAway)}));
}

void RingAlertExtra::DelaySound(int n) {
  switch (n) {
    case 2:
      // The name is worked out when the cue fires, so the three globals must still hold the values
      // the picture was built from.
      audio().playEffect(recipeNoteVoice(FoodIndex, SelectedLanguage, LevelNumber));
      break;
    case 4:
      FC_LOG("%s", cRandom() % 2 == 1 ? "222" : "111");
      // Played once, not looped, as soon as she has slid in.
      if (storyGirl_) storyGirl_->setAnimation(0, kStoryGirlSpeaks, false);
      break;
    default: break;
  }
}

// ---- eat or serve ---------------------------------------------------------------------------

void RingAlertExtra::buildEatOrServe() {
  serveButton_ = Sprite::create(numberedName("BT_eat_serve_it_%d_1.png", SelectedLanguage));
  serveButton_->setScale(scale_.min);
  // Starts above the view, whose design height is 768 (384 is the middle); the first move of the
  // loop drops it in.
  serveButton_->setPosition(scale_.point(512, 900));
  addChild(serveButton_);
  const float x = 512 * scale_.sx;
  // After the drop a round takes 2 s, swinging between 295 and 325. It ends at 310, midway, so the
  // next round continues without a jump.
  serveButton_->runAction(act::repeatForever(act::sequence({
      act::moveTo(0.5, Vec2(x, 295 * scale_.sy)), act::moveTo(0.5, Vec2(x, 310 * scale_.sy)),
      act::moveTo(0.5, Vec2(x, 325 * scale_.sy)), act::moveTo(0.5, Vec2(x, 310 * scale_.sy))})));
}

void RingAlertExtra::tapEatOrServe(Vec2 inLayer) {
  if (!hits(serveButton_, inLayer)) return;
  audio().playEffect(kButtonSound);
  TouchStatus(false);
  // The answer is readable from the moment of the tap, not only once the animation is over.
  index_Eat_Serve = 2;
  // The endless bobbing would otherwise go on moving the button against the farewell move below.
  serveButton_->stopAllActions();

  Size size = serveButton_->getContentSize();
  Sprite* ring = Sprite::create("tap_to_eat1.png");
  ring->setPosition(size.width / 2, size.height / 2);
  // Behind the button and centred on it; as its child, the ring follows the move and the scaling.
  serveButton_->addChild(ring, -1);
  ring->runAction(act::repeatForever(act::rotateBy(5.0, 360)));

  // The spawn lasts as long as its longer part, so the popup goes 0.75 + 1.5 = 2.25 s after the
  // tap. The height is kept wherever the bobbing stopped.
  serveButton_->runAction(act::sequence({
      act::delay(0.75),
      act::spawn({act::moveTo(0.3, Vec2(512 * scale_.sx, serveButton_->getPositionY())),
                  act::scaleTo(1.5, scale_.min * 1.2f)}),
      act::call([this] { closeRingAlertDelay(1); })}));
  // Already 0 when closeRingAlertDelay(1) runs, so its language test cannot match.
  AlertIndexEx = 0;
}

// ---- video offer ----------------------------------------------------------------------------

void RingAlertExtra::buildVideoOffer() {
  frame_ = Sprite::create("Alert_Exit.png");
  frame_->setPosition(scale_.point(512, 384));
  frame_->setScale(scale_.min);
  addChild(frame_);
  Size frameSize = frame_->getContentSize();
  addPicture(frame_, numberedName("Alert_watch_video%d.png", SelectedLanguage),
             Vec2(frameSize.width / 2, frameSize.height / 2));
  // Both buttons are children of the frame, which is why tapVideoOffer expects a point in the
  // frame's space.
  watchButton_ = addPicture(frame_, numberedName("video_button_%d.png", SelectedLanguage), Vec2(220, 90));
  closeButton_ = addPicture(frame_, "web_close.png", Vec2(400, 300));
}

void RingAlertExtra::tapVideoOffer(Vec2 inFrame) {
  if (hits(watchButton_, inFrame)) {
    audio().playEffect(kButtonSound);
    // Nothing is closed here and touch stays on, so another tap asks for a video again.
    AdmobHelper::loadAdcolony_Reward();
  } else if (hits(closeButton_, inFrame)) {
    audio().playEffect(kButtonSound);
    // Removed at once, without a timer; onTouchesBegan holds a reference until this handler
    // returns.
    removeFromParent();
    RingIndex = kRingClosed;
  }
}
