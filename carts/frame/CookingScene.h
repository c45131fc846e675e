#pragma once
// The cooking scene frame: what every one of the carts' scenes repeats, written once.
//
// A cart scene derives from CookingScene, hands its SceneParameters (carts/frame/
// SceneParameters.h) to the constructor and writes only what is its own (carts/frame/
// ScenePage.h shows a whole scene):
//
//   class Burger_Level3 : public carts::CookingScene {
//     CART_SCENE(Burger_Level3)                  // createScene(), create(), the class name
//    protected:
//     bool probeHits(const carts::Tool&) override;  // the scene's own rule (stirring)
//     void DelayTask(int code) override;        // the script, a switch of numbered cases
//   };
//   Burger_Level3::Burger_Level3() : CookingScene(kParameters) {}
//
// Creation, in this order (the scale factors, scale_, come with the object): the touch
// listener; the ad call, the house banner and the interstitial request (by parameter); the
// backdrop with its dust; seven hidden hint hands; addMenuItem() (the menu, the notes board
// and a showcase's story girl); a showcase's items; the sprite table; addSprites();
// SoundChecking(); start(); checkSchedule() every frame; the back-key listener.
//
// The three forms (SceneParameters::form):
//   Showcase  start() is TouchStatus(false) then DelayTask(1); the frame's DelayTask plays
//             the show (1 the pop-in, 2 the completion, 3 the story girl's greeting); the
//             notes board has no dimmer; Next works even while the board shows.
//   Step      start() is Next_Wait(2), the recipe note; its close signal starts
//             levelOpening() once (by default the `opening` entrance).
// In every form Next's tap ends with Next_Wait(nextCode) (1 unless a scene says 3), which
// opens the `leave` switch.
//   Finale    no Notes button and no board (give no notes sheet); start() opens the
//             start popup (eat or serve) through Next_Wait(2).
//
// Touch: TouchStatus(on) switches the touch listener and the whole menu together (and an
// attached picker, attachPicker). Popups answer through RingIndex: checkSchedule() turns a
// close signal into TouchStatus(true).
//
// The step engine (when the parameters carry a tool table): a touch down picks the tool
// under it whose step equals the step counter; moves drag the tool's drag node and the
// probe; an empty two-stage tool fills where the probe meets its source; the probe meeting
// the tool's target runs the hit at once (touch off, hit sound, jump to the use place,
// useTool(), counter, tick); a touch up before that lets go of the tool by its release rule.
// Whenever touch is switched off while a tool is held (a popup, the notes board, a menu
// button tapped by another finger), the tool is let go the same way (without stopping the
// effects or turning touch back on), so that no later touch drags it without a pick.
//
// DelaySound and DelayParticle play the scene's own rows (cues, effects) first, then the
// shared ones (carts/frame/FrameTables.h); a scene keeps a switch only for cases that do
// more than play.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "app/DesignScale.h"
#include "carts/frame/SceneClass.h"
#include "carts/frame/SceneParameters.h"
#include "platform/core/Scene.h"
#include "platform/input/EventListener.h"

class MyAds;

namespace platform {
class Action;
class Event;
class Menu;
class MenuItem;
class MenuItemImage;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace platform

namespace carts {

class VideoItemPicker;

class CookingScene : public platform::Layer {
 public:
  explicit CookingScene(const SceneParameters& parameters);
  ~CookingScene() override;

  bool init() override;

  // ---- the frame's operations (the game's names) -----------------------------------------
  // Virtual so that a scene with widgets of its own (a picker's list and buttons) switches
  // them with the listener and the menu wherever the frame turns touch on or off.
  virtual void TouchStatus(bool on);
  virtual void checkSchedule();
  virtual void Next_Wait(int code);
  // A showcase's show (1 the pop-in, 2 the completion, 3 the greeting); nothing otherwise.
  virtual void DelayTask(int code);
  virtual void DelaySound(int code);
  virtual void DelayParticle(int effect, platform::Node* node, platform::Vec2 at);
  void ArrowMove(platform::Sprite* hand, platform::Vec2 at, float rotation, int mode);
  void onFeedBackSound();
  void soapSound(int play);
  void changeSoundVarValue();
  void SoundChecking();
  void enableMenu();
  // The showcase: item k takes its final picture; the two idle pulses.
  void changeTexture(int k);
  void updateLines();
  void RandomScale();

  // Menu callbacks.
  void onMenu(platform::Ref* sender);
  void onSound(platform::Ref* sender);
  void onHome(platform::Ref* sender);
  void onMoreGame(platform::Ref* sender);
  virtual void onNextLevel(platform::Ref* sender);
  void onIngrediants(platform::Ref* sender);
  // The back key (any key released).
  void onKeyReleased(platform::KeyCode key, platform::Event* event);

