// The more-games list against a local web server: its document and icons one after another,
// the layout, the rebuild from memory, its entries and close, and every answer that must
// close it quietly or change nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Globals.h"
#include "platform/config/Config.h"
#include "platform/draw/Label.h"
#include "platform/draw/Sprite.h"
#include "platform/files/Files.h"
#include "platform/host/RecordingHost.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/ScrollView.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlert_MoreGame.h"
#include "tests/app/WebTestSupport.h"
#include "tests/popups/PopupTestSupport.h"
#include "tests/support/ScreenTestSupport.h"

using namespace platform;
using namespace web_test;

namespace {

// Icon i is (10 + i) pixels wide, so that each lands where it belongs.
std::string iconPath(int i) { return "/icons/game" + std::to_string(i) + ".png"; }

// Each test runs against its own local server, which has an icon ready for every entry the list
// can have. A test then serves the document it needs, opens the list and pumps frames until the
// answers are in.
class MoreGamesList : public popup_test::PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    goOnline(h(), server);
    for (int i = 0; i < RingAlert_MoreGame::kMaxEntries; ++i) server.serve(iconPath(i), pngPicture(10 + i, 12, {0, 90, 0, 255}));
  }
  void TearDown() override {
    // Puts the client back to its default options, so that settings made for this server do not
    // reach a later test.
    httpClient().setOptions(HttpClientOptions{});
    PopupFixture::TearDown();
  }

  // A list document of `count` entries "Game i" with the store link "market://game/i".
  std::string listDocument(int count, const std::string& extraEntry = "") {
    // The comma goes in front of every entry but the first, and in front of extraEntry only when
    // other entries precede it. A count of 0 without an extra entry gives an empty array.
    // extraEntry is put in as it stands, so it must be a whole JSON object.
    std::string text = R"({"moregame":[)";
    for (int i = 0; i < count; ++i) {
      if (i) text += ",";
      text += R"({"icon":")" + server.url(iconPath(i)) + R"(","ituneslink":"market://game/)" + std::to_string(i) +
              R"(","appname":"Game )" + std::to_string(i) + R"("})";
    }
    if (!extraEntry.empty()) text += (count ? "," : "") + extraEntry;
    return text + "]}";
  }

  // What an opener does: touch off, the list's code, the list at its place.
  RingAlert_MoreGame* open() {
    // Returns while the list is still waiting for its document. The code has to be set before the
    // list is created, because an answer that arrives under another code is dropped.
    opener()->TouchStatus(false);
    AlertIndex_MoreGame = kMoreGamesOpening;
    RingAlert_MoreGame* made = RingAlert_MoreGame::create();
    opener()->addChild(made, RingAlert_MoreGame::kZOrder, RingAlert_MoreGame::kTag);
    return made;
  }
  RingAlert_MoreGame* list() const {
    // Null once the list was removed or when there is no opener, so tests use it to see whether
    // the list is still attached.
    return opener() ? dynamic_cast<RingAlert_MoreGame*>(opener()->getChildByTag(RingAlert_MoreGame::kTag)) : nullptr;
  }
  // Opens the list and waits for all its icons.
  void openLoaded(int count = 16) {
    server.serve(kMoreGamesPath, listDocument(count));
    open();
    // The flag turns 1 only when the last icon has arrived. A list with a failing icon would run
    // into the time limit here instead.
    ASSERT_TRUE(pumpUntil(h(), [] { return isLoadedAllImageFromServer == 1; }));
    h().wait(0.8);  // the pop-in
  }

  // A member of the fixture, so it is up before SetUp() and stays until after TearDown().
  LocalWebServer server;
};

