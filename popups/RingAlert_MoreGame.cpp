// The more-games list: its rebuild from memory, its fetch of the list document and of the
// icons one after another, its entries and its close.

#include "popups/RingAlert_MoreGame.h"

#include <algorithm>

#include "app/AdmobHelper.h"
#include "app/Globals.h"
#include "app/WebDocuments.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Label.h"
#include "platform/draw/Sprite.h"
#include "platform/host/SystemServices.h"
#include "platform/input/EventDispatcher.h"
#include "platform/log/Log.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/ScrollView.h"
#include "popups/PopupCodes.h"

using namespace platform;
using namespace platform::act;

namespace {
constexpr const char* kButtonSound = "playSound.mp3";
constexpr const char* kNameFont = "Arial_Rounded_MT_Bold.ttf";
}  // namespace

RingAlert_MoreGame::RingAlert_MoreGame() = default;

RingAlert_MoreGame::~RingAlert_MoreGame() = default;

void RingAlert_MoreGame::onExit() {
  // The response callbacks capture this as a plain pointer, so none may run once the layer is on
  // its way out.
  requests_.cancel();
  Layer::onExit();
}

// Bounds the loops and checks that index the global arrays: a CallCount of -3 gives 0 and 250
// gives 100.
int RingAlert_MoreGame::entryCount() { return std::clamp(CallCount, 0, kMaxEntries); }

// Any orientation value other than 2 counts as landscape.
bool RingAlert_MoreGame::landscape() const { return deviceOrientation != 2; }

// Chooses one of the starts by what is in memory and whether there is a connection, then registers
// the touch listener whichever was taken. It returns true even offline, so the opener still gets a
// layer to add.
bool RingAlert_MoreGame::init() {
  if (!Layer::init()) return false;

  if (isLoadedAllImageFromServer == 1) {
    // Every icon is in memory: the list again, at once.
    buildListView(true);
    for (int i = 0; i < entryCount(); ++i) {
      // An entry without a texture keeps the placeholder picture that buildListView gave it.
      if (webTexture[i]) web::showTexture(icons_[std::size_t(i)], webTexture[i].get());
    }
    // Has to follow buildListView, which creates frame_ at scale 0.
    popIn();
  } else if (!AdmobHelper::isInternetConnected()) {
    // Offline. The popup is not in the tree yet: it leaves on its first frame there.
    AlertIndex_MoreGame = 0;
    RingIndex = kRingClosed;
    isWebPosterLoaded = 2;
    // removeFromParent needs a parent, which the popup does not have during init, so the removal
    // is put off to a scheduled call. keep holds the object until that call has returned.
    scheduleOnce([this](float) {
      RefPtr<RingAlert_MoreGame> keep(this);
      removeFromParent();
    }, 0, "offlineRemoval");
    showMessageBox("No connection to store", "Please check your internet connection and try again");
  } else {
    std::string address = web::documentAddress(web::kMoreGamesService);
    if (address.empty()) {
      // Online, but no web service is configured: the list closes as when its document
      // cannot be had (the player's connection is fine, so no message about it).
      failFetch();
    } else {
      addConnectingLayer();
      // Passing requests_ ties the response to this popup: onExit cancels through it.
      httpClient().get(address, [this](const HttpResponse& response) { onMoreGameDataReceived(response); },
                       web::kRequestTag, &requests_);
    }
  }

  listener_ = MultiTouchListener::create();
  listener_->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
  listener_->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
  listener_->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
  EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener_, this);
  return true;
}

