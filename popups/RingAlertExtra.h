#pragma once
// RingAlertExtra: the game's general popup layer. One full-screen layer class that builds
// one of eight popups, chosen by AlertIndexEx when the layer is created (codes in
// popups/PopupCodes.h):
//
//    1 last screen of a cart      Home leaves to the cart selection screen, Rate: store page
//    2 language                   six flags rebuild the home screen in the chosen language
//    3 social links               Facebook, Twitter, YouTube, privacy policy
//   31 recipe note                slides in, reads the note aloud, closes itself at 6.25 s
//   32 eat or serve              one serve button: index_Eat_Serve = 2
//   51 exit                       home screen: quit or stay; a scene: stay, leave, rate
//   61 video offer                watch asks the host for a rewarded video
//  199 loading                    a bar; at its cap, the scene of loadingScreenTag
//
// Every code below 200 first covers the screen with a dimmed backdrop. A popup answers by
// writing globals (RingIndex 20 when it closes, index_Eat_Serve, SelectedLanguage,
// recentChangesLanguage) or by switching the scene through ScreenManager; it never calls
// its opener back.
//
// Taps are bounding-box tests of the first touch in the popup frame's node space (the
// eat-or-serve button: in the layer's own space). The handler acts only while AlertIndexEx
// still holds the code the popup was built for: the exit and eat-or-serve popups write 0
// when answered, which also makes their buttons act once.

#include <string>
#include <vector>

#include "app/DesignScale.h"
#include "platform/core/Scene.h"
#include "platform/input/EventListener.h"

namespace platform {
class Sprite;
class Layer;
class ProgressBar;
class SkeletonAnimation;
class Touch;
class Event;
}  // namespace platform

class RingAlertExtra : public platform::Layer {
 public:
  static RingAlertExtra* create() { return platform::createObject<RingAlertExtra>(); }
  bool init() override;
  std::string className() const override { return "RingAlertExtra"; }

  // Enables or disables the popup's touch listener.
  void TouchStatus(bool on);
  // The numbered close-and-link actions:
  //   1  RingIndex 20 and removal; after a language flag (AlertIndexEx 2 and
  //      recentChangesLanguage 1) the home screen is rebuilt without a transition
  //   2  the scene runner resumes, then the cart selection screen
  //   7  this app's store page through the host
  //   8..11  the Facebook page, the Twitter page, the YouTube channel, the privacy policy
  //   20 RingIndex 20 and removal
  void closeRingAlertDelay(int n);
  // RingIndex 20, AlertIndexEx 0, removal (0.25 s after a tap).
  void someDelayToSet();
  // The exit popup's buttons (nothing for other codes).
  void addMenuItem();
  // The last screen's interstitial request.
  void loadAds();
  // The recipe note's cues: 2 reads the note aloud, 4 makes the story girl speak.
  void DelaySound(int n);
  // One tick of the loading bar (every 0.01 s).
  void updateLines();

  void onTouchesBegan(const std::vector<platform::Touch*>& touches, platform::Event* event);
  void onTouchesMoved(const std::vector<platform::Touch*>& touches, platform::Event* event);
  void onTouchesEnded(const std::vector<platform::Touch*>& touches, platform::Event* event);

  // ---- what the popup is showing (tests and diagnostics) ---------------------------------
  int builtCode() const { return code_; }
  platform::Sprite* backdrop() const { return backdrop_; }
  // The popup frame sprite: the card the buttons sit on (null for the eat-or-serve and
  // loading popups).
  platform::Sprite* frame() const { return frame_; }
  platform::Sprite* serveButton() const { return serveButton_; }
  platform::ProgressBar* loadingBar() const { return loadingBar_; }
  float loadingCap() const { return loadingCap_; }
  int loadingTicks() const { return loadingTicks_; }
  bool isTouchEnabled() const;

  // The file names of the recipe note of a cart (FoodIndex), language and note number.
  static std::string recipeNotePicture(int foodIndex, int language, int note);
  static std::string recipeNoteVoice(int foodIndex, int language, int note);

  RingAlertExtra();
  ~RingAlertExtra() override;

 private:
  // The popups, one builder and one tap handler each.
  void buildLastScreen();
  void buildExit();
  void buildLanguage();
  void buildSocial();
  void buildRecipeNote();
  void buildEatOrServe();
  void buildVideoOffer();
  void buildLoading();
  void tapLastScreen(platform::Vec2 inFrame);
  void tapExit(platform::Vec2 inFrame);
  void tapLanguageOrSocial(platform::Vec2 inFrame);
  void tapEatOrServe(platform::Vec2 inLayer);
  void tapVideoOffer(platform::Vec2 inFrame);
  // The loading bar passed its cap: the scene of loadingScreenTag.
  void finishLoading();

  // The language and social popups open and close alike.
  void runCardOpening();
  void runCardClosing(int closeCode);

  bool frameIdle() const;
  bool hits(platform::Node* button, platform::Vec2 point) const;
  // Runs someDelayToSet once, 0.25 s from now.
  void scheduleSomeDelayToSet();

  const DesignScale scale_ = DesignScale::ofView();
  int code_ = 0;

  platform::MultiTouchListener* listener_ = nullptr;  // held by the dispatcher
  // Children of the layer (or of the frame); the tree owns them.
  platform::Sprite* backdrop_ = nullptr;
  platform::Sprite* frame_ = nullptr;
  platform::Sprite* closeButton_ = nullptr;
  // Exit popup.
  platform::Sprite* yesButton_ = nullptr;
  platform::Sprite* noButton_ = nullptr;
  platform::Sprite* leaveButton_ = nullptr;
  platform::Sprite* rateButton_ = nullptr;
  bool exitOnHomeScreen_ = false;
  // Last screen.
  platform::Sprite* homeButton_ = nullptr;
  bool leaving_ = false;
  // Language flags 1..6 and the social links (Facebook, Twitter, YouTube, privacy).
  std::vector<platform::Sprite*> flags_;
  std::vector<platform::Sprite*> links_;
  // Recipe note.
  platform::SkeletonAnimation* storyGirl_ = nullptr;
  // Eat or serve.
  platform::Sprite* serveButton_ = nullptr;
  // Video offer.
  platform::Sprite* watchButton_ = nullptr;
  // Loading popup.
  platform::Layer* loadingLayer_ = nullptr;
  platform::ProgressBar* loadingBar_ = nullptr;
  float loadingCap_ = 40.0f;
  int loadingTicks_ = 0;
};