TEST_F(MoreGamesList, ShowsFromTheFirstIconFillsInOneByOneAndLaysOutEightRows) {
  const std::string document = listDocument(16);
  server.serve(kMoreGamesPath, document);
  // Holding back the first icon stops the list between its document and its icons, so that this
  // state can be looked at.
  server.stall(iconPath(0));
  open();
  EXPECT_NE(list()->connectingLayer(), nullptr);
  // One hit means the request has reached the server and is waiting there. By then the document
  // must already be saved and the labels filled from it.
  ASSERT_TRUE(pumpUntil(h(), [&] { return server.hits(iconPath(0)) == 1; }));
  EXPECT_FALSE(list()->frame()->isVisible()) << "no list before its first icon";
  EXPECT_EQ(readFileText(*writablePath("moregame.json")), document);
  EXPECT_EQ(list()->entryLabel(3)->getString(), "Game 3");

  server.release();
  ASSERT_TRUE(pumpUntil(h(), [] { return isLoadedAllImageFromServer == 1; }));
  EXPECT_EQ(list()->connectingLayer(), nullptr);
  EXPECT_TRUE(list()->frame()->isVisible());
  EXPECT_TRUE(list()->backdrop()->isVisible());
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list()->entryIcon(i)->getContentSize().width, 10 + i);
    // Checked with ASSERT because the next line compares raw pointers, and two null textures would
    // pass as equal.
    ASSERT_TRUE(webTexture[i]);
    EXPECT_EQ(list()->entryIcon(i)->getTexture(), webTexture[i].get());
    EXPECT_EQ(webStrMoregameURL[i], "market://game/" + std::to_string(i));
    EXPECT_EQ(server.hits(iconPath(i)), 1);
  }
  // Icons were asked strictly one after another, in entry order.
  auto gets = matching(h().http(), "/icons/");
  // Guards the indexing below.
  ASSERT_EQ(gets.size(), 16u);
  for (int i = 0; i < 16; ++i) EXPECT_NE(gets[std::size_t(i)].find(iconPath(i)), std::string::npos);

  // 16 entries in two columns make 8 rows, and 8 rows of 128 are 1024.
  EXPECT_EQ(list()->scrollView()->getInnerContainerSize().height, 1024);
  const struct {
    int entry;
    float x, y;
  } places[] = {{0, 210, 956}, {1, 621, 956}, {2, 210, 828}, {3, 621, 828}, {14, 210, 60}, {15, 621, 60}};
  // The row is entry / 2, counted from the top, and odd entries stand in the right column. Entry
  // 14 is in row 7, at 956 - 7 * 128 = 60.
  for (const auto& p : places) {
    EXPECT_EQ(list()->entryButton(p.entry)->getPosition(), Vec2(p.x, p.y)) << p.entry;
  }
  h().wait(0.8);
  EXPECT_FLOAT_EQ(list()->frame()->getScale(), minScale());
}

TEST_F(MoreGamesList, EntriesOpenTheirStoreLinkAndTheListStaysUntilClosed) {
  // Inside the raw string the \n is still a JSON escape; it becomes a real line break only when
  // the document is parsed. 15 entries and this one fill the 16 places.
  server.serve(kMoreGamesPath, listDocument(15, R"({"icon":")" + server.url(iconPath(15)) +
                                                    R"(","ituneslink":"market://x\n","appname":"Odd"})"));
  open();
  ASSERT_TRUE(pumpUntil(h(), [] { return isLoadedAllImageFromServer == 1; }));
  h().wait(0.8);
  // Drops the host calls made during loading, so that the log holds only what the taps cause.
  h().hostCalls();
  h().tap(screen_test::onScreen(list()->entryButton(1)));
  EXPECT_EQ(matching(h().hostCalls(), "showMoreApps \"market://game/1\"").size(), 1u);
  ASSERT_NE(list(), nullptr);
  // Called directly instead of through a tap, so it does not matter whether this entry is scrolled
  // into view.
  list()->onwebMoreApp(list()->entryButton(15));  // its link holds a control character
  EXPECT_TRUE(matching(h().hostCalls(), "showMoreApps").empty());

  h().tap(screen_test::onScreen(list()->closeButton()));
  // The single close signal expected below shows that this second tap did not start another close.
  h().tap(screen_test::onScreen(list()->closeButton()));  // a second tap while it shrinks
  h().wait(0.5);
  ASSERT_NE(list(), nullptr) << "shrinking for 0.6 s";
  h().wait(0.2);
  EXPECT_EQ(list(), nullptr);
  EXPECT_EQ(opener()->closeSignals, 1);
  EXPECT_EQ(isWebPosterLoaded, 2);
  EXPECT_EQ(AlertIndex_MoreGame, 0);
}

TEST_F(MoreGamesList, ASecondOpeningIsRebuiltFromMemoryWithoutARequest) {
  openLoaded();
  // Closes at once, without the shrinking; the frame after it lets the removal finish before the
  // list is opened again.
  list()->onwebCloseDelay();
  h().frames(1);
  h().http();

  // The names and textures live in globals that outlast the first list, so the second one can be
  // filled at its creation. The textures must be the very same objects, not new copies.
  RingAlert_MoreGame* again = open();
  h().frames(1);
  EXPECT_TRUE(matching(h().http(), "GET").empty());
  EXPECT_EQ(again->connectingLayer(), nullptr);
  EXPECT_TRUE(again->frame()->isVisible());
  for (int i = 0; i < 16; ++i) EXPECT_EQ(again->entryIcon(i)->getTexture(), webTexture[i].get()) << i;
  EXPECT_EQ(again->entryLabel(7)->getString(), "Game 7");
  h().wait(0.8);
  EXPECT_FLOAT_EQ(again->frame()->getScale(), minScale());
}

