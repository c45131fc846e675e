// The game launched headless against a local web server, as a player meets the maker's web
// services on the home screen: the poster drops in and is closed, the featured game's icon
// appears, and the more-games button opens the list with its icons.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "main/GameScenes.h"
#include "app/SettingsKeys.h"
#include "screens/Splash.h"
#include "platform/draw/Label.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/driver/Harness.h"
#include "platform/files/Files.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ImageButton.h"
#include "popups/RingAlert.h"
#include "popups/RingAlert_MoreGame.h"
#include "AppTestSupport.h"
#include "tests/support/ScreenTestSupport.h"
#include "WebTestSupport.h"

using namespace platform;
using namespace web_test;

namespace {

class WebServicesPlayed : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    registerGameScenes();
  }
  LocalWebServer server;
};

TEST_F(WebServicesPlayed, PosterFeaturedGameAndMoreGamesOnTheFirstHomeScreen) {
  const std::string featured = R"({"singlegame":[{"icon":")" + server.url("/f/old.png") +
                               R"(","ituneslink":"market://old"},{"icon":")" + server.url("/f/new.png") +
                               R"(","ituneslink":"market://featured"}]})";
  server.serve(kFeaturedGamePath, featured);
  server.serve("/f/new.png", pngPicture(96, 96, {10, 160, 10, 255}));
  server.serve(kPosterPath, R"({"banner1":[{"bannerlandscape":")" + server.url("/p/1.png") +
                                R"(","bannerportrait":"","ituneslink":"market://poster1"}]})");
  server.serve("/p/1.png", pngPicture(600, 400, {240, 200, 0, 255}));
  std::string list = R"({"moregame":[)";
  for (int i = 0; i < 16; ++i) {
    server.serve("/m/" + std::to_string(i) + ".png", pngPicture(64, 64, {0, 0, uint8_t(100 + i), 255}));
    list += std::string(i ? "," : "") + R"({"icon":")" + server.url("/m/" + std::to_string(i) + ".png") +
            R"(","ituneslink":"market://more/)" + std::to_string(i) + R"(","appname":"More )" + std::to_string(i) + R"("})";
  }
  server.serve(kMoreGamesPath, list + "]}");

  HeadlessOptions options;
  options.visibleSize = Size(1280, 720);
  options.online = true;
  harness_ = std::make_unique<Harness>(options);
  Harness& h = *harness_;
  goOnline(h, server);
  AppDelegate app;
  ASSERT_TRUE(h.start(app.application()));
  h.wait(3.6);  // the loading screen
  ASSERT_EQ(h.sceneName(), "Splash");
  Splash* home = screen_test::runningScreen<Splash>();

  auto poster = [&] { return dynamic_cast<RingAlert*>(home->getChildByTag(RingAlert::kTag)); };
  ASSERT_TRUE(pumpUntil(h, [&] {
    return isNewGameTextureLoaded && isLoadedAllImageFromServer == 1 && poster() && poster()->poster()->isVisible();
  }));

  // The featured game: its document saved as it came, the last entry's icon shown.
  EXPECT_EQ(readFileText(*writablePath("singlegame.json")), featured);
  EXPECT_TRUE(home->featuredGameFrame()->isVisible());
  EXPECT_EQ(webIconLink_Stable, "market://featured");
  EXPECT_EQ(server.hits("/f/old.png"), 0);

  // The poster: shown, saved at the min scale (0.9375) once it has dropped in, closed.
  h.wait(1.0);
  auto saved = Image::decodeFile(*writablePath("webPoster1.png"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->width, 562);
  EXPECT_EQ(saved->height, 375);
  h.wait(Splash::kIntroSeconds);
  h.tap(screen_test::onScreen(poster()->closeButton()));
  h.wait(1.1);
  EXPECT_EQ(poster(), nullptr);
  EXPECT_EQ(h.settings().getInt(SettingKeys::getPosterTurnIndex), 2);
  EXPECT_TRUE(h.settings().getBool(SettingKeys::isWebPosterLoadedInCache(1)));
  EXPECT_TRUE(home->isTouchOn());

  // More games: the list loaded off screen, opened at once with its icons.
  h.http();
  h.tap(screen_test::onScreen(home->moreGamesSprite()));
  h.wait(0.8);
  RingAlert_MoreGame* shown = nullptr;
  for (Node* child : home->getChildren()) {
    auto* candidate = dynamic_cast<RingAlert_MoreGame*>(child);
    if (candidate && candidate->getScale() == 1 && candidate->frame() && candidate->frame()->isVisible()) shown = candidate;
  }
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(matching(h.http(), "GET").empty());
  for (int i = 0; i < 16; ++i) EXPECT_EQ(shown->entryIcon(i)->getTexture(), webTexture[i].get()) << i;
  EXPECT_EQ(shown->entryLabel(4)->getString(), "More 4");
}

}  // namespace
