// The home screen fed by a hostile web service: pictures that lie about their size, are cut
// off, too large or over their byte cap, documents of absurd texts or size. Each gives a
// failed response or a bounded document, never a grey picture or a stalled game, and the
// visit's memory stays bounded.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <cstdlib>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "app/WebDocuments.h"
#include "main/GameScenes.h"
#include "platform/draw/Label.h"
#include "platform/draw/Sprite.h"
#include "platform/driver/Harness.h"
#include "popups/RingAlert.h"
#include "popups/RingAlert_MoreGame.h"
#include "screens/Splash.h"
#include "tests/support/HostilePictures.h"
#include "tests/support/ScreenTestSupport.h"
#include "tests/support/TempDirectory.h"
#include "AppTestSupport.h"
#include "WebTestSupport.h"

using namespace platform;
using namespace web_test;

namespace {

constexpr int kListEntries = 16;

std::string featuredDocument(const std::string& icon) {
  return R"({"singlegame":[{"icon":")" + icon + R"(","ituneslink":"market://featured"}]})";
}
std::string posterDocument(const std::string& picture) {
  return R"({"banner1":[{"bannerlandscape":")" + picture + R"(","bannerportrait":"","ituneslink":"market://poster"}]})";
}
// A more-games document; entry i is named names[i] (or "Game i") and shows icons[i] (or the last one).
std::string listDocument(const std::vector<std::string>& icons, const std::vector<std::string>& names = {}) {
  std::string text = R"({"moregame":[)";
  for (int i = 0; i < kListEntries; ++i) {
    const std::string& icon = icons[std::min<std::size_t>(std::size_t(i), icons.size() - 1)];
    const std::string name = std::size_t(i) < names.size() ? names[std::size_t(i)] : "Game " + std::to_string(i);
    text += std::string(i ? "," : "") + R"({"icon":")" + icon + R"(","ituneslink":"market://game/)" +
            std::to_string(i) + R"(","appname":")" + name + R"("})";
  }
  return text + "]}";
}

// A picture of noise, which PNG and JPEG cannot squeeze: the largest body a picture of that
// size has.
std::string noisePicture(int width, int height, ImageFormat format) {
  Image image(width, height);
  unsigned state = 12345;
  for (std::uint8_t& byte : image.pixels) {
    state = state * 1103515245u + 12345u;
    byte = std::uint8_t(state >> 24);
  }
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  auto bytes = image.encode(format);
  return std::string(bytes->begin(), bytes->end());
}

class HostileWebInput : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    registerGameScenes();
  }
  // One home screen visit of a fresh run, online against the server, until every answer is in.
  void visitHome() {
    HeadlessOptions options;
    options.online = true;
    newHarness(options);
    goOnline(h(), server);
    resetGlobals();
    if (!app_) app_ = std::make_unique<AppDelegate>();
    ASSERT_TRUE(h().start(app_->application()));
    h().wait(3.6);  // the loading screen
    ASSERT_EQ(h().sceneName(), "Splash");
    ASSERT_TRUE(settle(h()));
  }
  Splash* home() const { return screen_test::runningScreen<Splash>(); }
  RingAlert* poster() const { return dynamic_cast<RingAlert*>(home()->getChildByTag(RingAlert::kTag)); }
  RingAlert_MoreGame* list() const {
    return dynamic_cast<RingAlert_MoreGame*>(home()->getChildByTag(RingAlert_MoreGame::kTag));
  }
  bool posterShown() const { return poster() && poster()->poster()->isVisible(); }

  LocalWebServer server;
  std::unique_ptr<AppDelegate> app_;
};

std::size_t linesNaming(const std::string& log, const std::string& part) {
  std::size_t count = 0, at = 0;
  while ((at = log.find(part, at)) != std::string::npos) {
    ++count;
    at = log.find('\n', at);
  }
  return count;
}