TEST_F(MoreGamesList, CopiesNoMoreEntriesThanItLaysOutNorMoreThanTheArraysHold) {
  // The document holds 150 entries but only 16 are laid out, so entry 15 is the last one copied
  // and icon 16 is not asked for.
  openLoaded(150);
  EXPECT_EQ(webStrName[15], "Game 15");
  EXPECT_TRUE(webStrName[16].empty());
  EXPECT_EQ(server.hits(iconPath(16)), 0);

  // A build laying out more entries than the arrays hold stops at the arrays' end.
  startRun(Size(1024, 768));
  goOnline(h(), server);
  // The list takes the smaller of CallCount and the array size: 120 is asked for and 100 are laid
  // out, with indexes 0 to 99. It must be set before the list opens.
  CallCount = 120;
  openLoaded(150);
  EXPECT_EQ(RingAlert_MoreGame::entryCount(), 100);
  EXPECT_EQ(list()->entryButton(99)->getTag(), 99);
  EXPECT_EQ(list()->entryButton(100), nullptr);
  EXPECT_EQ(webStrName[99], "Game 99");
  EXPECT_EQ(list()->iconsReceived(), 100);
}

TEST_F(MoreGamesList, FailedOrBadAnswersCloseItQuietlyOrLeaveItPartlyFilled) {
  // An empty document stands for the usual 16 entries. closeSignal and stillAttached are separate
  // because some failures signal the close while the list is still attached, others remove it as
  // well, and a late icon failure does neither.
  struct Case {
    const char* name;
    std::string document;
    int status;
    const char* brokenIcon;  // served as "not found" for this case
    bool closeSignal;
    bool stillAttached;
    int icons;  // icons shown
    int posterState;  // isWebPosterLoaded afterwards
    bool unwritable = false;  // the document's file cannot be written
  } cases[] = {
      {"document not found", "", 404, nullptr, true, true, 0, 2},
      {"document file cannot be written", "", 200, nullptr, true, true, 0, 2, true},
      {"two-byte document", "{}", 200, nullptr, true, false, 0, 3},
      {"not JSON", "<html>maintenance</html>", 200, nullptr, true, false, 0, 3},
      {"key is not an array", R"({"moregame":{"icon":"x"}})", 200, nullptr, true, false, 0, 3},
      {"entry without a name", R"({"moregame":[{"icon":"x","ituneslink":"y"}]})", 200, nullptr, true, false, 0, 3},
      {"first icon not found", "", 200, "/icons/game0.png", true, true, 0, 2},
      {"third icon not found", "", 200, "/icons/game2.png", false, true, 2, 3},
      {"first icon address is no web address",
       R"({"moregame":[{"icon":"javascript:alert","ituneslink":"y","appname":"z"}]})", 200, nullptr, true, true, 0, 2},
  };
  // A fresh run for each case, so that names, icons and codes of the case before cannot decide the
  // result. The server is shared by all of them.
  for (const Case& c : cases) {
    startRun(Size(1024, 768));
    goOnline(h(), server);
    server.serve(kMoreGamesPath, c.document.empty() ? listDocument(16) : c.document, c.status);
    if (c.brokenIcon) server.serve(c.brokenIcon, "gone", 404);
    if (c.unwritable) {
      // A directory under the document's name makes writing the file fail.
      ASSERT_TRUE(std::filesystem::create_directory(*writablePath("moregame.json")));
    }
    open();
    ASSERT_TRUE(settle(h())) << c.name;
    EXPECT_EQ(opener()->closeSignals, c.closeSignal ? 1 : 0) << c.name;
    EXPECT_EQ(list() != nullptr, c.stillAttached) << c.name;
    EXPECT_EQ(isLoadedAllImageFromServer, 0) << c.name;
    EXPECT_EQ(isWebPosterLoaded, c.posterState) << c.name;
    // The code goes back to 0 together with the close signal, and otherwise stays.
    EXPECT_EQ(AlertIndex_MoreGame, c.closeSignal ? 0 : kMoreGamesOpening) << c.name;
    if (RingAlert_MoreGame* shown = list()) {
      EXPECT_EQ(shown->iconsReceived(), c.icons) << c.name;
      EXPECT_EQ(shown->connectingLayer(), nullptr) << c.name;
      // The frame shows from the first icon on. With the third icon missing, icons 0 and 1 have
      // come, so the list stays open with two; with the first missing, it stays hidden. The null
      // check covers a list that has no frame.
      EXPECT_EQ(shown->frame() && shown->frame()->isVisible(), c.icons > 0) << c.name;
    }
    EXPECT_TRUE(matching(h().http(), "javascript").empty()) << c.name;
    // The server outlives the case, so a broken icon must be served again or it would fail in the
    // next one too. Its width does not matter here, since this test only counts icons.
    if (c.brokenIcon) server.serve(c.brokenIcon, pngPicture(10, 12, {0, 90, 0, 255}));
  }
}