// Builds the whole list once; a second call returns because frame_ is set. With shown false
// everything is laid out but invisible, so that icons can be put in place before the player sees
// the list. Names come from webStrName as it stands at the time of the call.
void RingAlert_MoreGame::buildListView(bool shown) {
  if (frame_) return;
  bool land = landscape();
  Vec2 centre = land ? scale_.point(512, 384) : scale_.point(384, 512);

  backdrop_ = Sprite::create("black_screen.png");
  backdrop_->setPosition(centre);
  backdrop_->setScale(scale_.sx, scale_.sy);
  backdrop_->setOpacity(145);
  addChild(backdrop_);

  frame_ = Sprite::create(land ? "web_moregameAlert.png" : "web_moregameAlert1.png");
  frame_->setPosition(centre);
  // popIn grows the frame from here. Until it runs, the frame has no size on screen even when
  // visible.
  frame_->setScale(0);
  addChild(frame_);
  Size frameSize = frame_->getContentSize();

  const int count = entryCount();
  const float innerHeight = float(count / 2) * kRowHeight;
  scroll_ = ScrollView::create();
  scroll_->setDirection(ScrollView::Direction::Vertical);
  scroll_->setTouchEnabled(true);
  scroll_->setBounceEnabled(true);
  scroll_->setScrollBarEnabled(false);
  scroll_->setContentSize(Size(frameSize.width, land ? 580.0f : 920.0f));
  scroll_->setInnerContainerSize(Size(frameSize.width, innerHeight));
  scroll_->setPosition(0, 18);
  frame_->addChild(scroll_);

  const float leftX = land ? 210.0f : 192.0f;
  const float rightX = land ? 621.0f : 560.0f;
  // Rows are laid downwards from the top of the inner container. In landscape with 6 entries the
  // inner height is 3 * 128 = 384, so the rows lie at y 316, 188 and 60.
  const float topY = innerHeight - (land ? 68.0f : 60.0f);
  // Sized up front so that each entry is stored at its own index; the layout below reads
  // buttons_[i - 2].
  buttons_.assign(std::size_t(count), nullptr);
  icons_.assign(std::size_t(count), nullptr);
  labels_.assign(std::size_t(count), nullptr);
  Vec2 position;
  columnToggle_ = 0;
  for (int i = 0; i < count; ++i) {
    ImageButton* button = ImageButton::create(land ? "game_box.png" : "game_box1.png");
    // The tag is the entry's index in the global arrays; onwebMoreApp reads it back to find the
    // link.
    button->setTag(i);
    button->addClickEventListener([this](Ref* sender) { onwebMoreApp(sender); });
    button->setPressedActionEnabled(true);
    button->setZoomScale(0.01f);
    scroll_->addChild(button);
    // Entries 0 and 1 start the top row; each later one sits a row below the entry two
    // before it, the columns alternating.
    if (i == 0) {
      position = Vec2(leftX, topY);
    } else if (i == 1) {
      position = Vec2(rightX, topY);
    } else {
      // The toggle starts at 0, so entry 2 goes left, 3 right, 4 left. The y comes from the button
      // two back, which is the one directly above.
      position = Vec2(columnToggle_ == 0 ? leftX : rightX, buttons_[std::size_t(i - 2)]->getPositionY() - kRowHeight);
      columnToggle_ = 1 - columnToggle_;
    }
    button->setPosition(position);
    buttons_[std::size_t(i)] = button;

    Sprite* icon = Sprite::create("web_icon.png");
    icon->setPosition(59, 59.5f);
    button->addChild(icon);
    icons_[std::size_t(i)] = icon;

    Label* label = Label::createWithTTF(webStrName[i], kNameFont, 18);
    label->setTextColor(Color4B{0, 0, 0, 255});
    label->setAnchorPoint(Vec2(0, 0.5f));
    label->setPosition(120, 90);
    button->addChild(label);
    labels_[std::size_t(i)] = label;
  }

  overlay_ = ImageButton::create(land ? "web_alert_upper.png" : "web_alert_upper1.png");
  overlay_->setPressedActionEnabled(true);
  overlay_->setZoomScale(0);
  // The overlay is added after the scroll view and lies over it, so it must not take the touches
  // meant for the entries.
  overlay_->setTouchEnabled(false);
  overlay_->setPosition(land ? Vec2(415.5f, 338) : Vec2(frameSize.width / 2, frameSize.height / 2));
  frame_->addChild(overlay_);

  close_ = ImageButton::create("web_close.png");
  close_->setPosition(land ? Vec2(788, 636) : Vec2(704, 987));
  close_->setPressedActionEnabled(true);
  close_->setZoomScale(0.01f);
  close_->addClickEventListener([this](Ref* sender) { onwebClose(sender); });
  frame_->addChild(close_);

  backdrop_->setVisible(shown);
  frame_->setVisible(shown);
}

// Covers the wait between the request and the first icon. Its z order of 15 keeps it above the
// list, which is built underneath while it is still showing.
void RingAlert_MoreGame::addConnectingLayer() {
  connecting_ = Layer::create();
  addChild(connecting_, kConnectingZOrder);
  Sprite* alert = Sprite::create("web_connecting_alert.png");
  alert->setPosition(scale_.visibleSize.width / 2, scale_.visibleSize.height / 2);
  alert->setScale(scale_.sx, scale_.sy);
  alert->setOpacity(145);
  connecting_->addChild(alert);
  Sprite* spinner = Sprite::create("web_progress_loading.png");
  spinner->setPosition(landscape() ? scale_.point(512, 360) : scale_.point(384, 492));
  spinner->setScale(scale_.min);
  connecting_->addChild(spinner);
  spinner->runAction(repeatForever(rotateBy(1.5, 360)));
}

