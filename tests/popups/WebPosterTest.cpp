// The web poster against a local web server: five posters in turn, each picture saved at
// the scaled size and shown from its file while its link stays the same, the tap and the
// close, and every answer that must close it quietly or change nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Globals.h"
#include "app/SettingsKeys.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/files/Files.h"
#include "platform/host/RecordingHost.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ImageButton.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlert.h"
#include "tests/app/WebTestSupport.h"
#include "tests/popups/PopupTestSupport.h"
#include "tests/support/ScreenTestSupport.h"

using namespace platform;
using namespace web_test;

namespace {

const Color4B kOrange{230, 120, 0, 255};
const Color4B kGrey{90, 90, 90, 255};
// Seconds the picture takes to drop in. Tests wait 0.05 s longer before they look at its final
// place or at the saved file, so that the last step has surely run.
constexpr double kDropIn = 0.8;
// Seconds between the close and the removal: the first test still finds the poster after 0.9 s and
// no longer after 1.05 s.
constexpr double kLeaving = 1.0;

// A test may call begin() several times to get a new run for each of its cases. The server belongs
// to the test and not to the run, so its hit counts keep growing across those runs; tests with a
// loop compare them with a count taken just before open().
class WebPoster : public popup_test::PopupFixture {
 protected:
  void SetUp() override { begin(Size(1280, 720)); }  // min 0.9375 differs from sx 1.25
  // The HTTP client is reached through a global function and outlives the harness, so its options
  // go back to the defaults here, or they would carry over into the next test.
  void TearDown() override {
    httpClient().setOptions(HttpClientOptions{});
    PopupFixture::TearDown();
  }

  // startRun() resets the globals and replaces the harness with its settings, so the orientation
  // and the turn can only be set after it. A width equal to the height counts as landscape: 1280 x
  // 720 gives 1, 768 x 1024 gives 2.
  void begin(Size visible, int turn = 1) {
    startRun(visible);
    goOnline(h(), server);
    deviceOrientation = visible.width >= visible.height ? 1 : 2;
    h().settings().setInt(SettingKeys::getPosterTurnIndex, turn);
    server.serve("/posters/landscape.png", pngPicture(200, 120, kOrange));
    server.serve("/posters/portrait.png", pngPicture(120, 200, kOrange));
  }

  // A banner document whose key "banner<n>" holds one entry with these pictures and link.
  std::string bannerDocument(int n, const std::string& link, const std::string& picture = "/posters/landscape.png") {
    // The array gets two entries. The first has the link "old" and a picture address away from the
    // test server; the tests expect the link and picture of the second, so reading the first entry
    // would fail them.
    return R"({"banner)" + std::to_string(n) + R"(":[{"bannerlandscape":"http://127.0.0.1:1/old.png",)" +
           R"("bannerportrait":"x","ituneslink":"old"},{"bannerlandscape":")" + server.url(picture) +
           R"(","bannerportrait":")" + server.url("/posters/portrait.png") + R"(","ituneslink":")" + link + R"("}]})";
  }

  // What the home screen does on a poster visit.
  RingAlert* open() {
    // Set before the RingAlert is made, so that the code is in place from its first step.
    AlertIndex = kWebPosterFetch;
    RingAlert* made = RingAlert::create();
    opener()->addChild(made, RingAlert::kZOrder, RingAlert::kTag);
    return made;
  }
  // Gives null once the poster has left the screen. Tests therefore ask again after each wait
  // instead of keeping the pointer.
  RingAlert* poster() const {
    return opener() ? dynamic_cast<RingAlert*>(opener()->getChildByTag(RingAlert::kTag)) : nullptr;
  }
  // The sprite exists hidden before its picture comes, so its visibility marks the arrival. A
  // RingAlert made offline has no sprite, so ask this only of one opened online.
  bool posterShown() const { return poster() && poster()->poster()->isVisible(); }
  std::string posterFile(int n) const { return *writablePath(RingAlert::posterFileName(n)); }
  SettingsStore& store() { return h().settings(); }

  LocalWebServer server;
};