TEST_F(MoreGamesList, AnswersAfterItWasClosedOrItsScreenLeftChangeNothing) {
  struct Case {
    const char* name;
    const char* stalled;
    // Called while the answer is held back. Some of these remove the list, so the pointer must not
    // be used afterwards.
    void (*meanwhile)(RingAlert_MoreGame* list);
  } cases[] = {
      {"document after the list was removed", kMoreGamesPath, [](RingAlert_MoreGame* l) { l->removeFromParent(); }},
      {"document after the list's code was reset", kMoreGamesPath, [](RingAlert_MoreGame*) { AlertIndex_MoreGame = 0; }},
      {"first icon after the home screen started leaving", "/icons/game0.png",
       [](RingAlert_MoreGame*) { isSplash = false; }},
      {"first icon after the list was removed", "/icons/game0.png",
       [](RingAlert_MoreGame* l) { l->removeFromParent(); }},
  };
  for (const Case& c : cases) {
    startRun(Size(1024, 768));
    goOnline(h(), server);
    server.serve(kMoreGamesPath, listDocument(16));
    server.stall(c.stalled);
    // Hits add up over the cases because the server is shared, so the waits and checks compare
    // with the count before this case.
    const int hitsBefore = server.hits(c.stalled);
    const int laterIconHits = server.hits("/icons/game1.png");
    RingAlert_MoreGame* made = open();
    ASSERT_TRUE(pumpUntil(h(), [&] { return server.hits(c.stalled) > hitsBefore; })) << c.name;
    // An icon is requested only after the document was read. So with an icon held back, the file
    // and the names must already exist; with the document held back, neither may.
    const bool documentRead = std::string(c.stalled) != kMoreGamesPath;
    const int code = AlertIndex_MoreGame;
    c.meanwhile(made);
    // Read after the change and compared at the end, since one case resets the code itself. The
    // late answer must leave it at whatever value it then has.
    const int codeAfter = AlertIndex_MoreGame;
    // Noted before the release, so a file written by the late answer would show as a difference.
    const bool fileBefore = fileExists(*writablePath("moregame.json"));
    server.release();
    ASSERT_TRUE(settle(h())) << c.name;
    EXPECT_EQ(fileExists(*writablePath("moregame.json")), fileBefore) << c.name;
    EXPECT_EQ(fileBefore, documentRead) << c.name;
    EXPECT_EQ(opener()->closeSignals, 0) << c.name;
    EXPECT_EQ(RingIndex, 0) << c.name;
    EXPECT_EQ(isWebPosterLoaded, 3) << c.name;
    EXPECT_EQ(AlertIndex_MoreGame, codeAfter) << c.name;
    EXPECT_EQ(code, kMoreGamesOpening) << c.name;
    EXPECT_FALSE(webTexture[0]) << c.name;
    EXPECT_EQ(webStrName[0].empty(), !documentRead) << c.name;
    // The next icon is requested only after the one before was accepted, so no new hit means the
    // chain has ended.
    EXPECT_EQ(server.hits("/icons/game1.png"), laterIconHits) << c.name;
    // One case clears this flag; it is put back for the cases that follow.
    isSplash = true;
  }
}

TEST_F(MoreGamesList, OfflineItClosesWithAMessageAndWithoutAHostItClosesQuietly) {
  // Overrides the connected state set up by goOnline() in SetUp().
  h().backend().host().setConnected(false);
  open();
  EXPECT_EQ(matching(h().messages(), "\"No connection to store\" \"Please check your internet connection and try again\"").size(),
            1u);
  // The code is reset as soon as the list opens, while the list itself goes within the next two
  // frames.
  EXPECT_EQ(AlertIndex_MoreGame, 0);
  EXPECT_EQ(isWebPosterLoaded, 2);
  h().frames(2);
  EXPECT_EQ(list(), nullptr);
  EXPECT_EQ(opener()->closeSignals, 1);

  // A new run gives a fresh opener, so its single close signal belongs to this second half alone.
  startRun(Size(1024, 768));
  goOnline(h(), server);
  config().set(config_keys::kWebServiceHost, "");
  open();
  h().frames(2);
  EXPECT_TRUE(h().messages().empty());
  EXPECT_EQ(opener()->closeSignals, 1);
  EXPECT_EQ(AlertIndex_MoreGame, 0);
  EXPECT_TRUE(matching(h().http(), "GET").empty());
  // Checked on the server's side as well as in the client's log, so a request that missed the log
  // would still be found.
  EXPECT_EQ(server.hits(kMoreGamesPath), 0);
}

}  // namespace
