#pragma once
// RingAlert: the web poster, a full-screen popup advertising one of the maker's apps with a
// large picture that drops in from below; a tap on it opens the app's store link through
// the host, its close button sends it away.
//
// The home screen writes AlertIndex = 201 and adds it (z 102, tag 102) on its odd visits
// while online. The banner document ("bannerFile.json", keys "banner1" .. "banner5", fields
// "bannerlandscape", "bannerportrait", "ituneslink"; the last entry of the key wins) names
// five posters, shown in turn: "getPosterTurnIndex" holds the number N of the next one and
// advances (6 wraps to 1) when a poster is closed with its button.
//
// Each poster's picture is kept as "webPoster%d.png" (N) in the writable directory, drawn at
// the min scale. A poster whose link ("webPosterGameLink%d") has not changed since it was
// last shown and closed ("isWebPosterLoadedInCache%d") is shown from that file; otherwise it
// is downloaded again.
//
//   fetching   attached, poster hidden; a failed or empty document: AlertIndex 0,
//              RingIndex 20, removal
//   shown      picture visible, backdrop fading to 145, isWebPosterLoaded 1
//   closing    close button off, poster leaving (1 s)
//   closed     removed; RingIndex 20, isWebPosterLoaded 2, AlertIndex 0
//
// The poster number is the one its document was handled for: the picture is saved under it
// and its cache flag is set at close only when that file was written (or the poster came
// from it). Responses count only while AlertIndex is 201 and, for pictures, while the home
// screen is shown (isSplash); nothing of a released poster runs.

#include <string>
#include <vector>

#include "app/DesignScale.h"
#include "platform/core/Scene.h"
#include "platform/input/EventListener.h"
#include "platform/net/HttpClient.h"

namespace platform {
class ImageButton;
class Ref;
class Sprite;
class Texture;
class Touch;
class Event;
}  // namespace platform

class RingAlert : public platform::Layer {
 public:
  static constexpr int kZOrder = 102;
  static constexpr int kTag = 102;
  static constexpr int kPosterCount = 5;

  static RingAlert* create() { return platform::createObject<RingAlert>(); }
  bool init() override;
  // Leaving the tree drops the answers still to come, whoever still holds the layer.
  void onExit() override;
  std::string className() const override { return "RingAlert"; }

  void onwebClose(platform::Ref* sender);
  void onwebCloseDelay();
  void TouchStatus(bool on);
  // Saves the shown picture at the min scale as "webPoster%d.png" of its poster.
  void generatePosterImage();

  // The steps of the fetch: the document's response checked, saved and read
  // (web::takeDocument), then the pictures it names.
  void onBannerDataReceived(const platform::HttpResponse& response);
  void getProfilePictureFromServer(const std::string& url);
  void onPosterImageReceived(const platform::HttpResponse& response);

  void onTouchesBegan(const std::vector<platform::Touch*>& touches, platform::Event* event);
  void onTouchesMoved(const std::vector<platform::Touch*>& touches, platform::Event* event);
  void onTouchesEnded(const std::vector<platform::Touch*>& touches, platform::Event* event);

  // "webPoster%d.png" of poster n.
  static std::string posterFileName(int n);

  // ---- what it shows (tests and diagnostics) ---------------------------------------------
  platform::Sprite* poster() const { return poster_; }
  platform::ImageButton* closeButton() const { return close_; }
  platform::Sprite* backdrop() const { return backdrop_; }
  // The poster number its document was handled for (0 before).
  int posterNumber() const { return posterNumber_; }
  // The poster's picture file has been written, or the poster was shown from it.
  bool isPosterFileSaved() const { return posterFileSaved_; }
  bool isTouchEnabled() const;
  const std::string& documentPath() const { return documentPath_; }

  RingAlert();
  ~RingAlert() override;

 private:
  bool landscape() const;
  platform::Vec2 design(float x, float y) const;
  // The poster shows the texture, the backdrop fades in and the poster drops in; then the
  // picture is saved unless it came from its file.
  void showPoster(platform::Texture* texture, bool save);
  void showCachedPoster();
  // Puts the close button at its place on the picture now shown.
  void placeCloseButton();
  // The document could not be had: AlertIndex 0, RingIndex 20, removal.
  void failDocument();

  const DesignScale scale_ = DesignScale::ofView();
  std::string documentPath_;

  // Children (the close button: of the poster); the tree owns them.
  platform::Sprite* poster_ = nullptr;
  platform::ImageButton* close_ = nullptr;
  platform::Sprite* backdrop_ = nullptr;
  platform::MultiTouchListener* listener_ = nullptr;  // held by the dispatcher

  platform::Size designSize_;  // the poster picture the close button's place is given on
  platform::Vec2 closePlace_;
  int posterNumber_ = 0;
  bool posterFileSaved_ = false;
  bool closing_ = false;

  platform::HttpOwner requests_;  // drops the pending responses when this goes
};