TEST_F(WebPoster, FreshInstallDownloadsPosterOneSavesItScaledAndAdvancesOnClose) {
  const std::string document = bannerDocument(1, "market://poster/one");
  server.serve(kPosterPath, document);
  open();
  ASSERT_TRUE(pumpUntil(h(), [&] { return posterShown(); }));
  EXPECT_EQ(readFileText(*writablePath("bannerFile.json")), document);
  // The tests meet three values: 1 while the picture is shown, 2 after the close and 3 where no
  // picture was ever shown.
  EXPECT_EQ(isWebPosterLoaded, 1);
  EXPECT_EQ(store().getString(SettingKeys::webPosterGameLink(1)), "market://poster/one");
  EXPECT_EQ(server.hits("/posters/landscape.png"), 1);
  // The sprite keeps the size of the downloaded picture; only the saved copy is scaled.
  EXPECT_EQ(poster()->poster()->getContentSize(), Size(200, 120));

  h().wait(kDropIn + 0.05);
  // On 1280 x 720 this is the centre: 512 x 1.25 = 640 and 384 x 0.9375 = 360.
  EXPECT_EQ(poster()->poster()->getPosition(), Vec2(512 * sx(), 384 * sy()));
  auto saved = Image::decodeFile(posterFile(1));
  ASSERT_TRUE(saved);
  // The fraction is dropped, not rounded: 187.5 becomes 187, and the height of 120 gives 112.5 and
  // so 112.
  EXPECT_EQ(saved->width, 187);  // 200 x 0.9375, whole pixels
  EXPECT_EQ(saved->height, 112);
  EXPECT_EQ(saved->pixel(90, 50), kOrange);
  EXPECT_FALSE(store().getBool(SettingKeys::isWebPosterLoadedInCache(1))) << "set when it is closed";
  h().wait(0.2);
  EXPECT_EQ(poster()->backdrop()->getOpacity(), 145) << "1 s after the picture came";

  // Empties the record, so the next count holds the tap's calls alone.
  h().hostCalls();
  h().tap(screen_test::onScreen(poster()->poster()) + Vec2(-60, 0));
  EXPECT_EQ(matching(h().hostCalls(), "showMoreApps \"market://poster/one\"").size(), 1u);
  h().tap(Vec2(20, 20));  // outside the poster
  EXPECT_TRUE(matching(h().hostCalls(), "showMoreApps").empty());

  h().tap(screen_test::onScreen(poster()->closeButton()));
  EXPECT_TRUE(matching(h().hostCalls(), "showMoreApps").empty()) << "the close button's touch is its own";
  // Turn, last poster and cache flag are checked before the leaving time has passed: they are
  // written at the close and don't wait for the removal.
  EXPECT_EQ(store().getInt(SettingKeys::getPosterTurnIndex), 2);
  EXPECT_EQ(store().getInt(SettingKeys::lastPosterWas), 1);
  EXPECT_TRUE(store().getBool(SettingKeys::isWebPosterLoadedInCache(1)));
  h().wait(kLeaving - 0.1);
  ASSERT_NE(poster(), nullptr);
  h().wait(0.15);
  EXPECT_EQ(poster(), nullptr);
  EXPECT_EQ(opener()->closeSignals, 1);
  EXPECT_EQ(isWebPosterLoaded, 2);
  EXPECT_EQ(AlertIndex, 0);
}