// Can be called when there is no connecting layer, as failFetch does when init finds no address.
void RingAlert_MoreGame::removeConnectingLayer() {
  if (!connecting_) return;
  connecting_->removeFromParent();
  connecting_ = nullptr;
}

// Overshoots by a tenth and settles: with a scale of 0.5 the frame goes to 0.55 and back to 0.5.
// frame_ must exist.
void RingAlert_MoreGame::popIn() {
  frame_->runAction(sequence({scaleTo(0.5, scale_.min * 1.1f), scaleTo(0.2, scale_.min)}));
}

// Besides signalling the close, setting AlertIndex_MoreGame to 0 makes both response handlers
// ignore whatever still arrives.
void RingAlert_MoreGame::failFetch() {
  removeConnectingLayer();
  AlertIndex_MoreGame = 0;
  RingIndex = kRingClosed;
  isWebPosterLoaded = 2;
}

// ---- the list document ----------------------------------------------------------------------

void RingAlert_MoreGame::onMoreGameDataReceived(const HttpResponse& response) {
  if (AlertIndex_MoreGame != kMoreGamesOpening) return;
  // The order of the field names fixes the indices used below: 0 icon, 1 link, 2 name. The last
  // argument limits the entries read, so the copy loop stays inside the global arrays.
  web::DocumentRead read = web::takeDocument(response, web::kMoreGamesService, "moregame",
                                             {"icon", "ituneslink", "appname"}, std::size_t(entryCount()));
  if (read.fault == web::DocumentFault::NotReceived || read.fault == web::DocumentFault::NotSaved) {
    failFetch();
    return;
  }
  documentPath_ = read.path;
  // Built before the entries are copied, because the labels and icon sprites must exist when the
  // names and pictures are filled in. It stays hidden until the first icon arrives.
  buildListView(false);
  if (!read.document) {
    // No document: the list closes.
    RefPtr<RingAlert_MoreGame> keep(this);
    AlertIndex_MoreGame = 0;
    RingIndex = kRingClosed;
    removeFromParent();
    return;
  }
  const auto& entries = read.document->entries;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    webStrIconURL[i] = entries[i][0];
    // A link that is not a store link is kept as an empty string; the entry still shows its icon
    // and name.
    webStrMoregameURL[i] = web::isStoreLink(entries[i][1]) ? entries[i][1] : std::string();
    webStrName[i] = entries[i][2];
    FC_LOG("URL Value icon is%d: %s", int(i), web::printable(webStrIconURL[i]).c_str());
    FC_LOG("URL Value ituneslink is%d: %s", int(i), web::printable(webStrMoregameURL[i]).c_str());
    FC_LOG("URL Value appname is%d: %s", int(i), web::printable(webStrName[i]).c_str());
  }
  // Runs over the laid-out entries, not those of the document. If the document is shorter, the
  // remaining labels show what webStrName already held.
  for (int i = 0; i < entryCount(); ++i) labels_[std::size_t(i)]->setString(webStrName[i]);
  if (entryCount() == 0) return;
  // Starts the chain: from here each received icon asks for the next one.
  getProfilePictureFromServer(webStrIconURL[0]);
}

// ---- the icons ------------------------------------------------------------------------------

void RingAlert_MoreGame::getProfilePictureFromServer(const std::string& url) {
  FC_LOG("%s", web::printable(url).c_str());
  // A bad address ends the chain. Icons already shown stay, and the entries after them keep the
  // placeholder.
  if (!web::isWebAddress(url)) {
    FC_WARN("more games: icon %d has no web address; the icons stop here", iconsReceived_);
    if (iconsReceived_ == 0) failFetch();  // the list would never show
    return;
  }
  web::requestPicture(url, web::kIconPicture, [this](const HttpResponse& response) { onGameIconReceived(response); },
                      &requests_);
}

