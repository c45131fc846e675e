// The web poster: its fetch, the link compare and cache, the drop-in, the saved picture,
// the tap and the close.

#include "popups/RingAlert.h"

#include <algorithm>
#include <cstdio>

#include "app/AdmobHelper.h"
#include "app/Globals.h"
#include "app/SettingsKeys.h"
#include "app/WebDocuments.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/RenderTexture.h"
#include "platform/draw/Sprite.h"
#include "platform/files/Files.h"
#include "platform/input/EventDispatcher.h"
#include "platform/input/Touch.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ImageButton.h"
#include "popups/PopupCodes.h"

using namespace platform;
using namespace platform::act;

namespace {
constexpr const char* kButtonSound = "playSound.mp3";
// Design height far below the screen, where the poster waits before its drop-in and where it
// returns on closing.
constexpr float kOffScreenY = -1500;
}  // namespace

RingAlert::RingAlert() = default;

RingAlert::~RingAlert() = default;

void RingAlert::onExit() {
  // The request callbacks capture this without holding a reference. Every request is registered
  // with requests_, so cancelling here keeps a late response from calling into a popup that has
  // left the scene.
  requests_.cancel();
  Layer::onExit();
}

std::string RingAlert::posterFileName(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "webPoster%d.png", n);
  return name;
}

// Every orientation value except 2 counts as landscape.
bool RingAlert::landscape() const { return deviceOrientation != 2; }

Vec2 RingAlert::design(float x, float y) const { return scale_.point(x, y); }

bool RingAlert::init() {
  if (!Layer::init()) return false;
  // Leaving early still counts as success, so create() yields an empty layer. poster_, close_ and
  // listener_ then stay null, which is why the touch methods test them.
  if (AlertIndex != kWebPosterFetch || !web::canFetch()) return true;  // nothing to fetch
  std::string address = web::documentAddress(web::kPosterService);
  if (address.empty()) return true;

  const bool land = landscape();
  poster_ = Sprite::create(land ? "web_poster1.png" : "web_posterPortrait.png");
  poster_->setPosition(design(land ? 512 : 384, kOffScreenY));
  poster_->setScale(scale_.min);
  poster_->setVisible(false);
  addChild(poster_);

  // Measured from the bundled picture before a download replaces it; placeCloseButton needs this
  // size as its reference.
  designSize_ = poster_->getContentSize();
  closePlace_ = land ? Vec2(885, 655) : Vec2(655, 885);
  close_ = ImageButton::create("web_close.png");
  close_->setPosition(closePlace_);
  close_->setPressedActionEnabled(true);
  close_->setZoomScale(0.01f);
  close_->addClickEventListener([this](Ref* sender) { onwebClose(sender); });
  // As a child of the poster the button travels with it, and its position is in the poster's own
  // picture coordinates.
  poster_->addChild(close_);

  listener_ = MultiTouchListener::create();
  listener_->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
  listener_->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
  listener_->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
  EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener_, this);

  // Sent last, because the response handlers work on the poster and the button created above.
  httpClient().get(address, [this](const HttpResponse& response) { onBannerDataReceived(response); },
                   web::kRequestTag, &requests_);
  return true;
}

void RingAlert::failDocument() {
  // Removal from the parent may release the last reference to this popup; the local one keeps it
  // alive until the method returns. The same holds in onwebCloseDelay.
  RefPtr<RingAlert> keep(this);
  AlertIndex = 0;
  RingIndex = kRingClosed;
  removeFromParent();
}

// ---- the banner document --------------------------------------------------------------------

