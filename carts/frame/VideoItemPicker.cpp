/*
 * Runs a sliding panel whose scrolling list shows one category of thumbnails at a time, some of
 * them locked until a stored setting says their item is unlocked. addPanel() has to come before
 * addList(), which puts the list inside the panel and builds the first page; other pages are built
 * when openCategory() first asks for them and are afterwards only hidden and shown. A tapped
 * thumbnail is traced back to its page and number through its tag. A locked one opens the video
 * offer with touch off, and poll() later notices the changed setting, hides the lock and turns
 * touch on again.
 */
#include "carts/frame/VideoItemPicker.h"

#include "app/Globals.h"
#include "app/Pictures.h"
#include "app/SettingsKeys.h"
#include "app/SoundSwitch.h"
#include "carts/frame/CookingScene.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Sprite.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/ScrollView.h"
#include "popups/PopupCodes.h"

using namespace platform;

namespace carts {

namespace {

constexpr int kListZ = 10;
constexpr int kThumbnailZ = 10;
constexpr int kLockZ = 10;
constexpr int kPanelIn = 1;  // the panel's tag once it has slid in
constexpr const char* kClickTicker = "buttonclick";

}  // namespace

// pages_ gets one slot per parameter page and keeps that size, so category c is index c - 1 in
// both and a non-null pageOf(c) vouches for either index.
VideoItemPicker::VideoItemPicker(CookingScene& scene, const PickerParameters& parameters)
    : scene_(scene), parameters_(parameters), pages_(parameters.pages.size()) {}

VideoItemPicker::~VideoItemPicker() = default;

// Read from the settings on every call and not cached, which is how poll() can notice an unlock
// made elsewhere.
bool VideoItemPicker::isUnlocked(int item) { return settings().getBool(SettingKeys::V4VC_PlayVideo(item)); }

const PickerPage* VideoItemPicker::pageOf(int category) const {
  if (category < 1 || category > int(parameters_.pages.size())) return nullptr;
  return &parameters_.pages[std::size_t(category - 1)];
}

// ---- building -------------------------------------------------------------------------------

Sprite* VideoItemPicker::addPanel(int z) {
  panel_ = Sprite::create(parameters_.panel);
  panel_->setScale(scene_.minScale());
  panel_->setPosition(scene_.at(parameters_.panelAt));
  // Tag 0 means the panel has not come in yet; openCategory() slides it only in that state.
  panel_->setTag(0);
  scene_.addChild(panel_.get(), z);
  return panel_.get();
}

void VideoItemPicker::addList(Handler onCategory, std::vector<Handler> onThumbnail) {
  onThumbnail_ = std::move(onThumbnail);
  // Pages without a handler get an empty one and surplus handlers are dropped, so buildPage() can
  // index by page without a check.
  onThumbnail_.resize(parameters_.pages.size());

  for (std::size_t i = 0; i < parameters_.pages.size(); ++i) {
    const PickerPage& page = parameters_.pages[i];
    if (!page.button) continue;
    ImageButton* button = ImageButton::create(numberedName(page.button, SelectedLanguage));
    button->setScale(scene_.minScale());
    // The tag is the page's number and not the button's: if page 1 has no button, the button of
    // page 2 still carries 2.
    button->setTag(int(i) + 1);
    // All the buttons start on the same spot; slideButtonsIn() spreads them out.
    button->setPosition(scene_.at(parameters_.buttonsAt));
    button->addClickEventListener(onCategory);
    scene_.addChild(button);
    buttons_.push_back(button);
  }

  if (!panel_ || parameters_.pages.empty()) return;
  const Size panel = panel_->getContentSize();
  list_ = ScrollView::create();
  list_->setDirection(ScrollView::Direction::Vertical);
  list_->setPosition(parameters_.listAt);
  list_->setTouchEnabled(true);
  list_->setBounceEnabled(true);
  list_->setScrollBarEnabled(false);
  list_->setContentSize(Size(panel.width, panel.height - parameters_.listTrim));
  panel_->addChild(list_.get(), kListZ);
  list_->setInnerContainerSize(Size(panel.width, parameters_.pages.front().innerHeight));

  buildPage(1);
  // poll() would hide these locks too, but it would also remove the offer popup and turn touch on,
  // which is not wanted while building.
  for (const Lock& lock : pages_.front().locks) {
    if (isUnlocked(lock.item)) lock.button->setVisible(false);
  }
  if (parameters_.placeFirstPage) showPage(1);
}

void VideoItemPicker::buildPage(int category) {
  const PickerPage* page = pageOf(category);
  if (!page || !list_) return;
  Page& built = pages_[std::size_t(category - 1)];
  // A second call must not add the thumbnails again, as the page's nodes stay in the list for
  // good.
  if (built.built) return;
  built.built = true;
  const float width = panel_->getContentSize().width;
  Handler handler = onThumbnail_[std::size_t(category - 1)];
  for (int k = 1; k <= page->count; ++k) {
    ImageButton* thumbnail = ImageButton::create(numberedName(page->thumbnail, k, k));
    // locate() turns this back into page and number: with a tagBase of 100 and a count of 6 the
    // tags are 101 to 106.
    thumbnail->setTag(page->tagBase + k);
    thumbnail->setRequestedSize(Size(width, parameters_.itemHeight));
    thumbnail->addClickEventListener(handler);
    list_->addChild(thumbnail, kThumbnailZ);
    built.thumbnails.push_back(thumbnail);
  }
  for (const LockedItem& locked : page->locks) {
    // An entry naming a thumbnail outside 1 to count is skipped, since it would index past the
    // thumbnails just built.
    if (locked.thumbnail < 1 || locked.thumbnail > page->count) continue;
    ImageButton* lock = ImageButton::create(parameters_.lock);
    lock->setPosition(parameters_.lockAt);
    // The lock takes no touches itself, so the tap is left to the thumbnail under it, whose
    // handler decides about the offer.
    lock->setTouchEnabled(false);
    built.thumbnails[std::size_t(locked.thumbnail - 1)]->addChild(lock, kLockZ);
    built.locks.push_back({locked.item, lock});
  }
}

// ---- the rules ------------------------------------------------------------------------------

void VideoItemPicker::openCategory(int category) {
  if (!pageOf(category) || !panel_) return;
  // Slides only a panel that has a place to go to, still stands beyond the limit and has not been
  // sent in. The tag is set as the slide starts, so a second category tapped meanwhile does not
  // start another.
  if (parameters_.panelIn.isSet() && panel_->getPositionX() > parameters_.slideBeyondX * scene_.sx() &&
      panel_->getTag() == 0) {
    panel_->runAction(act::moveTo(parameters_.slideSeconds, scene_.at(parameters_.panelIn)));
    panel_->setTag(kPanelIn);
  }
  currentCategory_ = category;
  buildPage(category);
  showPage(category);
}

void VideoItemPicker::showPage(int category) {
  const PickerPage* page = pageOf(category);
  if (!page || !list_) return;
  // Thumbnails of all pages share one list, so every page is hidden and disabled before the chosen
  // one is laid out.
  for (Page& built : pages_) {
    for (const auto& thumbnail : built.thumbnails) {
      thumbnail->setVisible(false);
      thumbnail->setEnabled(false);
    }
  }
  list_->setInnerContainerSize(Size(panel_->getContentSize().width, page->innerHeight));
  const Page& shown = pages_[std::size_t(category - 1)];
  for (std::size_t i = 0; i < shown.thumbnails.size(); ++i) {
    ImageButton* thumbnail = shown.thumbnails[i].get();
    // The first thumbnail stands highest: with firstY 900 and step 150 the third one, i = 2, is at
    // 600.
    thumbnail->setPosition(page->x, page->firstY - page->step * float(i));
    thumbnail->setVisible(true);
    thumbnail->setEnabled(true);
  }
}

bool VideoItemPicker::locate(int tag, std::size_t* page, int* k) const {
  for (std::size_t i = 0; i < parameters_.pages.size(); ++i) {
    const PickerPage& p = parameters_.pages[i];
    // The base itself belongs to no thumbnail. The first matching page wins, so the tag ranges of
    // the pages must not overlap. The outputs are written only on a match.
    if (tag > p.tagBase && tag <= p.tagBase + p.count) {
      *page = i;
      *k = tag - p.tagBase;
      return true;
    }
  }
  return false;
}

int VideoItemPicker::itemOfTag(int tag) const {
  std::size_t page = 0;
  int k = 0;
  if (!locate(tag, &page, &k)) return 0;
  for (const LockedItem& locked : parameters_.pages[page].locks) {
    if (locked.thumbnail == k) return locked.item;
  }
  // 0 stands for a thumbnail without a lock entry, so 0 cannot serve as an item number.
  return 0;
}

int VideoItemPicker::tapItem(Ref* sender) {
  audio().playEffect(kButtonSound);
  auto* node = dynamic_cast<Node*>(sender);
  if (!node) return kNothingChosen;
  const int tag = node->getTag();
  std::size_t page = 0;
  int k = 0;
  if (!locate(tag, &page, &k)) return kNothingChosen;
  if (const int item = itemOfTag(tag)) {
    // Remembered for unlocked items as well; a thumbnail without a lock entry leaves the previous
    // value in place.
    currentItem_ = item;
    if (!isUnlocked(item)) {
      FC_LOG("Tag=%d", tag);
      // The item and the touch state are set before the popup opens. Touch stays off here until
      // something else, such as poll(), turns it on.
      requestVideoItemIndex = item;
      scene_.TouchStatus(false);
      openRingAlertExtra(&scene_, kPopupVideoOffer);
      return kNothingChosen;
    }
  }
  return k;
}

void VideoItemPicker::poll() {
  for (const Page& page : pages_) {
    for (const Lock& lock : page.locks) {
      // A hidden lock is passed over, so each unlock closes the offer and restores touch once and
      // not on every poll.
      if (!lock.button->isVisible() || !isUnlocked(lock.item)) continue;
      lock.button->setVisible(false);
      scene_.removeChildByTag(kVideoOfferTag);
      scene_.TouchStatus(true);
    }
  }
}

void VideoItemPicker::setTouch(bool on) {
  if (list_) {
    list_->setEnabled(on);
    list_->setTouchEnabled(on);
  }
  for (const auto& button : buttons_) button->setTouchEnabled(on);
  if (parameters_.thumbnailsFollowTouch) {
    for (Page& page : pages_) {
      for (const auto& thumbnail : page.thumbnails) thumbnail->setTouchEnabled(on);
    }
  }
}

// ---- the category buttons' slides --------------------------------------------------------------

Pos VideoItemPicker::buttonStop(int i) const {
  Pos stop = parameters_.buttonsIn;
  // i counts from 0: with a y of 600 and a step of -90 the third button stops at 420.
  stop.y += parameters_.buttonsStep * float(i);
  return stop;
}

void VideoItemPicker::slideButtonsIn() {
  clicks_ = 0;
  scene_.schedule([this](float) { buttonclick(); }, float(parameters_.clickEvery), kClickTicker);
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    // Each button waits one gap longer than the one before: with a gap of 0.2 s the third starts
    // after 0.4 s.
    buttons_[i]->runAction(act::sequence({
        act::delay(parameters_.buttonsGap * double(i)),
        act::moveTo(parameters_.buttonsSlideSeconds, scene_.at(buttonStop(int(i)))),
    }));
  }
}