TEST_F(HostileWebInput, HostilePicturesAreFailedResponsesAndRealOnesAtTheLimitShow) {
  const auto icons = test_support::hostilePictures(web::kIconPicture.maxSide);
  const auto posters = test_support::hostilePictures(web::kPosterPicture.maxSide);
  ASSERT_EQ(icons.size(), posters.size());
  for (std::size_t i = 0; i < icons.size(); ++i) {
    const auto& icon = icons[i];
    const auto& picture = posters[i];
    ASSERT_EQ(icon.name, picture.name);
    const std::string featuredPath = "/featured/" + icon.fileName, posterPath = "/poster/" + picture.fileName,
                      listPath = "/more/" + icon.fileName;
    server.serve(featuredPath, icon.bytes);
    server.serve(listPath, icon.bytes);
    server.serve(posterPath, picture.bytes);
    server.serve(kFeaturedGamePath, featuredDocument(server.url(featuredPath)));
    server.serve(kPosterPath, posterDocument(server.url(posterPath)));
    server.serve(kMoreGamesPath, listDocument({server.url(listPath)}));
    ::testing::internal::CaptureStderr();
    visitHome();
    const std::string log = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(isNewGameTextureLoaded, icon.shows) << icon.name;
    EXPECT_EQ(home()->featuredGameFrame()->isVisible(), icon.shows) << icon.name;
    EXPECT_EQ(isLoadedAllImageFromServer == 1, icon.shows) << icon.name;
    EXPECT_EQ(posterShown(), picture.shows) << picture.name;
    if (icon.shows) {
      EXPECT_EQ(webNewGameTexture[0]->pixelWidth(), icon.width) << icon.name;
      EXPECT_EQ(webTexture[kListEntries - 1]->pixelHeight(), icon.height) << icon.name;
      EXPECT_EQ(poster()->poster()->getTexture()->pixelWidth(), picture.width) << picture.name;
    } else {
      // One line naming each refused address; the list asks for no icon after a refused one.
      EXPECT_EQ(linesNaming(log, "web picture " + server.url(featuredPath)), 1u) << icon.name;
      EXPECT_EQ(linesNaming(log, "web picture " + server.url(listPath)), 1u) << icon.name;
      EXPECT_EQ(linesNaming(log, "web picture " + server.url(posterPath)), 1u) << picture.name;
      EXPECT_EQ(server.hits(listPath), 1) << icon.name;
      // Given up, as when its document cannot be had: its close signal, nothing shown.
      EXPECT_EQ(AlertIndex_MoreGame, 0) << icon.name;
      EXPECT_FALSE(list() && list()->frame() && list()->frame()->isVisible()) << icon.name;
    }
  }
}

TEST_F(HostileWebInput, APictureOverItsByteCapIsAFailedResponse) {
  // PNG readers stop at the picture's end: what follows only makes the body longer.
  const std::string png = pngPicture(40, 40, {0, 120, 0, 255});
  struct Case {
    const char* name;
    std::size_t iconBytes;
    std::size_t posterBytes;
    bool shows;
  } cases[] = {
      {"at the caps", web::kIconPicture.maxBytes, web::kPosterPicture.maxBytes, true},
      {"one byte over", web::kIconPicture.maxBytes + 1, web::kPosterPicture.maxBytes + 1, false},
  };
  for (const Case& c : cases) {
    std::string icon = png, picture = png;
    icon.resize(c.iconBytes, '\0');
    picture.resize(c.posterBytes, '\0');
    server.serve("/icon.png", icon);
    server.serve("/poster.png", picture);
    server.serve(kFeaturedGamePath, featuredDocument(server.url("/icon.png")));
    server.serve(kPosterPath, posterDocument(server.url("/poster.png")));
    server.serve(kMoreGamesPath, listDocument({server.url("/icon.png")}));
    visitHome();
    EXPECT_EQ(isNewGameTextureLoaded, c.shows) << c.name;
    EXPECT_EQ(isLoadedAllImageFromServer == 1, c.shows) << c.name;
    EXPECT_EQ(posterShown(), c.shows) << c.name;
  }
}

