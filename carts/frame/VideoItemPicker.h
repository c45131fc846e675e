#pragma once
// The picker of the decorating scenes: a panel ("grid.png") with a vertically scrolling list
// of thumbnails, one page of them per category, some of them locked behind a rewarded video.
//
// A scene states its picker as data and owns one picker object:
//
//   constexpr carts::LockedItem kCheeseLocks[] = {{1, 1}, {3, 2}, {5, 3}, {7, 4}, {9, 5}};
//   constexpr carts::PickerPage kPages[] = {
//       // category button     thumbnails                            count tags  locks
//       {"BT_cheese_%d.png", "burger_screen_cheese_thumb%d.png",      9,   100,  kCheeseLocks,
//       //  inner height, first y, step
//        700, 630, 70},
//       ...
//   };
//   const carts::PickerParameters kPicker = {.panelIn = carts::design(960, 360), .pages = kPages};
//
//   // Attached, the picker follows the scene's touch and its locks are polled every frame.
//   Burger_Level6() : CookingScene(kParameters), picker_(*this, kPicker) { attachPicker(picker_); }
//   void addSprites() override {
//     ...; picker_.addPanel(); ...;
//     picker_.addList(bound(&Burger_Level6::btnAction),
//                     {bound(&Burger_Level6::CheeseChange), bound(&Burger_Level6::MeetChange), ...});
//   }
//   void btnAction(Ref* sender) { play the click; picker_.openCategory(tag of sender); }
//   void CheeseChange(Ref* sender) { if (int k = picker_.tapItem(sender)) place topping k; }
//   // the scene's script: the panel brought in (PickerParameters::entrance), the buttons
//   // come in (with their click ticker) and go out again
//   picker_.bringIn([this] { DelayTask(3); });
//   picker_.slideButtonsIn();
//   picker_.categoryButton(c)->runAction(act::sequence({picker_.slideButtonOut(c), ...}));
//
// The rules, the same in every cart:
//  - Thumbnail k (1..count) of a page has the tag `tagBase + k`. A thumbnail in the page's
//    lock table carries a lock ("video_btn.png", touch off so that a tap reaches the
//    thumbnail) and names a rewarded-video item N: it is unlocked once the settings bool
//    "V4VC_PlayVideo<N>" reads true. Nothing writes it false again.
//  - The first page is built with the list, and its locks of items already unlocked are
//    hidden at once. The other pages are built when their category is first opened; their
//    locks start visible and the next poll hides those already unlocked.
//  - tapItem: the click sound; for a locked thumbnail whose item is still locked, the item
//    number goes to `requestVideoItemIndex`, the scene's touch goes off and the video offer
//    (RingAlertExtra code 61, z 55, tag 555) opens: the tap chooses nothing. Otherwise the
//    tap chooses thumbnail k.
//  - poll (every frame, after the close signal): for the locks of every built page, a lock
//    still visible whose item now reads unlocked is hidden, the scene's child with tag 555
//    (the offer, if still open) is removed, and the scene's touch goes on. The host's
//    video-finished call writes the key on the game thread, so the lock goes on the first
//    frame after it.
//  - setTouch (the scene's TouchStatus extension): the list's enabled and touch-enabled state
//    and the category buttons' touch follow the scene's touch (and each thumbnail's touch,
//    where the parameters say so).
//  - slideButtonsIn: button i (0-based) waits buttonsGap·i s and slides in buttonsSlideSeconds
//    to its stop, buttonsStep design units below the one before; meanwhile the click ticker
//    (buttonclick, scheduled on the scene every clickEvery seconds) plays one "playSound.mp3"
//    per button (or `clicks` in all) and stops. slideButtonOut: the move off the left edge at the button's height.
//
// The picker holds references to its nodes; the scene's tree owns them.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "carts/frame/SceneParameters.h"
#include "platform/core/Ref.h"

namespace platform {
class Action;
class ImageButton;
class ScrollView;
class Sprite;
}  // namespace platform