void VideoItemPicker::bringIn(std::function<void()> atStop) {
  if (!panel_) return;
  const PanelEntrance& e = parameters_.entrance;
  // Starting from the bottom lets the list run up to its top when the panel reaches its stop.
  if (list_ && e.fromBottom) list_->scrollToBottom(0.1, false);
  // Marks the panel as in before it moves, so openCategory() does not add a slide of its own.
  panel_->setTag(kPanelIn);
  // The panel goes to its stop, where the list scrolls up and atStop runs if given, then to the
  // bounce point and to its rest. Touch comes on only after that last move.
  panel_->runAction(act::sequence({
      e.wait > 0 ? act::delay(e.wait) : nullptr,
      act::moveTo(e.seconds, scene_.at(e.stop)),
      act::call([this, atStop = std::move(atStop)] {
        if (list_) list_->scrollToTop(parameters_.entrance.toTop, false);
        if (atStop) atStop();
      }),
      act::moveTo(e.bounceSeconds, scene_.at(e.bounce)),
      act::moveTo(e.bounceSeconds, scene_.at(e.rest)),
      act::call([this] { scene_.TouchStatus(true); }),
  }));
}

void VideoItemPicker::putPanelBack() {
  // Changes the position only. The tag keeps its value, so after an earlier entrance
  // openCategory() will not slide the panel in; bringIn() does not look at the tag.
  if (panel_) panel_->setPosition(scene_.at(parameters_.panelAt));
}

