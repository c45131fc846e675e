#pragma once
// FeaturedGame: the download behind the featured app of the maker on the home screen. The
// home screen builds the framed, pulsing icon at its lower right corner (frame hidden until
// an icon is there) and, when no icon has been downloaded in this run yet, hands the frame
// and its icon sprite to a FeaturedGame that it adds as its child:
//
//   FeaturedGame* featured = FeaturedGame::create(frame, icon);
//   addChild(featured, FeaturedGame::kZOrder);
//   featured->requestNewGameIconWeb();
//
// The icon comes from the featured-game document ("singlegame.json", key "singlegame",
// fields "icon" and "ituneslink"; the last entry wins). Once the icon has arrived it is
// recorded (webNewGameTexture[0], isNewGameTextureLoaded, webIconLink_Stable) and every
// later home screen shows it at once without a request, also offline.
//
// The icon is recorded only while isSplash holds (the home screen that asked is still
// shown); a picture arriving later is dropped and the next home screen asks again. Nothing
// of a released FeaturedGame runs: its requests die with it.

#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/net/HttpClient.h"

namespace platform {
class Sprite;
}

class FeaturedGame : public platform::Layer {
 public:
  // Where the home screen adds it.
  static constexpr int kZOrder = 14;

  // A component for the home screen's frame and its icon sprite (null: nothing is shown).
  static FeaturedGame* create(platform::Sprite* frame, platform::Sprite* icon) {
    return platform::createObject<FeaturedGame>(frame, icon);
  }
  bool init(platform::Sprite* frame, platform::Sprite* icon);
  std::string className() const override { return "FeaturedGame"; }

  // Asks for the document when the icon has not been downloaded in this run and the game is
  // online (a web-service host is configured and the host reports a connection).
  void requestNewGameIconWeb();

  // The steps of the fetch: the document's response checked, saved and read
  // (web::takeDocument), then the pictures it names.
  void onNewGameDataReceived(const platform::HttpResponse& response);
  void getProfilePictureFromServer(const std::string& url);
  void onNewGameIconReceived(const platform::HttpResponse& response);

  // The file last written or read (writable directory + "singlegame.json").
  const std::string& documentPath() const { return documentPath_; }

  FeaturedGame();
  ~FeaturedGame() override;

 private:
  platform::RefPtr<platform::Sprite> frame_;
  platform::RefPtr<platform::Sprite> icon_;
  std::string documentPath_;
  platform::HttpOwner requests_;  // drops the pending responses when this goes
};
