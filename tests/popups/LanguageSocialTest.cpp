// The language popup rebuilds the home screen in the chosen language; the social popup
// opens its four pages and stays.

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "platform/config/Config.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Texture.h"
#include "popups/PopupCodes.h"
#include "tests/popups/PopupTestSupport.h"

using namespace platform;
using namespace popup_test;

namespace {

// Positions on the card, turned into screen points by onCard(). The flag of language n is at index
// n - 1, three to a row.
const Vec2 kFlags[6] = {{199, 330}, {384, 330}, {569, 330}, {199, 155}, {384, 155}, {569, 155}};
const Vec2 kLanguageClose(711, 507);
const Vec2 kLinks[4] = {{125, 135}, {217, 135}, {309, 135}, {217, 69}};
const Vec2 kSocialClose(398, 305);
// Seconds the card takes to open. Tests wait a little longer before they tap, since taps during
// the opening are ignored.
constexpr double kOpening = 1.3;

// A wide screen, so that the card's min scale and the design scale differ.
class LanguagePopup : public PopupFixture {
 protected:
  // Starts its own run instead of calling PopupFixture::SetUp(), so that the screen size is the
  // wide one from the start.
  void SetUp() override {
    startRun(Size(1280, 720));
    indexScene = 0;
    opener()->open(kPopupLanguage);
  }
};

// The parameter is a language number from 1 to 6; Range(1, 7) leaves out its end.
class LanguageFlag : public LanguagePopup, public ::testing::WithParamInterface<int> {};

TEST_P(LanguageFlag, RebuildsTheHomeScreenInThatLanguageWithoutATransition) {
  const int language = GetParam();
  h().wait(kOpening + 0.1);
  h().tap(onCard(kFlags[language - 1], kLanguageCard));
  EXPECT_EQ(SelectedLanguage, language);
  EXPECT_EQ(recentChangesLanguage, 1);
  EXPECT_FALSE(popup()->isTouchEnabled());
  // The switch is due 0.65 s after the tap. The checks at 0.6 s and 0.7 s stand on either side of
  // it.
  h().wait(0.6);
  EXPECT_EQ(h().sceneName(), "OpenerStandIn") << "the flag still pulses";

  h().wait(0.1);
  // This must be an ASSERT: once the scene has changed, opener() gives the home screen's layer,
  // and the cast below is valid only then.
  ASSERT_EQ(h().sceneName(), "HomeStandIn") << "0.65 s after the tap";
  EXPECT_EQ(HomeStandIn::built, 1);
  EXPECT_EQ(static_cast<HomeStandIn*>(opener())->languageWhenBuilt, language);
  EXPECT_FALSE(SceneRunner::instance().isFading());
  EXPECT_EQ(indexScene, 0);
  EXPECT_TRUE(TextureCache::instance().contains("lan_1.png")) << "a direct switch purges no texture";
}

// Language 1 is the one already selected: it rebuilds all the same.
INSTANTIATE_TEST_SUITE_P(EveryFlag, LanguageFlag, ::testing::Range(1, 7));

TEST_F(LanguagePopup, FlagsDoNothingWhileTheCardOpens) {
  EXPECT_EQ(matching(h().sounds(), "effect-play popup_open.mp3").size(), 1u);
  // 1.0 s is inside the 1.3 s opening. The wait after the tap is well past the 0.65 s a working
  // flag needs, so a late switch would be noticed too.
  h().wait(1.0);
  h().tap(onCard(kFlags[2], kLanguageCard));
  h().wait(1.5);
  EXPECT_EQ(SelectedLanguage, 1);
  EXPECT_EQ(h().sceneName(), "OpenerStandIn");
  EXPECT_NE(popup(), nullptr);
}

TEST_F(LanguagePopup, CloseSendsTheSignalAndNeverRebuilds) {
  // The leftover 1 is what a tapped flag writes. Closing must not take it for a choice made in
  // this visit.
  recentChangesLanguage = 1;  // a flag was tapped in an earlier visit
  h().wait(kOpening + 0.1);
  h().tap(onCard(kLanguageClose, kLanguageCard));
  h().tap(onCard(kFlags[1], kLanguageCard));  // touch is off: ignored
  // The card goes between 1.8 s and 1.95 s after the close tap.
  h().wait(1.8);
  EXPECT_NE(popup(), nullptr) << "the card is still closing";
  h().wait(0.15);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(opener()->closeSignals, 1);
  EXPECT_EQ(h().sceneName(), "OpenerStandIn");
  EXPECT_EQ(HomeStandIn::built, 0);
  EXPECT_EQ(SelectedLanguage, 1);
}

class SocialPopup : public PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    config().set(config_keys::kFacebookPage, "https://facebook.example/foodcarts");
    config().set(config_keys::kTwitterPage, "https://twitter.example/foodcarts");
    config().set(config_keys::kYouTubePage, "https://youtube.example/foodcarts");
    config().set(config_keys::kPrivacyPage, "https://foodcarts.example/privacy");
    opener()->open(kPopupSocial);
    h().wait(kOpening + 0.1);
    // Empties the log, so that each test reads only the addresses its own taps opened.
    h().urls();
  }
};

TEST_F(SocialPopup, EachLinkOpensItsPageAndThePopupStays) {
  const char* pages[4] = {"https://facebook.example/foodcarts", "https://twitter.example/foodcarts",
                          "https://youtube.example/foodcarts", "https://foodcarts.example/privacy"};
  // kLinks and pages share their index. Each round needs touch to be back on after 0.5 s, or the
  // next link's tap would be lost. Reading the log empties it, so one address per round is
  // expected.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    h().tap(onCard(kLinks[i], kSocialCard));
    EXPECT_FALSE(popup()->isTouchEnabled()) << "touch is off while the button pulses";
    h().wait(0.5);
    EXPECT_TRUE(popup()->isTouchEnabled());
    auto urls = h().urls();
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], std::string("url \"") + pages[i] + "\"");
  }
  EXPECT_NE(popup(), nullptr);
  EXPECT_EQ(RingIndex, 0);
}

TEST_F(SocialPopup, AnAddressThatIsNotAWebPageIsNotOpened) {
  // Replaces the page that SetUp() wrote. The button still pulses and gives touch back; only the
  // opening is left out.
  config().set(config_keys::kFacebookPage, "file:///etc/passwd");
  h().tap(onCard(kLinks[0], kSocialCard));
  h().wait(0.5);
  EXPECT_TRUE(h().urls().empty());
  EXPECT_TRUE(popup()->isTouchEnabled());
}

TEST_F(SocialPopup, CloseSendsTheSignalAfterTheCardCloses) {
  // Set as if a language had just been chosen, to show that this popup's close does not act on the
  // value.
  recentChangesLanguage = 1;
  h().tap(onCard(kSocialClose, kSocialCard));
  h().wait(1.85);
  EXPECT_NE(popup(), nullptr);
  h().wait(0.1);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(opener()->closeSignals, 1);
  EXPECT_EQ(HomeStandIn::built, 0) << "the social popup never rebuilds the home screen";
  EXPECT_TRUE(h().urls().empty());
}

}  // namespace