// Turn 3 stands for the plain step to the next poster, turn 5 for the wrap back to 1.
TEST_F(WebPoster, ThePosterOfEachTurnIsReadAndTheTurnWrapsAfterFive) {
  const struct {
    int turn, next;
  } turns[] = {{3, 4}, {5, 1}};
  for (const auto& t : turns) {
    begin(Size(1280, 720), t.turn);
    // Every key is there; only the turn's one may be used.
    std::string document = "{";
    for (int n = 1; n <= 5; ++n) {
      std::string one = bannerDocument(n, "market://poster/" + std::to_string(n));
      // Cuts the outer braces off each one-key document, so that the five keys can be joined with
      // commas inside a single object.
      document += (n > 1 ? "," : "") + one.substr(1, one.size() - 2);
    }
    server.serve(kPosterPath, document + "}");
    open();
    ASSERT_TRUE(pumpUntil(h(), [&] { return posterShown(); })) << t.turn;
    EXPECT_EQ(webPosterGameLink, "market://poster/" + std::to_string(t.turn));
    h().wait(kDropIn + 0.05);
    // Calls the close handler directly; the tap on the button is covered by other tests.
    poster()->onwebClose(nullptr);
    h().wait(kLeaving + 0.05);
    EXPECT_EQ(store().getInt(SettingKeys::getPosterTurnIndex), t.next) << t.turn;
    EXPECT_EQ(store().getInt(SettingKeys::lastPosterWas), t.turn);
    EXPECT_TRUE(fileExists(posterFile(t.turn)));
    EXPECT_FALSE(fileExists(posterFile(t.next)));
  }
}

// The saved file is used only if the link is unchanged, the cache flag is set and the file
// decodes; each downloading case breaks one of these. Widths tell the sources apart: the file's
// picture is 150 wide, the server's 200, or 187 once saved.
TEST_F(WebPoster, AnUnchangedClosedPosterComesFromItsFileOtherwiseItIsDownloaded) {
  struct Case {
    const char* name;
    const char* storedLink;
    bool cached;
    const char* file;  // "picture", "damaged" or none
    bool downloads;
  } cases[] = {
      {"same link, closed before, file there", "market://same", true, "picture", false},
      {"same link, never closed", "market://same", false, "picture", true},
      {"changed link, closed before", "market://before", true, "picture", true},
      {"same link, file gone", "market://same", true, nullptr, true},
      {"same link, file damaged", "market://same", true, "damaged", true},
  };
  for (const Case& c : cases) {
    begin(Size(1280, 720), 2);
    store().setString(SettingKeys::webPosterGameLink(2), c.storedLink);
    store().setBool(SettingKeys::isWebPosterLoadedInCache(2), c.cached);
    if (c.file) {
      // The damaged file begins like a PNG, so that it takes a real decode to find out that it
      // can't be used.
      const std::string bytes = std::string(c.file) == "picture" ? pngPicture(150, 90, kGrey) : "\x89PNG\r\n\x1a\n broken";
      ASSERT_TRUE(writeFileAtomically(posterFile(2), bytes));
    }
    server.serve(kPosterPath, bannerDocument(2, "market://same"));
    const int hitsBefore = server.hits("/posters/landscape.png");
    open();
    ASSERT_TRUE(pumpUntil(h(), [&] { return posterShown(); })) << c.name;
    // Lets outstanding requests finish, so that a late download would still be counted below.
    ASSERT_TRUE(settle(h())) << c.name;
    EXPECT_EQ(server.hits("/posters/landscape.png") - hitsBefore, c.downloads ? 1 : 0) << c.name;
    EXPECT_EQ(poster()->poster()->getContentSize().width, c.downloads ? 200 : 150) << c.name;
    EXPECT_EQ(store().getString(SettingKeys::webPosterGameLink(2)), "market://same") << c.name;
    h().wait(kDropIn + 0.05);
    auto saved = Image::decodeFile(posterFile(2));
    ASSERT_TRUE(saved) << c.name;
    EXPECT_EQ(saved->width, c.downloads ? 187 : 150) << c.name;  // a picture from its file is not saved again
    EXPECT_EQ(poster()->isPosterFileSaved(), true) << c.name;
  }
}

