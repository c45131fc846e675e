/*
 * Fetches a game's store link and icon in two chained requests, a document and then the picture it
 * names, and stores them in globals that outlast this layer. requestNewGameIconWeb starts the
 * chain, and each handler runs the next step only if its own succeeded. A failure ends the chain
 * without a retry. The frame becomes visible only once a decoded picture is at hand.
 */
#include "screens/FeaturedGame.h"

#include "app/Globals.h"
#include "app/WebDocuments.h"
#include "platform/draw/Sprite.h"
#include "platform/log/Log.h"

using namespace platform;

FeaturedGame::FeaturedGame() = default;
FeaturedGame::~FeaturedGame() = default;

bool FeaturedGame::init(Sprite* frame, Sprite* icon) {
  if (!Layer::init()) return false;
  // Held by reference, so both sprites still exist when the picture arrives.
  frame_ = frame;
  icon_ = icon;
  return true;
}

void FeaturedGame::requestNewGameIconWeb() {
  if (isNewGameTextureLoaded && webNewGameTexture[0]) return;  // shown by the home screen
  if (!web::canFetch()) return;  // offline: the frame stays hidden on this visit
  std::string address = web::documentAddress(web::kFeaturedGameService);
  if (address.empty()) return;
  httpClient().get(address, [this](const HttpResponse& response) { onNewGameDataReceived(response); }, {}, &requests_);
}

void FeaturedGame::onNewGameDataReceived(const HttpResponse& response) {
  // Whatever fails, nothing changes: the next home screen asks again.
  web::DocumentRead read =
      web::takeDocument(response, web::kFeaturedGameService, "singlegame", {"icon", "ituneslink"});
  // The path is kept even when the document could not be read, as long as one was reported.
  if (!read.path.empty()) documentPath_ = read.path;
  if (!read.document) return;
  const auto& entries = read.document->entries;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    webStrIconURL1[1] = entries[i][0];
    // Written before the icon is asked for; a link that is not a store link becomes an empty
    // string.
    webIconLink_Stable = web::isStoreLink(entries[i][1]) ? entries[i][1] : std::string();
    FC_LOG("URL Value icon is%d: %s", int(i), web::printable(webStrIconURL1[1]).c_str());
  }
  getProfilePictureFromServer(webStrIconURL1[1]);
}

void FeaturedGame::getProfilePictureFromServer(const std::string& url) {
  FC_LOG("%s", web::printable(url).c_str());
  if (!web::isWebAddress(url)) {
    FC_WARN("featured game: the icon address is not a web address; not fetched");
    return;
  }
  web::requestPicture(url, web::kIconPicture, [this](const HttpResponse& response) { onNewGameIconReceived(response); },
                      &requests_);
}

void FeaturedGame::onNewGameIconReceived(const HttpResponse& response) {
  if (!response.succeeded) return;
  if (!isSplash) return;  // the home screen that asked is going: nothing is recorded
  RefPtr<Texture> texture = web::decodePicture(response, web::kIconPicture, "web_new_game_icon");
  if (!texture) return;  // no picture: like a failed response
  if (frame_) frame_->setVisible(true);
  web::showTexture(icon_.get(), texture.get());
  webNewGameTexture[0] = texture;
  // Set after the texture is stored; requestNewGameIconWeb skips the download only when both are
  // there.
  isNewGameTextureLoaded = true;
}
