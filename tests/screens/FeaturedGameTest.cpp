// The featured game on the home screen, against a local web server: its document saved and
// read, the last entry's icon shown and kept for the run, and every answer that must change
// nothing (failures, bad documents and pictures, late answers).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Globals.h"
#include "app/ScreenManager.h"
#include "platform/config/Config.h"
#include "platform/draw/Sprite.h"
#include "platform/driver/Harness.h"
#include "platform/files/Files.h"
#include "platform/host/RecordingHost.h"
#include "platform/net/HttpClient.h"
#include "screens/Splash.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/WebTestSupport.h"
#include "tests/support/ScreenTestSupport.h"

using namespace platform;
using namespace web_test;

namespace {

// Two opaque, clearly different colours, so that one pixel read back from a texture tells which of
// the two served pictures it came from.
const Color4B kRed{200, 0, 0, 255};
const Color4B kBlue{0, 0, 200, 255};

// Entries are pasted in as they are and the caller puts the commas between them; an empty string
// gives a well-formed document with an empty array.
std::string featuredDocument(const std::string& entries) { return R"({"singlegame":[)" + entries + "]}"; }
// Nothing is escaped, so neither value may hold a quote or a backslash. The icon address follows
// its opening quote directly, which the table of bad answers relies on when it inserts the
// server's address.
std::string featuredEntry(const std::string& icon, const std::string& link) {
  return R"({"icon":")" + icon + R"(","ituneslink":")" + link + R"("})";
}

// Tests first tell the server what to answer, then call start(), which brings up a fresh harness
// and home screen, and then pump frames until the answer has been handled. Results are read from
// the globals, the frame on the screen, the saved file, and the request counts kept by both sides.
class FeaturedGameOnHome : public ::testing::Test {
 protected:
  void SetUp() override {
    // The globals outlive a harness. An icon flag left set by an earlier test would make the home
    // screen show the kept icon and send no request at all.
    resetGlobals();
    clearSceneRegistry();
    registerScene("Splash", &Splash::createScene);
    registerStandIn("LevelSelect");
    server.serve("/icons/first.png", pngPicture(40, 40, kRed));
    server.serve("/icons/second.png", pngPicture(48, 36, kBlue));
  }
  void TearDown() override {
    harness_.reset();
    // A failed ASSERT leaves a test at once and skips its own clean-up, so a shortened time-out is
    // put back here as well.
    httpClient().setOptions(HttpClientOptions{});
    clearSceneRegistry();
    resetGlobals();
  }

  // A fresh run showing the home screen, online against the server unless told otherwise.
  void start(bool online = true) {
    // The old harness is destroyed before the new one is built; assigning alone would construct
    // the second while the first still lives.
    harness_.reset();
    harness_ = std::make_unique<Harness>();
    // Comes before the start, so that the host address and the connection are in place when the
    // first home screen decides whether to ask.
    if (online) goOnline(h(), server);
    ASSERT_TRUE(h().start(&Splash::createScene));
  }
  Harness& h() { return *harness_; }
  Splash* home() const { return screen_test::runningScreen<Splash>(); }
  Sprite* frame() const { return home()->featuredGameFrame(); }
  // The icon is recognised as the frame's child at z order -1. The result is null while there is
  // no such child, so callers that dereference it first make sure that an icon was loaded.
  Sprite* icon() const {
    for (Node* child : frame()->getChildren())
      if (child->getLocalZOrder() == -1) return dynamic_cast<Sprite*>(child);
    return nullptr;
  }
  std::string savedDocument() const { return readFileText(*writablePath("singlegame.json")); }

  // Nothing of the featured game was recorded.
  void expectNothingRecorded(const std::string& what) {
    // The link is left out on purpose: a good document followed by a failed icon still records its
    // link.
    EXPECT_FALSE(frame()->isVisible()) << what;
    EXPECT_FALSE(isNewGameTextureLoaded) << what;
    EXPECT_FALSE(webNewGameTexture[0]) << what;
  }

  LocalWebServer server;