namespace carts {

class CookingScene;

// A thumbnail behind a video: thumbnail number k (1-based) of its page and the rewarded-video
// item number N of its settings key "V4VC_PlayVideo<N>".
struct LockedItem {
  int thumbnail = 0;
  int item = 0;
};

// One page of thumbnails (one category).
struct PickerPage {
  const char* button = nullptr;     // the category button's picture (printf form with
                                    // SelectedLanguage); null: the page has no button
  const char* thumbnail = nullptr;  // printf form; every %d is the thumbnail number
  int count = 0;                    // thumbnails 1..count
  int tagBase = 0;                  // thumbnail k has the tag tagBase + k
  std::span<const LockedItem> locks = {};
  float innerHeight = 0;            // the list's inner height while the page shows
  float firstY = 0;                 // thumbnail 1's y in the list; thumbnail k at
  float step = 0;                   //   firstY − step·(k − 1)
  float x = 55;                     // the thumbnails' x in the list
};

// How a scene's script brings the panel in (bringIn): after `wait` the panel moves to `stop`,
// then on to `bounce` and back to `rest`, where it stays, and the scene's touch goes on. As
// the call is made the list may scroll to its bottom (its last items in view); from the first
// stop it scrolls to its top, so that the player sees the items run by to the first one.
struct PanelEntrance {
  double wait = 0;                // before the panel moves
  Pos stop = design(920, 384);    // the first move's end
  double seconds = 0.75;          // the first move
  Pos bounce = design(935, 384);
  Pos rest = design(925, 384);
  double bounceSeconds = 0.25;    // each of the two last moves
  bool fromBottom = true;         // the list scrolls to its bottom in 0.1 s at the call
  double toTop = 1.5;             // from the first stop, the list's scroll to its top
};

struct PickerParameters {
  const char* panel = "grid.png";
  Pos panelAt = design(1200, 360);  // where the panel waits, off the right edge
  Pos panelIn = kNoPlace;           // where the first category tap slides it (kNoPlace: the
                                    // scene's own script brings it on)
  double slideSeconds = 0.5;
  float slideBeyondX = 1000;        // the slide happens only while the panel's x is beyond
                                    // this·sx and its tag is still 0
  platform::Vec2 listAt = {15, 20};  // the list's bottom-left corner in the panel
  float listTrim = 40;               // the list is the panel's height less this
  float itemHeight = 70;             // a thumbnail's touch area: (panel width, itemHeight)
  platform::Vec2 lockAt = {55, 30};  // a lock's place on its thumbnail
  const char* lock = "video_btn.png";
  Pos buttonsAt = design(68, -200);  // where the category buttons wait, below the screen
  Pos buttonsIn = design(68, 470);   // where the first button stops as they slide in
  float buttonsStep = -140;          // from one button's stop to the next one's, design units
  float buttonsOutX = -100;          // the design x the buttons slide out to
  double buttonsSlideSeconds = 0.5;
  double buttonsGap = 0.5;           // between two buttons starting to slide in
  double clickEvery = 0.5;           // the click ticker's interval
  int clicks = 0;                    // the ticker's clicks (0: one per category button)
  bool placeFirstPage = false;       // the first page's thumbnails are placed and shown when
                                     // the list is built (else: on its first opening)
  bool thumbnailsFollowTouch = false;  // setTouch also switches each thumbnail's touch
  std::span<const PickerPage> pages = {};
  PanelEntrance entrance = {};         // bringIn's moves and scrolls
};

class VideoItemPicker {
 public:
  using Handler = std::function<void(platform::Ref* sender)>;

  // What tapItem answers for a tap that chose nothing (the offer opened, or a stranger).
  static constexpr int kNothingChosen = 0;

  VideoItemPicker(CookingScene& scene, const PickerParameters& parameters);
  ~VideoItemPicker();
  VideoItemPicker(const VideoItemPicker&) = delete;
  VideoItemPicker& operator=(const VideoItemPicker&) = delete;