  // The touch listener's handlers.
  virtual void onTouchesBegan(const std::vector<platform::Touch*>& touches, platform::Event* event);
  virtual void onTouchesMoved(const std::vector<platform::Touch*>& touches, platform::Event* event);
  virtual void onTouchesEnded(const std::vector<platform::Touch*>& touches, platform::Event* event);

  // ---- what the scene shows (tests and diagnostics) --------------------------------------
  const SceneParameters& parameters() const { return parameters_; }
  // The scene's scale factors (scale_, made once with the scene).
  float sx() const { return scale_.sx; }
  float sy() const { return scale_.sy; }
  float minScale() const { return scale_.min; }
  float meanScale() const { return scale_.mean; }
  float workAreaOffset() const { return scale_.workOffset; }
  platform::Sprite* backdrop() const { return backdrop_; }
  platform::Menu* menu() const { return menu_; }
  platform::MenuItemImage* menuButton() const { return menuButton_; }
  platform::MenuItemImage* soundButton() const { return soundButton_; }
  platform::MenuItemImage* homeButton() const { return homeButton_; }
  platform::MenuItemImage* moreGamesButton() const { return moreGamesButton_; }
  platform::MenuItemImage* nextButton() const { return nextButton_; }
  platform::MenuItemImage* notesButton() const { return notesButton_; }
  platform::Layer* notesBoard() const { return board_; }
  platform::Sprite* boardSprite() const { return boardSprite_; }
  platform::Sprite* notesSheet() const { return sheet_; }
  platform::Sprite* boardDimmer() const { return dimmer_; }
  platform::Sprite* tick(int row) const;
  platform::Sprite* hintHand(int index) const;
  platform::SkeletonAnimation* storyGirl() const { return storyGirl_; }
  // The scene's house banner layer (tag 500), or null.
  MyAds* houseBanner() const;
  const std::vector<platform::Sprite*>& showcaseItems() const { return items_; }
  bool isTouchOn() const;
  bool isNotesBoardShowing() const;
  bool isSideMenuOpen() const { return sideMenuOpen_; }
  bool hasOpeningStarted() const { return openingLatch_; }
  int pickedTool() const { return pickedTool_; }
  int stepCounter() const { return stepCounter_; }
  platform::Vec2 touchPoint() const { return touchPoint_; }
  bool isSoundCoolingDown() const { return soundCooldown_; }
  // The node of this scene with the name (depth first), or null; named<T> as T (null when
  // it is not one).
  platform::Node* named(const char* name) const;
  template <class T>
  T* named(const char* name) const {
    return dynamic_cast<T*>(named(name));
  }
  // Whether the two-stage tool (its node's name) holds its load.
  bool isFilled(const char* node) const;
  // Where a place of the scene's tables lies, in the scene layer's coordinates (local places:
  // in their parent's).
  platform::Vec2 at(const Pos& place) const;

 protected:
  // ---- what a scene writes ----------------------------------------------------------------
  // The menu and the notes board (a showcase adds its story girl after them).
  virtual void addMenuItem();
  // The scene's content.
  virtual void addSprites() {}
  // The last creation step before the schedule (by form, see above).
  virtual void start();
  // What the first close signal starts: by default the parameters' opening entrance, with
  // the touch listener off until it ends.
  virtual void levelOpening();

  // Step engine hooks, each called with the tool's row.
  // May the tool be picked now? (default: the step counter equals its step)
  virtual bool canPick(const Tool& tool) const;
  // Extras of a pick: previews, a target moved (after the sound, lifted look and hint).
  virtual void onToolPicked(const Tool& tool) {}
  // Do the held tool's drag node and the probe follow the finger on this move (touchPoint())?
  // (default: always) A tool that moves only inside an area answers false outside it: both
  // stay where they are, and the probe's test runs as ever.
  virtual bool followsFinger(const Tool& tool) const { return true; }
  // Does the probe's move run the hit? (default: the probe meets the target, and a
  // two-stage tool is filled) A scene with a rule of its own (stirring) answers here.
  virtual bool probeHits(const Tool& tool);
  // Extras of a two-stage tool's filling (after its sound, load and hint).
  virtual void onToolFilled(const Tool& tool) {}
  // The tool's use animation; the frame has already turned touch off, sounded the hit,
  // hidden the hint hand and made the jump. It ends with the row's DelayTask(hit.next).
  virtual void useTool(const Tool& tool) {}
  // Extras of a release (the frame restores the lifted look, then applies the row's rule).
  virtual void onToolReleased(const Tool& tool) {}
  // A tool of the Release::ByScene rule let go, after onToolReleased: the scene brings it
  // back. `byFinger` is false when touch is being switched off by someone else (a popup, the
  // notes board, a menu button), which then turns touch back on itself.
  virtual void returnTool(const Tool& tool, bool byFinger) {}
  // Where the hint hand points once a released tool is back (default: hints.waiting, or the
  // empty hints' for an empty two-stage tool).
  virtual Pos hintAfterRelease(const Tool& tool) const;

