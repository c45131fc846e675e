// The cooking scenes' popups: the recipe note, the serve button and the video offer.

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "popups/PopupCodes.h"
#include "tests/popups/PopupTestSupport.h"

using namespace platform;
using namespace popup_test;

namespace {

// Plays three cooking popups through their opener: the recipe note, the eat-or-serve prompt and
// the video offer. A test sets the global selections first, opens a popup by its code, then taps
// and waits while checking the pictures, sounds, host calls and globals that result. Timed
// behaviour is bracketed by one check just before the expected moment and one just after. An
// ordinary close reaches the opener as a signal, which it counts in closeSignals.
struct NoteCase {
  int foodIndex;
  int language;
  int note;
  const char* picture;
  const char* voice;
};
void PrintTo(const NoteCase& c, std::ostream* out) { *out << c.picture; }

// File names join the cart's prefix, the language and the note number: cart 1, language 2, note 3
// gives Pizza_Notes_2_3.png. The prefixes are irregular: only pizza has "Notes", and carts 7 and 8
// share the FunnelCake files.
const NoteCase kNotes[] = {
    {1, 2, 3, "Pizza_Notes_2_3.png", "Pizza_vocal_2_3.mp3"},
    {2, 1, 21, "Burger_Note_1_21.png", "Burger_vocal_1_21.mp3"},
    {3, 2, 3, "FrenchFries_Note_2_3.png", "FrenchFries_vocal_2_3.mp3"},
    {4, 5, 42, "Nachos_Note_5_42.png", "Nachos_vocal_5_42.mp3"},
    {5, 6, 7, "HotDog_Note_6_7.png", "HotDog_vocal_6_7.mp3"},
    {6, 4, 1, "CornDog_Note_4_1.png", "CornDog_vocal_4_1.mp3"},
    {7, 3, 2, "FunnelCake_Note_3_2.png", "FunnelCake_vocal_3_2.mp3"},
    {8, 1, 71, "FunnelCake_Note_1_71.png", "FunnelCake_vocal_1_71.mp3"},
};

class RecipeNoteFiles : public PopupFixture, public ::testing::WithParamInterface<NoteCase> {};

TEST_P(RecipeNoteFiles, ShowsTheNoteOfTheCartAndReadsItAloud) {
  const NoteCase& c = GetParam();
  // The globals have to be set before open(), as the note's files are chosen from them.
  FoodIndex = c.foodIndex;
  SelectedLanguage = c.language;
  LevelNumber = c.note;
  opener()->open(kPopupRecipeNote);
  EXPECT_NE(findPicture(popup(), c.picture), nullptr);
  h().wait(1.3);
  EXPECT_TRUE(matching(h().sounds(), "effect-play").empty()) << "the voice starts at 1.33 s";
  h().wait(0.05);
  EXPECT_EQ(matching(h().sounds(), std::string("effect-play ") + c.voice + " 0").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryCart, RecipeNoteFiles, ::testing::ValuesIn(kNotes),
                         [](const auto& info) { return "FoodIndex" + std::to_string(info.param.foodIndex); });

using RecipeNote = PopupFixture;

TEST_F(RecipeNote, ClosesItselfOnce6Point25SecondsAfterOpeningWhateverIsTapped) {
  opener()->open(kPopupRecipeNote);
  SkeletonAnimation* girl = nullptr;
  // The girl is looked for among the popup's direct children only.
  for (Node* child : popup()->getChildren()) {
    if (auto* skeleton = dynamic_cast<SkeletonAnimation*>(child)) girl = skeleton;
  }
  ASSERT_NE(girl, nullptr);
  EXPECT_EQ(girl->getJsonFile(), "story_girl.json");
  h().wait(0.45);
  // Track 0 is still empty at 0.45 s; the speaking animation starts before 0.55 s.
  EXPECT_EQ(girl->getCurrentAnimationName(0), "");
  h().wait(0.1);
  EXPECT_EQ(girl->getCurrentAnimationName(0), "story_girl_speak_animation3");

  for (Vec2 at : {onScreen({300, 370}), onScreen({512, 384}), onScreen({387, 100})}) h().tap(at);
  // Takes the 0.55 s already waited and the 0.1 s of the taps off 6.2 s, which stops just before
  // the close at 6.25 s.
  h().wait(6.2 - 0.55 - 3 * 2.0 / 60);  // three taps of two frames
  EXPECT_NE(popup(), nullptr) << "taps do not dismiss the note";
  EXPECT_EQ(RingIndex, 0);
  h().wait(0.1);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(opener()->closeSignals, 1);
  // Two more seconds would reveal a second close signal.
  h().wait(2);
  EXPECT_EQ(opener()->closeSignals, 1);
}

class EatOrServe : public PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    SelectedLanguage = 2;
    opener()->open(kPopupEatOrServe);
  }
};