// The close comes 0.3 s into a drop of 0.8 s, before the save. The turn moves on all the same, but
// the cache flag must stay false, or a later visit would look for a file that was never written.
TEST_F(WebPoster, APosterClosedBeforeItsPictureWasSavedIsNotTakenForCached) {
  server.serve(kPosterPath, bannerDocument(1, "market://poster/one"));
  open();
  ASSERT_TRUE(pumpUntil(h(), [&] { return posterShown(); }));
  h().wait(0.3);  // still dropping in
  poster()->onwebClose(nullptr);
  // Waits 1.8 s, long enough for a save that was still pending to show up.
  h().wait(kLeaving + kDropIn);
  EXPECT_EQ(poster(), nullptr);
  EXPECT_FALSE(fileExists(posterFile(1)));
  EXPECT_FALSE(store().getBool(SettingKeys::isWebPosterLoadedInCache(1)));
  EXPECT_EQ(store().getInt(SettingKeys::getPosterTurnIndex), 2);
}

// A document that can't be fetched, stored or used ends the popup with its close signal. Once the
// document is accepted, a picture that fails leaves the layer attached but hidden, without
// backdrop or signal, and AlertIndex keeps its code.
TEST_F(WebPoster, FailedOrBadAnswersCloseItQuietlyOrLeaveItHidden) {
  struct Case {
    const char* name;
    std::string document;  // "" : the turn's good document
    int status;
    const char* picture;   // the picture the good document points at
    bool closes;           // removed with the close signal, else stays attached and hidden
    bool unwritable = false;  // the document's file cannot be written
  } cases[] = {
      {"document not found", "", 404, "/posters/landscape.png", true},
      {"document file cannot be written", "", 200, "/posters/landscape.png", true, true},
      {"two-byte document", "{}", 200, nullptr, true},
      {"not JSON", "Service Temporarily Unavailable", 200, nullptr, true},
      {"no key for this turn", R"({"banner2":[]})", 200, nullptr, true},
      {"empty entries", R"({"banner1":[]})", 200, nullptr, true},
      {"entry without a link", R"({"banner1":[{"bannerlandscape":"a","bannerportrait":"b"}]})", 200, nullptr, true},
      {"picture not found", "", 200, "/posters/none.png", false},
      {"picture is no picture", "", 200, "/posters/page.png", false},
      {"picture address is no web address",
       R"({"banner1":[{"bannerlandscape":"data:image/png;base64,AAAA","bannerportrait":"b","ituneslink":"l"}]})", 200,
       nullptr, false},
  };
  for (const Case& c : cases) {
    begin(Size(1280, 720));
    server.serve("/posters/page.png", "<html></html>");
    // Cases with a document of their own have a null picture. Only the chosen branch is evaluated,
    // so that null never reaches the std::string parameter of bannerDocument().
    server.serve(kPosterPath, c.document.empty() ? bannerDocument(1, "market://x", c.picture) : c.document, c.status);
    if (c.unwritable) {
      // A directory standing at the document's path makes the write fail. It has to be made after
      // begin(), within this run's data.
      ASSERT_TRUE(std::filesystem::create_directory(*writablePath("bannerFile.json")));
    }
    open();
    ASSERT_TRUE(settle(h())) << c.name;
    h().wait(0.1);
    EXPECT_EQ(poster() == nullptr, c.closes) << c.name;
    EXPECT_EQ(opener()->closeSignals, c.closes ? 1 : 0) << c.name;
    EXPECT_EQ(AlertIndex, c.closes ? 0 : kWebPosterFetch) << c.name;
    EXPECT_EQ(isWebPosterLoaded, 3) << c.name;
    if (poster()) {
      EXPECT_FALSE(poster()->poster()->isVisible()) << c.name;
      EXPECT_EQ(poster()->backdrop(), nullptr) << c.name;
    }
    EXPECT_FALSE(fileExists(posterFile(1))) << c.name;
    // An address that is no web address must not even be tried, so the request record is searched
    // for it.
    EXPECT_TRUE(matching(h().http(), "data:").empty()) << c.name;
  }
}