void RingAlert_MoreGame::onGameIconReceived(const HttpResponse& response) {
  if (AlertIndex_MoreGame != kMoreGamesOpening) return;
  if (!isSplash) return;  // the home screen that asked is going: nothing changes
  RefPtr<Texture> texture;
  // texture stays null both when the request failed and when the picture could not be decoded, so
  // one test below covers both.
  if (response.succeeded) texture = web::decodePicture(response, web::kIconPicture, "web_icon");
  // Only one icon is asked for at a time, so the number received so far is also the index of the
  // one arriving now.
  const int k = iconsReceived_;
  if (!texture || k >= entryCount()) {
    // A failed icon: the later ones are not asked for. Without a first icon the list would
    // never show, so it closes as when its document cannot be had.
    if (k == 0) failFetch();
    return;
  }
  Sprite* icon = icons_[std::size_t(k)];
  web::showTexture(icon, texture.get());
  // The global reference keeps the texture after this popup is gone, so that a later init can
  // rebuild the list without a request.
  webTexture[k] = texture;
  // Raised before the next request, which takes its address from this index.
  iconsReceived_ = k + 1;

  // True for the first icon only, so the list pops in once. The test must come before
  // setVisible(true) below.
  if (!frame_->isVisible()) {
    popIn();
    removeConnectingLayer();
  }
  backdrop_->setVisible(true);
  frame_->setVisible(true);

  if (iconsReceived_ < entryCount()) {
    getProfilePictureFromServer(webStrIconURL[iconsReceived_]);
  } else {
    // Reached only after the last icon: with 3 entries, the third response makes iconsReceived_ 3
    // and no further request follows. A chain that stopped early does not get here, so the next
    // popup fetches again.
    isLoadedAllImageFromServer = 1;
  }
}

// ---- entries and close ----------------------------------------------------------------------

ImageButton* RingAlert_MoreGame::entryButton(int i) const {
  // Gives null for an index out of range and also before the list is built, when the vector is
  // empty. The sign is tested first because a negative i would turn into a huge size_t.
  return i >= 0 && std::size_t(i) < buttons_.size() ? buttons_[std::size_t(i)] : nullptr;
}
Sprite* RingAlert_MoreGame::entryIcon(int i) const {
  return i >= 0 && std::size_t(i) < icons_.size() ? icons_[std::size_t(i)] : nullptr;
}
Label* RingAlert_MoreGame::entryLabel(int i) const {
  return i >= 0 && std::size_t(i) < labels_.size() ? labels_[std::size_t(i)] : nullptr;
}

void RingAlert_MoreGame::onwebMoreApp(Ref* sender) {
  auto* button = dynamic_cast<Node*>(sender);
  if (!button) return;
  int i = button->getTag();
  if (i < 0 || i >= entryCount()) return;
  audio().playEffect(kButtonSound);
  const std::string& link = webStrMoregameURL[i];
  // Tested again at the tap, since the stored link may be empty. The click sound has already
  // played, but nothing opens.
  if (!web::isStoreLink(link)) {
    FC_WARN("more games: entry %d has no usable store link", i);
    return;
  }
  AdmobHelper::showMoreApps(link.c_str());
  FC_LOG("Request to: %s", web::printable(link).c_str());
}

void RingAlert_MoreGame::onwebClose(Ref*) {
  if (closing_) return;  // one close
  // Not reset anywhere, so one popup closes once, however often the button is clicked.
  closing_ = true;
  audio().playEffect(kButtonSound);
  TouchStatus(false);
  // A pop-in still running would also be setting the frame's scale and would work against the
  // shrinking.
  frame_->stopAllActions();
  frame_->runAction(sequence({scaleTo(0.3, scale_.min), scaleTo(0.3, 0), call([this] { onwebCloseDelay(); })}));
}

void RingAlert_MoreGame::onwebCloseDelay() {
  // Called from an action of frame_, a child of this layer. Removal may drop the last other
  // reference, so keep holds the layer until the method returns.
  RefPtr<RingAlert_MoreGame> keep(this);
  RingIndex = kRingClosed;
  isWebPosterLoaded = 2;
  AlertIndex_MoreGame = 0;
  removeFromParent(true);
}

void RingAlert_MoreGame::TouchStatus(bool on) {
  // The listener is null until init has created it.
  if (listener_) listener_->setEnabled(on);
}

bool RingAlert_MoreGame::isTouchEnabled() const { return listener_ && listener_->isEnabled(); }

void RingAlert_MoreGame::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void RingAlert_MoreGame::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void RingAlert_MoreGame::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