TEST_F(EatOrServe, WaitsForTheServeButtonHoweverLongItTakes) {
  EXPECT_NE(findPicture(popup(), "BT_eat_serve_it_2_1.png"), nullptr);
  h().wait(1);
  // All three points lie beside the serve button, which is tapped at (512, 310) in the next test.
  for (Vec2 at : {onScreen({100, 100}), onScreen({512, 600}), onScreen({900, 310})}) h().tap(at);
  h().wait(30);
  EXPECT_NE(popup(), nullptr);
  // The answer stays 1 until the button is tapped, which makes it 2, and the popup's code stays in
  // AlertIndexEx.
  EXPECT_EQ(index_Eat_Serve, 1);
  EXPECT_EQ(AlertIndexEx, kPopupEatOrServe);
}

TEST_F(EatOrServe, ServeWritesTwoAndClosesTwoAndAQuarterSecondsLater) {
  h().wait(1);
  h().tap(onScreen({512, 310}));
  EXPECT_EQ(index_Eat_Serve, 2);
  EXPECT_EQ(AlertIndexEx, 0);
  EXPECT_NE(findPicture(popup()->serveButton(), "tap_to_eat1.png"), nullptr);
  h().tap(onScreen({512, 310}));  // answered already: nothing more
  // The second tap has used two frames of the waiting time, so they are taken off.
  h().wait(2.2 - 2.0 / 60);
  EXPECT_NE(popup(), nullptr);
  h().wait(0.1);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(opener()->closeSignals, 1);
  // One sound for two taps: the second was ignored completely.
  EXPECT_EQ(matching(h().sounds(), "playSound.mp3").size(), 1u);
}

class VideoOffer : public PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    requestVideoItemIndex = 7;
    opener()->open(kPopupVideoOffer);
    h().frames(1);
  }
  // Positions on the card, which onCard turns into screen points.
  const Vec2 kWatch{220, 90}, kClose{400, 300};
};

TEST_F(VideoOffer, EveryWatchTapAsksTheHostForARewardedVideo) {
  for (int i = 0; i < 3; ++i) h().tap(onCard(kWatch, kExitCard));
  // A tap on Watch neither locks the button nor closes the popup, so three taps make three
  // requests.
  EXPECT_EQ(matching(h().hostCalls(), "host-call loadAdcolony_Reward").size(), 3u);
  EXPECT_NE(popup(), nullptr);
  EXPECT_TRUE(popup()->isTouchEnabled());
  EXPECT_EQ(RingIndex, 0);
}

TEST_F(VideoOffer, CloseSendsTheSignal) {
  h().tap(onCard(kClose, kExitCard));
  EXPECT_EQ(popup(), nullptr);
  h().frames(1);
  EXPECT_EQ(opener()->closeSignals, 1);
  EXPECT_TRUE(matching(h().hostCalls(), "loadAdcolony_Reward").empty());
}

TEST_F(VideoOffer, RemovalByItsTagAfterAFinishedVideoSendsNoSignal) {
  // Takes the popup out of the opener directly instead of through its close button, so neither the
  // global nor the opener may see a close.
  opener()->removeChildByTag(kVideoOfferTag);
  EXPECT_EQ(popup(), nullptr);
  h().wait(0.5);
  EXPECT_EQ(RingIndex, 0);
  EXPECT_EQ(opener()->closeSignals, 0);
}

}  // namespace