// The server holds one answer back, the poster is given up in the meantime, and then the answer is
// let go. It must leave no poster file, close signal or turn change behind.
TEST_F(WebPoster, AnswersAfterItWasGivenUpChangeNothing) {
  struct Case {
    const char* name;
    const char* stalled;
    void (*meanwhile)(RingAlert* poster);
  } cases[] = {
      {"document after its code went back to 0", kPosterPath, [](RingAlert*) { AlertIndex = 0; }},
      {"document after Play removed it", kPosterPath, [](RingAlert* p) { p->removeFromParent(); }},
      {"picture after Play removed it", "/posters/landscape.png", [](RingAlert* p) { p->removeFromParent(); }},
      {"picture after the home screen started leaving", "/posters/landscape.png", [](RingAlert*) { isSplash = false; }},
  };
  for (const Case& c : cases) {
    begin(Size(1280, 720));
    server.serve(kPosterPath, bannerDocument(1, "market://poster/one"));
    server.stall(c.stalled);
    const int hitsBefore = server.hits(c.stalled);
    RingAlert* made = open();
    // Waits until the request has reached the server, so that `meanwhile` strikes while the answer
    // is outstanding and not before the question was asked.
    ASSERT_TRUE(pumpUntil(h(), [&] { return server.hits(c.stalled) > hitsBefore; })) << c.name;
    // With the picture held back, the document has already been read and stored, so its file must
    // exist; with the document held back, it must not.
    const bool documentRead = std::string(c.stalled) != kPosterPath;
    // Read before `meanwhile`, since the first case sets AlertIndex to 0 itself.
    const int code = AlertIndex;
    c.meanwhile(made);
    server.release();
    ASSERT_TRUE(settle(h())) << c.name;
    h().wait(kDropIn + 0.05);
    EXPECT_EQ(fileExists(*writablePath("bannerFile.json")), documentRead) << c.name;
    EXPECT_FALSE(fileExists(posterFile(1))) << c.name;
    EXPECT_EQ(isWebPosterLoaded, 3) << c.name;
    EXPECT_EQ(opener()->closeSignals, 0) << c.name;
    EXPECT_EQ(RingIndex, 0) << c.name;
    EXPECT_FALSE(posterShown()) << c.name;
    EXPECT_EQ(code, kWebPosterFetch) << c.name;
    EXPECT_EQ(store().getInt(SettingKeys::getPosterTurnIndex), 1) << c.name;
  }
}

TEST_F(WebPoster, InPortraitThePortraitPictureDropsToTheCentreAndTheCloseEnds) {
  // Replaces the landscape run that SetUp() started, which also switches deviceOrientation to 2.
  begin(Size(768, 1024));
  server.serve(kPosterPath, bannerDocument(1, "market://poster/one"));
  open();
  ASSERT_TRUE(pumpUntil(h(), [&] { return posterShown(); }));
  EXPECT_EQ(server.hits("/posters/portrait.png"), 1);
  h().wait(kDropIn + 0.05);
  EXPECT_EQ(poster()->poster()->getPosition(), Vec2(384 * sx(), 512 * sy()));
  EXPECT_EQ(poster()->poster()->getContentSize(), Size(120, 200));
  h().tap(screen_test::onScreen(poster()->closeButton()));
  h().wait(kLeaving + 0.05);
  EXPECT_EQ(poster(), nullptr);
  EXPECT_EQ(opener()->closeSignals, 1);
  EXPECT_EQ(isWebPosterLoaded, 2);
}

TEST_F(WebPoster, OfflineOrWithoutAPosterCodeNothingIsBuiltNorAsked) {
  h().backend().host().setConnected(false);
  RingAlert* offline = open();
  AlertIndex = 0;
  RingAlert* noCode = RingAlert::create();
  opener()->addChild(noCode);
  // Gives a request time to appear before the test claims that there was none.
  ASSERT_TRUE(settle(h()));
  EXPECT_EQ(offline->poster(), nullptr);
  EXPECT_EQ(noCode->poster(), nullptr);
  EXPECT_TRUE(matching(h().http(), "GET").empty());
  EXPECT_EQ(server.hits(kPosterPath), 0);
}

}  // namespace