void RingAlert::onBannerDataReceived(const HttpResponse& response) {
  // AlertIndex leaves this mode once the popup has failed or closed, and a response arriving after
  // that must not start a poster.
  if (AlertIndex != kWebPosterFetch) return;
  // The document's key for this turn (none outside 1..kPosterCount: the document is saved, no poster).
  const int n = settings().getInt(SettingKeys::getPosterTurnIndex);
  const std::string key = n >= 1 && n <= kPosterCount ? "banner" + std::to_string(n) : "";
  web::DocumentRead read = web::takeDocument(response, web::kPosterService, key,
                                             {"bannerlandscape", "bannerportrait", "ituneslink"});
  if (!read.path.empty()) documentPath_ = read.path;
  if (!read.document || read.document->entries.empty()) {
    failDocument();  // no poster to show
    return;
  }
  posterNumber_ = n;
  // The fields of an entry follow the order of the names passed to takeDocument: landscape
  // picture, portrait picture, store link. With several entries the last one wins. A link that is
  // not a store link becomes empty, and a tap on the poster is then refused.
  for (const auto& entry : read.document->entries) {
    webPosterURL = landscape() ? entry[0] : entry[1];
    webPosterGameLink = web::isStoreLink(entry[2]) ? entry[2] : std::string();
  }

  // The stored link is replaced before it is compared.
  const std::string linkKey = SettingKeys::webPosterGameLink(n);
  // The link identifies the poster: a different link under the same number means a new poster, so
  // the saved picture is ignored and the new one downloaded. With an unchanged link, the cache
  // flag decides between the file and a download.
  std::string stored = settings().getString(linkKey);
  settings().setString(linkKey, webPosterGameLink);
  if (stored != webPosterGameLink) {
    getProfilePictureFromServer(webPosterURL);
  } else if (settings().getBool(SettingKeys::isWebPosterLoadedInCache(n))) {
    showCachedPoster();
  } else {
    getProfilePictureFromServer(webPosterURL);
  }
}

// ---- the picture ----------------------------------------------------------------------------

void RingAlert::getProfilePictureFromServer(const std::string& url) {
  FC_LOG("%s", web::printable(url).c_str());
  if (!web::isWebAddress(url)) {
    FC_WARN("web poster: the picture address is not a web address; not fetched");
    return;  // like a failed picture: the poster stays hidden
  }
  web::requestPicture(url, web::kPosterPicture,
                      [this](const HttpResponse& response) { onPosterImageReceived(response); }, &requests_);
}

void RingAlert::onPosterImageReceived(const HttpResponse& response) {
  // A picture is used only if the request succeeded, the popup is still in poster mode and
  // isSplash is set; otherwise the poster stays hidden.
  if (!response.succeeded) return;
  if (AlertIndex != kWebPosterFetch) return;
  if (!isSplash) return;
  RefPtr<Texture> texture = web::decodePicture(response, web::kPosterPicture, posterFileName(posterNumber_));
  if (!texture) return;  // no picture: like a failed response
  showPoster(texture.get(), true);
}

void RingAlert::showCachedPoster() {
  std::optional<std::string> path = writablePath(posterFileName(posterNumber_));
  RefPtr<Texture> texture;
  if (path) texture = TextureCache::instance().loadUncached(*path);
  if (!texture) {
    // The saved picture is gone or damaged: forget it and download the poster again.
    settings().setBool(SettingKeys::isWebPosterLoadedInCache(posterNumber_), false);
    getProfilePictureFromServer(webPosterURL);
    return;
  }
  // The file has just been read, so onwebClose may set the cache flag again, and showPoster is
  // told not to save a second time.
  posterFileSaved_ = true;
  showPoster(texture.get(), false);
}