// Only makes the action; the caller runs it on the button. The height is that of the button's
// stop, so it leaves sideways.
Action* VideoItemPicker::slideButtonOut(int category) const {
  Pos out = buttonStop(category - 1);
  out.x = parameters_.buttonsOutX;
  out.ux = Unit::Sx;
  return act::moveTo(parameters_.buttonsSlideSeconds, scene_.at(out));
}

void VideoItemPicker::buttonclick() {
  const int clicks = parameters_.clicks > 0 ? parameters_.clicks : int(buttons_.size());
  // The last tick stops the ticker and still sounds: with four buttons and no count given there
  // are four clicks.
  if (++clicks_ >= clicks) scene_.unschedule(kClickTicker);
  audio().playEffect(kButtonSound);
}

// ---- what it shows --------------------------------------------------------------------------

ImageButton* VideoItemPicker::categoryButton(int category) const {
  if (category < 1 || category > int(buttons_.size())) return nullptr;
  return buttons_[std::size_t(category - 1)].get();
}

ImageButton* VideoItemPicker::thumbnail(int category, int k) const {
  if (!pageOf(category)) return nullptr;
  const Page& page = pages_[std::size_t(category - 1)];
  if (k < 1 || k > int(page.thumbnails.size())) return nullptr;
  return page.thumbnails[std::size_t(k - 1)].get();
}

// Finds locks on built pages only, and also returns one that is already hidden.
ImageButton* VideoItemPicker::lockOf(int item) const {
  for (const Page& page : pages_) {
    for (const Lock& lock : page.locks) {
      if (lock.item == item) return lock.button.get();
    }
  }
  return nullptr;
}

bool VideoItemPicker::isPageBuilt(int category) const {
  return pageOf(category) && pages_[std::size_t(category - 1)].built;
}

}  // namespace carts