TEST_F(HostileWebInput, AbsurdDocumentsAreReadInBoundedTimeWithTheirNamesCutToTheLabels) {
  const std::string longName(4'000'000, 'N');
  // "Pâtisserie" again and again: two-byte characters, the cut falls inside one unless it
  // keeps to character boundaries.
  std::string accented;
  while (accented.size() < 100'000) accented += "P\xc3\xa2tisserie ";
  const std::string longAddress = "http://127.0.0.1:1/" + std::string(4'000'000, 'a') + ".png";
  const std::string overCap(HttpClientOptions{}.maxBodyBytes + 1, ' ');
  struct Case {
    const char* name;
    std::string list;     // the more-games document; "": a good one
    std::string featured; // the featured game's document; "": a good one
    bool listLoaded;
    std::string firstName;  // of the list's first entry
    bool featuredShows;
  };
  server.serve("/icon.png", pngPicture(30, 30, {0, 0, 160, 255}));
  const std::string icon = server.url("/icon.png");
  const Case cases[] = {
      {"names of 4 MB", listDocument({icon}, {longName, longName}), "", true, std::string(28, 'N'), true},
      {"names of two-byte characters", listDocument({icon}, {accented}), "", true, "P\xc3\xa2tisserie P\xc3\xa2tisserie P\xc3\xa2tiss", true},
      {"icon addresses of 4 MB", listDocument({longAddress}), featuredDocument(longAddress), false, "", false},
      {"documents over the byte cap", overCap, overCap, false, "", false},
      {"a featured game of 200,000 entries", "",
       [&] {
         std::string text = R"({"singlegame":[)";
         for (int i = 0; i < 200'000; ++i) text += R"({"icon":"","ituneslink":""},)";
         return text + R"({"icon":")" + icon + R"(","ituneslink":"market://last"}]})";
       }(),
       true, "Game 0", true},
  };
  for (const Case& c : cases) {
    server.serve(kMoreGamesPath, c.list.empty() ? listDocument({icon}) : c.list);
    server.serve(kFeaturedGamePath, c.featured.empty() ? featuredDocument(icon) : c.featured);
    server.serve(kPosterPath, posterDocument(icon));
    visitHome();
    EXPECT_EQ(isLoadedAllImageFromServer == 1, c.listLoaded) << c.name;
    EXPECT_EQ(isNewGameTextureLoaded, c.featuredShows) << c.name;
    EXPECT_TRUE(posterShown()) << c.name;  // the poster's own document is good
    if (c.listLoaded) {
      ASSERT_NE(list(), nullptr) << c.name;
      EXPECT_EQ(webStrName[0], c.firstName) << c.name;
      EXPECT_EQ(list()->entryLabel(0)->getString(), c.firstName) << c.name;
      EXPECT_EQ(list()->entryLabel(kListEntries - 1)->getString(), "Game 15") << c.name;
    }
  }
}

// The peak resident memory of a home screen visit run by the probe program in a process of
// its own (so that this test's server and its answers do not count), in bytes; 0 when the
// probe failed.
std::size_t peakOfHomeVisit(const std::string& host) {
  test_support::TempDirectory folder;
  const std::string probe = FC_BINARY_DIR "/tests/home_visit_probe";
  std::vector<std::string> words = {probe, host, folder.file("data"), folder.file("peak")};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // Under AddressSanitizer a process's resident memory also holds the blocks it freed, up to
  // 256 MB that the sanitizer keeps back to catch a use after free: that store is the
  // sanitizer's, not the game's, so the probe keeps at most 32 MB of it.
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    if (std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0) environment.emplace_back(*e);
  }
#if defined(__SANITIZE_ADDRESS__)
  const char* asan = std::getenv("ASAN_OPTIONS");
  environment.push_back(std::string("ASAN_OPTIONS=") + (asan && *asan ? std::string(asan) + ":" : "") +
                        "quarantine_size_mb=32");
#else
  if (const char* asan = std::getenv("ASAN_OPTIONS")) environment.push_back(std::string("ASAN_OPTIONS=") + asan);
#endif
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, probe.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
    ADD_FAILURE() << "cannot start " << probe;
    return 0;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << "the probe's visit did not get every answer (status " << status << ")";
    return 0;
  }
  std::size_t peak = 0;
  std::ifstream(folder.file("peak")) >> peak;
  return peak;
}

TEST_F(HostileWebInput, AHomeScreenVisitFedTheWorstInputPeaksUnder200MB) {
  // Every picture as large as it may be, in the most bytes a picture that size has; the list's
  // names as long as the document's byte cap allows.
  const int iconSide = web::kIconPicture.maxSide, posterSide = web::kPosterPicture.maxSide;
  server.serve("/featured.png", noisePicture(iconSide, iconSide, ImageFormat::PNG));
  server.serve("/poster.png", noisePicture(posterSide, posterSide, ImageFormat::PNG));
  std::vector<std::string> icons;
  for (int i = 0; i < kListEntries; ++i) {
    const std::string path = "/more/" + std::to_string(i) + ".png";
    server.serve(path, noisePicture(iconSide, iconSide, ImageFormat::PNG));
    icons.push_back(server.url(path));
  }
  const std::string longName(3'900'000, 'N');
  server.serve(kFeaturedGamePath, featuredDocument(server.url("/featured.png")));
  server.serve(kPosterPath, posterDocument(server.url("/poster.png")));
  server.serve(kMoreGamesPath, listDocument(icons, {longName, longName}));

  const std::size_t peak = peakOfHomeVisit(server.host());
  ASSERT_GT(peak, 0u);
  ASSERT_EQ(server.hits(icons.back().substr(server.host().size())), 1);
  std::printf("home screen visit, worst web input: peak %zu MB\n", peak >> 20);
  RecordProperty("peakMegabytes", int(peak >> 20));
  EXPECT_LT(peak, std::size_t(200) << 20);
}

}  // namespace