  // ---- helpers for scene scripts ---------------------------------------------------------
  // A sprite of the picture at the place, scaled by `scale`, added to the parent at z, named.
  platform::Sprite* addPicture(platform::Node* parent, const char* picture, const Pos& place, float scale,
                               int z = 0, const char* name = nullptr);
  // Moves the node to the place (layer places are converted into the node's parent).
  void placeNode(platform::Node* node, const Pos& place) const;
  // The place as a position in the node's parent (what placeNode and moves use).
  platform::Vec2 placeFor(const platform::Node* node, const Pos& place) const;
  // An action calling DelayTask(code) / DelaySound(code) / Next_Wait(code) / TouchStatus(on)
  // / pointHint(place).
  platform::Action* callDelayTask(int code);
  platform::Action* callDelaySound(int code);
  platform::Action* callNextWait(int code);
  platform::Action* callTouchStatus(bool on);
  platform::Action* callPointHint(const Pos& place, HintTurn turn = kHintTurnedOver);
  platform::Action* callSwayHint(const Pos& place);
  // A tool's entrance (see Entrance).
  void runEntrance(const Entrance& entrance);
  // A timed picture sequence: an action that shows the pictures on the sprite one after
  // another, one every `interval` seconds (the first one interval after it starts);
  // `onPicture(k)` runs as picture k shows. Compose it with what follows it (act::sequence).
  platform::Action* showPictures(platform::Sprite* sprite, std::span<const char* const> pictures, double interval,
                                 std::function<void(int)> onPicture = {});
  // The sequence run on the sprite itself, then `then` (may be null).
  void runPictures(platform::Sprite* sprite, std::span<const char* const> pictures, double interval,
                   platform::Action* then = nullptr);
  // The step engine's hint hand (parameters().hintHand) at the place, turned over (or as
  // `turn` says) and bobbing: where a scene's script points the player next.
  void pointHint(platform::Vec2 place, HintTurn turn = kHintTurnedOver);
  void pointHint(const Pos& place, HintTurn turn = kHintTurnedOver) { pointHint(at(place), turn); }
  // The same hand at the place, turned over and swaying from side to side (ArrowMove mode 1,
  // by the parameters' sway).
  void swayHint(platform::Vec2 place);
  void swayHint(const Pos& place) { swayHint(at(place)); }
  // The step engine's hint hand stopped and hidden.
  void hideHint();
  // The touch listener alone (a level opening keeps the menu on while a tool enters).
  void setTouchListener(bool on);
  // The scene's own picker (a member it hands over in its constructor): TouchStatus switches
  // it with the scene's touch, and checkSchedule polls its locks every frame after the
  // close signal.
  void attachPicker(VideoItemPicker& picker) { picker_ = &picker; }
  // A banner switch during play: the host asked to show or hide its banner, AdManage
  // written (true with HideAd), and a new house banner layer (z 105, tag 500) in place of
  // the scene's earlier one.
  void switchBanner(AdCall call);
  // The completion sequence: Next enabled; after the lead-in the ribbons; 1 s; Next shown
  // with a firework at its middle; touch on; a praise voice. The place may name another
  // button and the node the ribbons fall on.
  void runCompletion(const CompletionPlace& place = {});
  // Its short form, on Next or the named button: enabled and shown at once with a firework
  // at its middle, touch on, a praise voice; no lead-in, no ribbons, no 1 s wait. With a
  // banner call, switchBanner(call) comes first.
  void runShortCompletion(const char* button = nullptr);
  void runShortCompletion(AdCall banner, const char* button = nullptr);
  // The notes row's tick shown (or moved from its parking place to its row).
  void showTick(int row);
  // The opening latch let go: the next close signal runs levelOpening() again (a second
  // phase of the scene that opens after a recipe note of its own).
  void rearmOpening() { openingLatch_ = false; }
  void setStepCounter(int value) { stepCounter_ = value; }
  // The held tool changes without the release rule (a scene's own picks and drops; -1 lets go).
  void setPickedTool(int value) { pickedTool_ = value; }
  // The two-stage tool (its node's name) filled or emptied by the scene's own rule.
  void setFilled(const char* node, bool filled);
  // A further side-menu button after Home and Sound (slot 3, 4, ...), hidden until the side
  // menu opens. Call from addMenuItem() after the frame's. With `offered`, the side menu
  // shows, slides and enables it only while that holds (a button of one phase of a scene);
  // it is disabled with the others either way.
  platform::MenuItemImage* addSideButton(const char* picture, std::function<void(platform::Ref*)> callback,
                                         std::function<bool()> offered = {});