void RingAlert::placeCloseButton() {
  // The button keeps its place from the poster's top-right corner ((885, 655) on the
  // 950 x 700 design picture), whatever size the downloaded picture has...
  const Size picture = poster_->getContentSize();
  // The shift is the difference in size from the design picture. An 800 x 600 picture moves the
  // landscape place from (885, 655) to (735, 555), again 65 and 45 from the corner.
  Vec2 place = closePlace_ + Vec2(picture.width - designSize_.width, picture.height - designSize_.height);
  // ...and stays on the screen when the poster rests at the centre, so that it can always
  // be closed.
  const float x = landscape() ? 512 : 384;
  const float y = landscape() ? 384 : 512;
  // Lower-left corner of the resting poster on the screen. Subtracting it and dividing by the
  // scale turns the screen limits below into poster coordinates. For example, at scale 1 in a 1024
  // wide view, a 1200 wide picture has corner.x -88; a 60 wide button may then go no further right
  // than 1024 - 30 + 88 = 1082, so a place of 1135 is pulled back to 1082.
  const Vec2 corner = design(x, y) - Vec2(picture.width * scale_.min / 2, picture.height * scale_.min / 2);
  const Size button = close_->getContentSize();
  const float marginX = button.width * scale_.min / 2, marginY = button.height * scale_.min / 2;
  const Size visible = scale_.visibleSize;
  const float lowX = (marginX - corner.x) / scale_.min, highX = (visible.width - marginX - corner.x) / scale_.min;
  const float lowY = (marginY - corner.y) / scale_.min, highY = (visible.height - marginY - corner.y) / scale_.min;
  // std::clamp requires its lower bound not to exceed the upper one. The two limits can cross when
  // the view is smaller than the button, so they are sorted first.
  place.x = std::clamp(place.x, std::min(lowX, highX), std::max(lowX, highX));
  place.y = std::clamp(place.y, std::min(lowY, highY), std::max(lowY, highY));
  close_->setPosition(place);
}

void RingAlert::showPoster(Texture* texture, bool save) {
  isWebPosterLoaded = 1;
  web::showTexture(poster_, texture);
  // Must follow the texture change, since it measures the poster's current content size.
  placeCloseButton();
  poster_->setVisible(true);

  // Created on the first showing only. Order -1 puts it behind the poster, and it stretches on
  // both axes to cover the view, which the uniform poster scale would not do.
  if (!backdrop_) {
    backdrop_ = Sprite::create("black_screen.png");
    backdrop_->setPosition(design(landscape() ? 512 : 384, landscape() ? 384 : 512));
    backdrop_->setScale(scale_.sx, scale_.sy);
    backdrop_->setOpacity(0);
    addChild(backdrop_, -1);
    backdrop_->runAction(fadeTo(1, 145));
  }

  // Both orientations drop in to the centre: 30 above it, 30 below, then on it.
  const float x = landscape() ? 512 : 384;
  const float y = landscape() ? 384 : 512;
  poster_->stopAllActions();
  poster_->setPosition(design(x, kOffScreenY));
  std::vector<Action*> steps = {moveTo(0.4, design(x, y + 30)), moveTo(0.2, design(x, y - 30)),
                                moveTo(0.2, design(x, y))};
  // Saving is the last step, about 0.8 seconds after the start, when the poster has come to rest.
  // A poster from the cache skips it.
  if (save) steps.push_back(call([this] { generatePosterImage(); }));
  poster_->runAction(sequence(steps));
}

// Draws the poster's texture into an off-screen canvas and writes that as a PNG. A separate sprite
// is drawn instead of poster_, whose close button would otherwise end up in the picture and whose
// position belongs to the screen.
void RingAlert::generatePosterImage() {
  Texture* texture = poster_ ? poster_->getTexture() : nullptr;
  if (!texture || posterNumber_ < 1) return;
  const float width = float(texture->pixelWidth()) * scale_.min;
  const float height = float(texture->pixelHeight()) * scale_.min;
  Sprite* copy = Sprite::createWithTexture(texture);
  // Centred on the canvas so that the picture fills it exactly: 950 x 700 at scale 0.5 gives a 475
  // x 350 canvas with the copy at (237.5, 175).
  copy->setPosition(width / 2, height / 2);
  copy->setScale(scale_.min);
  addChild(copy);

  RenderTexture* canvas = RenderTexture::create(int(width), int(height));
  if (canvas) {
    canvas->beginWithClear(Color4F{0, 0, 0, 0});
    canvas->visitNode(copy);
    canvas->end();
    // The result decides whether onwebClose may set the cache flag. Without a canvas
    // posterFileSaved_ keeps its value.
    posterFileSaved_ = canvas->saveToFile(posterFileName(posterNumber_), ImageFormat::PNG, true);
  }
  if (!posterFileSaved_) FC_WARN("web poster: picture %d could not be saved", posterNumber_);
  // The copy stays a child of the layer, so it is hidden to keep it from being drawn on the
  // screen.
  copy->setVisible(false);
}

