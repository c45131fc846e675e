#pragma once
// RingAlert_MoreGame: the more-games list, a popup with a scrolling list of the maker's
// other games (icon, name; a tap opens the store link through the host).
//
// Openers write AlertIndex_MoreGame = 200 and add it at z 101 with tag 1001. Creation:
//  - every icon already loaded (isLoadedAllImageFromServer 1): the list is rebuilt from
//    memory (webStrName, webTexture) and pops in; no request;
//  - online with a web-service host: a connecting layer, and the list document
//    ("moregame.json", key "moregame": "icon", "ituneslink", "appname") is fetched; once it
//    is read the icons are fetched one after another, the list showing from the first one;
//    isLoadedAllImageFromServer becomes 1 with the last;
//  - offline: the close signal at once and the message "No connection to store".
//
// The close signal is RingIndex 20 with isWebPosterLoaded 2 and AlertIndex_MoreGame 0.
// Responses count only while AlertIndex_MoreGame is 200 and, for icons, while the home
// screen that asked for them is still shown (isSplash); nothing of a released list runs.
//
// At most min(CallCount, 100) entries are laid out (two per row, 128 apart) and copied from
// the document; a longer document's other entries are not read.

#include <string>
#include <vector>

#include "app/DesignScale.h"
#include "platform/core/Scene.h"
#include "platform/input/EventListener.h"
#include "platform/net/HttpClient.h"

namespace platform {
class ImageButton;
class Label;
class Ref;
class ScrollView;
class Sprite;
class Touch;
class Event;
}  // namespace platform

class RingAlert_MoreGame : public platform::Layer {
 public:
  static constexpr int kZOrder = 101;
  static constexpr int kTag = 1001;
  static constexpr int kConnectingZOrder = 15;
  static constexpr float kRowHeight = 128;
  // The entries the global arrays hold.
  static constexpr int kMaxEntries = 100;

  static RingAlert_MoreGame* create() { return platform::createObject<RingAlert_MoreGame>(); }
  bool init() override;
  // Leaving the tree drops the answers still to come, whoever still holds the layer.
  void onExit() override;
  std::string className() const override { return "RingAlert_MoreGame"; }

  // Click of entry button i (its tag): opens the entry's store link through the host.
  void onwebMoreApp(platform::Ref* sender);
  // Click of the close button: the frame shrinks away, then onwebCloseDelay().
  void onwebClose(platform::Ref* sender);
  // The close signal and removal.
  void onwebCloseDelay();
  void TouchStatus(bool on);

  // The steps of the fetch: the document's response checked, saved and read
  // (web::takeDocument), then the pictures it names.
  void onMoreGameDataReceived(const platform::HttpResponse& response);
  void getProfilePictureFromServer(const std::string& url);
  void onGameIconReceived(const platform::HttpResponse& response);

  void onTouchesBegan(const std::vector<platform::Touch*>& touches, platform::Event* event);
  void onTouchesMoved(const std::vector<platform::Touch*>& touches, platform::Event* event);
  void onTouchesEnded(const std::vector<platform::Touch*>& touches, platform::Event* event);

  // The number of entries laid out: CallCount, within 0..kMaxEntries.
  static int entryCount();

  // ---- what it shows (tests and diagnostics) ---------------------------------------------
  platform::Sprite* backdrop() const { return backdrop_; }
  platform::Sprite* frame() const { return frame_; }
  platform::ScrollView* scrollView() const { return scroll_; }
  platform::ImageButton* entryButton(int i) const;
  platform::Sprite* entryIcon(int i) const;
  platform::Label* entryLabel(int i) const;
  platform::ImageButton* closeButton() const { return close_; }
  platform::Layer* connectingLayer() const { return connecting_; }
  int iconsReceived() const { return iconsReceived_; }
  bool isTouchEnabled() const;
  const std::string& documentPath() const { return documentPath_; }

  RingAlert_MoreGame();
  ~RingAlert_MoreGame() override;

 private:
  bool landscape() const;
  void buildListView(bool shown);
  void addConnectingLayer();
  void removeConnectingLayer();
  void popIn();
  // The document could not be had: close signal, the list stays attached and empty.
  void failFetch();

  const DesignScale scale_ = DesignScale::ofView();

  // Children (of the layer, the frame or the scroll view); the tree owns them.
  platform::Sprite* backdrop_ = nullptr;
  platform::Sprite* frame_ = nullptr;
  platform::ScrollView* scroll_ = nullptr;
  std::vector<platform::ImageButton*> buttons_;
  std::vector<platform::Sprite*> icons_;
  std::vector<platform::Label*> labels_;
  platform::ImageButton* overlay_ = nullptr;
  platform::ImageButton* close_ = nullptr;
  platform::Layer* connecting_ = nullptr;
  platform::MultiTouchListener* listener_ = nullptr;  // held by the dispatcher

  int iconsReceived_ = 0;
  int columnToggle_ = 0;
  bool closing_ = false;
  std::string documentPath_;

  platform::HttpOwner requests_;  // drops the pending responses when this goes
};