  // The design scale of the screen the scene was made on: the one value every place and
  // scale of the scene is made from (the accessors above read it; the helpers that place
  // nodes for the scene are handed it whole).
  const DesignScale scale_ = DesignScale::ofView();

 private:
  void callHostBanner(AdCall call);
  // The house banner layer at z 105, tag 500, replacing any earlier one.
  void addHouseBanner();
  void buildBackdrop();
  void buildHintHands();
  void buildNotesBoard();
  void buildSprites(std::span<const SpriteRow> rows);
  // The showcase: the items at scale 0 (children of the scene at z 0, in table order) and
  // the updateLines pulse; the story girl (hidden at (1024·sx, −477·sy), where the
  // parameters put her) with her walk and the greeting voice.
  void buildShowcaseItems();
  void buildStoryGirl();
  void popIn();
  void logTouch(bool down) const;
  platform::MenuItemImage* makeButton(const std::string& picture, platform::Vec2 designAt,
                                      std::function<void(platform::Ref*)> callback);
  platform::Vec2 sideStop(int slot) const;
  bool isSideButtonOffered(std::size_t i) const;
  void pulse(platform::Node* node, float factor);
  // Adds a RingAlertExtra of the code at z (AlertIndexEx written first).
  void openPopup(int code, int z);
  // A scene effect row played with DelayParticle's node and point.
  void playEffectRow(const SceneEffect& row, platform::Node* node, platform::Vec2 place);
  // The scene's own row of the effect code, or null.
  const SceneEffect* effectRow(int effect) const;
  // The shared ribbons (their sound, then the particles above the scene) on the carrier.
  void dropRibbons(platform::Node* carrier);
  // The menu item the completion shows: the named one, or Next.
  platform::MenuItem* completionButton(const char* name) const;
  platform::Vec2 worldPoint(const std::vector<platform::Touch*>& touches) const;
  platform::Node* toolNode(const Tool& tool) const;
  platform::Node* dragNode(const Tool& tool) const;
  const Tool* heldTool() const;
  // The hints that hold for the tool now (an empty two-stage tool's are its source's).
  const Hints& hintsOf(const Tool& tool) const;
  bool probeMeets(const char* node) const;
  // kPraise (a praise voice), a file, or null (silence).
  void playToolSound(const char* sound);
  void pick(const Tool& tool);
  void fill(const Tool& tool);
  void hit(const Tool& tool);
  // The row's release rule; `byFinger` false when touch was switched off by someone else.
  void release(const Tool& tool, bool byFinger);
  // Touch is going off: a held tool is let go.
  void letGoOfHeldTool();

  SceneParameters parameters_;
  bool sideMenuOpen_ = false;
  bool openingLatch_ = false;
  int pickedTool_ = -1;
  const Tool* heldRow_ = nullptr;  // the row of the last pick (a row of parameters_.tools)
  platform::Vec2 pickedAt_;        // where the drag node of the last pick was then
  int stepCounter_ = 0;
  platform::Vec2 touchPoint_;
  bool soundCooldown_ = false;
  std::string liftedFrom_;  // the picture a lifted tool shows again when let go
  std::vector<std::string> filled_;  // the two-stage tools holding their load
  VideoItemPicker* picker_ = nullptr;  // the scene's own member, attached

  // Children of the layer; the tree owns them.
  platform::MultiTouchListener* listener_ = nullptr;  // held by the dispatcher
  platform::Sprite* backdrop_ = nullptr;
  std::vector<platform::Sprite*> hands_;
  platform::Menu* menu_ = nullptr;
  platform::MenuItemImage* menuButton_ = nullptr;
  platform::MenuItemImage* soundButton_ = nullptr;
  platform::MenuItemImage* homeButton_ = nullptr;
  platform::MenuItemImage* moreGamesButton_ = nullptr;
  platform::MenuItemImage* nextButton_ = nullptr;
  platform::MenuItemImage* notesButton_ = nullptr;
  std::vector<platform::MenuItemImage*> sideButtons_;  // Home, Sound, then any further ones
  std::vector<std::function<bool()>> sideButtonOffered_;  // per side button; empty: always
  platform::Layer* board_ = nullptr;
  platform::Sprite* dimmer_ = nullptr;
  platform::Sprite* boardSprite_ = nullptr;
  platform::Sprite* sheet_ = nullptr;
  std::vector<platform::Sprite*> ticks_;
  platform::SkeletonAnimation* storyGirl_ = nullptr;
  std::vector<platform::Sprite*> items_;
};

}  // namespace carts