// ---- tap and close --------------------------------------------------------------------------

void RingAlert::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
  if (touches.empty() || !poster_) return;
  // The poster is a direct child of this layer, so its bounding box is compared in layer space.
  Vec2 point = convertToNodeSpace(touches.front()->getLocation());
  if (!poster_->isVisible() || !poster_->getBoundingBox().containsPoint(point)) return;
  audio().playEffect(kButtonSound);
  // Read back from the settings, where onBannerDataReceived stored the link under this poster's
  // number, and checked again before it is opened.
  webPosterGameLink = settings().getString(SettingKeys::webPosterGameLink(posterNumber_));
  if (!web::isStoreLink(webPosterGameLink)) {
    FC_WARN("web poster: no usable store link");
    return;
  }
  AdmobHelper::showMoreApps(webPosterGameLink.c_str());
  FC_LOG("Request to: %s", web::printable(webPosterGameLink).c_str());
}

void RingAlert::onTouchesMoved(const std::vector<Touch*>& touches, Event*) {
  if (touches.empty()) return;
  Vec2 location = touches.front()->getLocation();
  FC_LOG("Move: X= %f  and  Y=%f", location.x, location.y);
}

void RingAlert::onTouchesEnded(const std::vector<Touch*>&, Event*) {}

void RingAlert::onwebClose(Ref*) {
  // closing_ ignores further clicks during the exit animation, which would otherwise advance the
  // poster turn twice. A number below 1 means that no document was accepted.
  if (AlertIndex != kWebPosterFetch || closing_ || posterNumber_ < 1) return;
  closing_ = true;
  audio().playEffect(kButtonSound);
  // Taps on the poster are cut off before it starts to leave, so touching it on the way out does
  // not open the store. The close button is separate and is disabled below.
  TouchStatus(false);

  const int n = posterNumber_;
  // The cache flag only stands for a picture file that exists.
  if (posterFileSaved_) settings().setBool(SettingKeys::isWebPosterLoadedInCache(n), true);
  close_->setEnabled(false);
  settings().setInt(SettingKeys::lastPosterWas, n);
  // The next popup asks for the following banner; after number kPosterCount the turn starts again
  // at 1.
  settings().setInt(SettingKeys::getPosterTurnIndex, n + 1 > kPosterCount ? 1 : n + 1);

  const float x = landscape() ? 512 : 384;
  const float y = landscape() ? 384 : 512;
  poster_->stopAllActions();  // a close during the drop-in: no picture is saved
  // The exit takes 1.0 second in all. The opener gets its close signal only from onwebCloseDelay
  // at the end, so it does not resume while the poster is still on the screen.
  poster_->runAction(sequence({moveTo(0.3, design(x, y + 30)), moveTo(0.3, design(x, y - 30)),
                               moveTo(0.4, design(x, kOffScreenY)), call([this] { onwebCloseDelay(); })}));
}

void RingAlert::onwebCloseDelay() {
  RefPtr<RingAlert> keep(this);
  // The globals are written before the removal: RingIndex releases the waiting opener,
  // isWebPosterLoaded goes from 1 (shown) to 2 (closed), and AlertIndex leaves the fetch mode.
  RingIndex = kRingClosed;
  isWebPosterLoaded = 2;
  AlertIndex = 0;
  removeFromParent();
}

void RingAlert::TouchStatus(bool on) {
  if (listener_) listener_->setEnabled(on);
}

// Also false when init returned early and created no listener.
bool RingAlert::isTouchEnabled() const { return listener_ && listener_->isEnabled(); }