 private:
  std::unique_ptr<Harness> harness_;
  KeptHostClass hostClass_;  // goOnline() and the game's start apply the host configuration
};

TEST_F(FeaturedGameOnHome, SavesTheDocumentAndShowsTheLastEntrysIconWhichATapOpens) {
  // The line break between the entries makes the later comparison strict: the file must hold the
  // bytes as they were sent, not a rewritten form of the JSON.
  const std::string document = featuredDocument(featuredEntry(server.url("/icons/first.png"), "market://first") + ",\n" +
                                                featuredEntry(server.url("/icons/second.png"), "market://second"));
  server.serve(kFeaturedGamePath, document, 200, "application/json");
  start();
  ASSERT_TRUE(pumpUntil(h(), [] { return isNewGameTextureLoaded; }));

  EXPECT_EQ(savedDocument(), document);
  EXPECT_TRUE(frame()->isVisible());
  ASSERT_TRUE(webNewGameTexture[0]);
  EXPECT_EQ(icon()->getTexture(), webNewGameTexture[0].get());
  EXPECT_EQ(icon()->getContentSize().width, 48);  // the second picture, whole
  EXPECT_EQ(webNewGameTexture[0]->toImage().pixel(5, 5), kBlue);
  EXPECT_EQ(webIconLink_Stable, "market://second");
  EXPECT_EQ(webStrIconURL1[1], server.url("/icons/second.png"));
  EXPECT_EQ(server.hits("/icons/first.png"), 0);
  EXPECT_EQ(server.hits("/icons/second.png"), 1);
  // Both sides are counted: the server by its hits, the client by its log of requests.
  EXPECT_EQ(matching(h().http(), "GET " + server.url(kFeaturedGamePath)).size(), 1u);

  h().wait(Splash::kIntroSeconds + 0.1);
  // Reading the calls empties the record, so the count after the tap covers the tap alone.
  h().hostCalls();
  h().tap(screen_test::onScreen(frame()));
  EXPECT_EQ(matching(h().hostCalls(), "showMoreApps \"market://second\"").size(), 1u);
  EXPECT_EQ(h().sceneName(), "Splash");
}

TEST_F(FeaturedGameOnHome, LaterHomeScreensShowTheKeptIconWithoutAskingAlsoOffline) {
  server.serve(kFeaturedGamePath, featuredDocument(featuredEntry(server.url("/icons/first.png"), "market://first")));
  start();
  ASSERT_TRUE(pumpUntil(h(), [] { return isNewGameTextureLoaded; }));
  // Compared by address below: the later screen must show this very texture, not an equal one
  // loaded again.
  GameTexture kept = webNewGameTexture[0];

  h().backend().host().setConnected(false);
  ScreenManager::goToScene(Splash::createScene());
  h().frames(2);
  ASSERT_TRUE(settle(h()));
  EXPECT_TRUE(frame()->isVisible());
  EXPECT_EQ(icon()->getTexture(), kept.get());
  EXPECT_EQ(server.hits(kFeaturedGamePath), 1);
}

TEST_F(FeaturedGameOnHome, FailuresAndBadAnswersLeaveTheFrameHiddenForTheNextVisit) {
  // Rows built on a usable document spoil one thing, so that thing alone must stop the icon. The
  // 404 row, for example, carries a complete valid body, and the status has to be enough.
  struct Case {
    const char* name;
    std::string document;
    int status;
    bool stall;
    const char* pictureAsked;  // the picture request the answer leads to, or null
    bool unwritable = false;   // the document's file cannot be written
  } cases[] = {
      {"document not found", featuredDocument(featuredEntry("/icons/first.png", "l")), 404, false, nullptr},
      {"document file cannot be written", featuredDocument(featuredEntry("/icons/first.png", "l")), 200, false, nullptr,
       true},
      {"document stalls past the time-out", featuredDocument(featuredEntry("/icons/first.png", "l")), 200, true,
       nullptr},
      {"two-byte document", "{}", 200, false, nullptr},
      {"not JSON", "<html>busy</html>", 200, false, nullptr},
      {"key is not an array", R"({"singlegame":{"icon":"/icons/first.png"}})", 200, false, nullptr},
      {"entry without a link", R"({"singlegame":[{"icon":"/icons/first.png"}]})", 200, false, nullptr},
      {"empty array: no address yet", featuredDocument(""), 200, false, nullptr},
      {"icon not found", featuredDocument(featuredEntry("/icons/none.png", "l")), 200, false, "/icons/none.png"},
      {"icon is no picture", featuredDocument(featuredEntry("/icons/page.png", "l")), 200, false, "/icons/page.png"},
      {"icon address is no web address", featuredDocument(R"({"icon":"file:///etc/passwd","ituneslink":"l"})"), 200,
       false, nullptr},
  };
  server.serve("/icons/page.png", "<html>not a picture</html>");
  for (const Case& c : cases) {
    // Needed for each row, as SetUp() runs once for the whole table.
    resetGlobals();
    // Relative icon paths point at the server.
    std::string document = c.document;
    // With H as the server's address, "/icons/first.png" in quotes becomes "H/icons/first.png".
    // The search resumes one past the quote just handled, which no longer matches because H now
    // follows it. Rows without such a path pass unchanged.
    for (std::size_t at = document.find("\"/icons/"); at != std::string::npos; at = document.find("\"/icons/", at + 1))
      document.insert(at + 1, server.host());
    server.serve(kFeaturedGamePath, document, c.status);
    if (c.stall) {
      server.stall(kFeaturedGamePath);
      // The stalled answer outlasts 300 ms, so the request fails by time-out and the row stays
      // quick.
      HttpClientOptions options;
      options.totalTimeoutMs = 300;
      httpClient().setOptions(options);
    }
    start();
    // The answer is handled in a later frame: the folder is there before it.
    if (c.unwritable) {
      // A directory under the file's own name cannot be written or replaced as a file.
      ASSERT_TRUE(std::filesystem::create_directory(*writablePath("singlegame.json")));
    }
    ASSERT_TRUE(settle(h())) << c.name;
    expectNothingRecorded(c.name);
    auto pictures = matching(h().http(), "/icons/");
    EXPECT_EQ(pictures.size(), c.pictureAsked ? 1u : 0u) << c.name;
    // The size check above does not end the test when it fails, so an empty list must be kept from
    // being indexed.
    if (c.pictureAsked && !pictures.empty()) {
      EXPECT_NE(pictures[0].find(c.pictureAsked), std::string::npos) << c.name;
    }
    // The held answer is let go only after the checks, and a frame runs before the next row
    // starts.
    server.release();
    httpClient().setOptions(HttpClientOptions{});
    h().frames(1);
  }
}

TEST_F(FeaturedGameOnHome, AnIconArrivingWhenTheHomeScreenIsLeavingIsDropped) {
  server.serve(kFeaturedGamePath, featuredDocument(featuredEntry(server.url("/icons/first.png"), "market://first")));
  server.stall("/icons/first.png");
  start();
  // The request must have reached the server before the flag changes; otherwise the test could
  // pass because no icon was ever asked for.
  ASSERT_TRUE(pumpUntil(h(), [&] { return server.hits("/icons/first.png") == 1; }));
  isSplash = false;  // what Play does as the home screen leaves
  server.release();
  ASSERT_TRUE(settle(h()));
  expectNothingRecorded("after Play");
  EXPECT_EQ(webIconLink_Stable, "market://first");  // the document itself was read
}

TEST_F(FeaturedGameOnHome, AnAnswerAfterTheHomeScreenWasReplacedChangesNothing) {
  const std::string document = featuredDocument(featuredEntry(server.url("/icons/first.png"), "market://first"));
  server.serve(kFeaturedGamePath, document);
  server.stall(kFeaturedGamePath);
  start();
  ASSERT_TRUE(pumpUntil(h(), [&] { return server.hits(kFeaturedGamePath) == 1; }));
  ScreenManager::onLevelSelect();  // the home screen and its featured game are released
  h().frames(2);
  // Makes sure the home screen is gone before the answer is let through.
  ASSERT_EQ(h().sceneName(), "LevelSelect");
  server.release();
  ASSERT_TRUE(settle(h()));
  // The late answer is dropped before it is saved, so neither the file nor the link appears and no
  // icon request follows.
  EXPECT_FALSE(fileExists(*writablePath("singlegame.json")));
  EXPECT_TRUE(webIconLink_Stable.empty());
  EXPECT_FALSE(isNewGameTextureLoaded);
  EXPECT_EQ(server.hits("/icons/first.png"), 0);
}

// Four visits: one that asks, one without a host, one without a connection, and one with both
// again. The last shows that the silence came from the missing condition and not from home screens
// having stopped asking.
TEST_F(FeaturedGameOnHome, NoRequestIsSentWithoutAWebServiceHostOrAConnection) {
  // The icon is never had, so every home screen that may ask does.
  server.serve(kFeaturedGamePath, featuredDocument(featuredEntry(server.url("/icons/none.png"), "l")));
  start();
  ASSERT_TRUE(settle(h()));
  ASSERT_EQ(server.hits(kFeaturedGamePath), 1);
  h().http();

  config().set(config_keys::kWebServiceHost, "");  // connected, but no host
  ScreenManager::goToScene(Splash::createScene());
  h().frames(2);
  // No frame runs between restoring the host and cutting the connection, so no screen sees both
  // present.
  config().set(config_keys::kWebServiceHost, server.host());  // a host, but no connection
  h().backend().host().setConnected(false);
  ScreenManager::goToScene(Splash::createScene());
  h().frames(2);
  ASSERT_TRUE(settle(h()));
  // The client's log also shows a request sent to some other address, which the server's count
  // would miss.
  EXPECT_TRUE(matching(h().http(), "GET").empty());
  EXPECT_EQ(server.hits(kFeaturedGamePath), 1);

  h().backend().host().setConnected(true);  // both again: the next home screen asks
  ScreenManager::goToScene(Splash::createScene());
  ASSERT_TRUE(pumpUntil(h(), [&] { return server.hits(kFeaturedGamePath) == 2; }));
}

}  // namespace