  // ---- building (from the scene's addSprites, in the scene's order) -------------------------
  // The panel at its waiting place, scaled by the min scale, tag 0, added to the scene at z.
  platform::Sprite* addPanel(int z = 0);
  // The category buttons (scaled by the min scale, tags 1, 2, ... in page order, waiting
  // below the screen, added to the scene), the list in the panel (z 10) and the first page
  // with its locks; the first page's locks of unlocked items are hidden. `onThumbnail` has
  // one handler per page. Call after addPanel().
  void addList(Handler onCategory, std::vector<Handler> onThumbnail);

  // ---- the rules ----------------------------------------------------------------------------
  // A category tap (category c is 1-based, the button's tag), without its click sound: the
  // panel's one slide in, the page built the first time, every built thumbnail hidden and
  // disabled, then page c placed, shown and enabled with the list's inner height set.
  void openCategory(int category);
  // Builds page c (1-based) unless it exists; its new locks start visible.
  void buildPage(int category);
  // Places, shows and enables page c's thumbnails (after hiding every built one).
  void showPage(int category);
  // A thumbnail tap: the click sound, then the lock test. The thumbnail's number k when the
  // tap chooses it, kNothingChosen when it opened the video offer (or the sender is not a
  // thumbnail of this picker).
  int tapItem(platform::Ref* sender);
  // The per-frame unlock of the built pages' locks.
  void poll();
  // The scene's TouchStatus extension.
  void setTouch(bool on);
  // The category buttons slide in, one after another, with the click ticker.
  void slideButtonsIn();
  // The panel brought in by the parameters' entrance (the scene's script, with touch off):
  // the list's scrolls, the panel's three moves, then the scene's TouchStatus(true).
  // `atStop` runs as the panel reaches its first stop (a scene's extras: a pulse, a show).
  // The first category tap no longer slides it.
  void bringIn(std::function<void()> atStop = {});
  // The panel back at its waiting place at once (the scene's play with it is over).
  void putPanelBack();
  // The move of category button c (1-based) off the left edge, at its height.
  platform::Action* slideButtonOut(int category) const;
  // One click of the ticker; after one click per button (or `clicks`) it stops.
  void buttonclick();

  // ---- what it shows ------------------------------------------------------------------------
  static bool isUnlocked(int item);
  platform::Sprite* panel() const { return panel_.get(); }
  platform::ScrollView* list() const { return list_.get(); }
  // Category button c (1-based), or null.
  platform::ImageButton* categoryButton(int category) const;
  // Thumbnail k of page c (both 1-based), or null when that page is not built.
  platform::ImageButton* thumbnail(int category, int k) const;
  // The lock of rewarded-video item N, or null when its page is not built.
  platform::ImageButton* lockOf(int item) const;
  bool isPageBuilt(int category) const;
  // The category last opened (0 before the first), the item number of the last locked
  // thumbnail tapped (0 before the first).
  int currentCategory() const { return currentCategory_; }
  int currentItem() const { return currentItem_; }
  // The rewarded-video item of the thumbnail with this tag, 0 when it has none.
  int itemOfTag(int tag) const;
  const PickerParameters& parameters() const { return parameters_; }

 private:
  struct Lock {
    int item;
    platform::RefPtr<platform::ImageButton> button;
  };
  struct Page {
    bool built = false;
    std::vector<platform::RefPtr<platform::ImageButton>> thumbnails;
    std::vector<Lock> locks;
  };
  const PickerPage* pageOf(int category) const;
  // Where button i (0-based) stops as the buttons slide in.
  Pos buttonStop(int i) const;
  // The page (0-based) and thumbnail number of a tag; false for a stranger.
  bool locate(int tag, std::size_t* page, int* k) const;

  CookingScene& scene_;
  PickerParameters parameters_;
  platform::RefPtr<platform::Sprite> panel_;
  platform::RefPtr<platform::ScrollView> list_;
  std::vector<platform::RefPtr<platform::ImageButton>> buttons_;
  std::vector<Handler> onThumbnail_;
  std::vector<Page> pages_;
  int currentCategory_ = 0;
  int currentItem_ = 0;
  int clicks_ = 0;
};

}  // namespace carts
