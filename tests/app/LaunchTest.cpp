// The launch of the game as the platform runs it: a fresh installation, a second launch,
// the display, language and orientation rules, an unreadable store, the lifecycle handlers,
// and a process killed during its first launch.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

#include "app/AppDelegate.h"
#include "app/FirstRunDefaults.h"
#include "app/Globals.h"
#include "app/SettingsKeys.h"
#include "main/GameScenes.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/SceneRunner.h"
#include "platform/driver/Harness.h"
#include "platform/files/Files.h"
#include "platform/store/SettingsStore.h"
#include "AppTestSupport.h"
#include "tests/support/KilledStore.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/TempDirectory.h"

namespace {

using test_support::TempDirectory;

using platform::Harness;
using platform::HeadlessOptions;
using platform::SettingWrite;

// Globals and the scene registry live for the whole process, so they are reset both before and
// after a test; a value or a registered scene left behind would otherwise leak into the next one.
// The game's real scenes are registered first because a launch ends by showing one of them.
class Launch : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGlobals();
    registerGameScenes();
  }
  void TearDown() override {
    resetGlobals();
    clearSceneRegistry();
  }

 private:
  KeptHostClass hostClass_;  // the game's start applies the host configuration
};

// Drops the order, and for a repeated key keeps the last write. Store contents are compared in
// this form, while the write log is compared as a plain list, where order and repeats count.
std::map<std::string, platform::SettingValue> byKey(const std::vector<SettingWrite>& writes) {
  std::map<std::string, platform::SettingValue> values;
  for (const SettingWrite& w : writes) values[w.key] = w.value;
  return values;
}

TEST_F(Launch, FreshInstallReachesTheLoadingScreenWithEveryDefault) {
  Harness h;
  AppDelegate app;
  ASSERT_TRUE(h.start(app.application()));
  EXPECT_EQ(h.sceneName(), "LoadingScreen");

  // One batch, in table order, and nothing else.
  EXPECT_EQ(h.settings().writeLog(), firstRunDefaultWrites());
  // The log shows what was written, and this shows what the store really holds, in whatever order
  // it lists its values.
  EXPECT_EQ(byKey(h.settings().allValues()), byKey(firstRunDefaultWrites()));

  EXPECT_EQ(TotalDiamond, 50);
  EXPECT_EQ(TotalCoin, 0);
  EXPECT_EQ(TotalLife, 5);
  EXPECT_EQ(OpenLevelNumber, 1);
  EXPECT_EQ(AlertNo, 1);
  EXPECT_EQ(LevelTarget[1][1], 40);
  EXPECT_EQ(RunningTaskNo[1], 5);
  EXPECT_EQ(ClaimCount[16], 1);
  EXPECT_EQ(DonutCookTime[4], 3);
  EXPECT_EQ(JuiceMakeTime[3], 3);
  EXPECT_EQ(AnimationList.size(), 4u);
  EXPECT_EQ(LevelNumber, 1);  // the home screen sets 0 itself

  platform::SceneRunner& runner = platform::SceneRunner::instance();
  EXPECT_FLOAT_EQ(float(runner.getAnimationInterval()), 1.0f / 60);
  EXPECT_EQ(runner.getContentScaleFactor(), 1.0f);
  EXPECT_FALSE(runner.isDisplayStats());
  EXPECT_EQ(runner.getProjection(), platform::SceneRunner::Projection::TwoD);
  EXPECT_NE(runner.getOpenGLView(), nullptr);
}

// Two launches share one data folder. The inner scope destroys the first harness and application
// before the second harness opens the same folder.
TEST_F(Launch, SecondLaunchWritesNoDefaultAndKeepsThePlayersValues) {
  TempDirectory dir;
  HeadlessOptions options;
  options.dataDirectory = dir.path();
  {
    Harness h(options);
    AppDelegate app;
    ASSERT_TRUE(h.start(app.application()));
    // The numbers differ from the first-run values (coins 0, diamonds 50, life 5, level 1), so a
    // default written again at the second launch would show up below.
    h.settings().setInt(SettingKeys::TotalCoin, 120);
    h.settings().setInt(SettingKeys::TotalDiamond, 7);
    h.settings().setInt(SettingKeys::TotalLife, 2);
    h.settings().setInt(SettingKeys::WhichLevel, 4);
    h.settings().setBool(SettingKeys::isSound, false);
    AlertNo = 9;
  }
  // The globals survive the first harness. Clearing them means that 120 coins or level 4 can only
  // come back by being read from the store.
  resetGlobals();
  AlertNo = 12;  // whatever the last run left
  Harness h(options);
  AppDelegate app;
  ASSERT_TRUE(h.start(app.application()));
  EXPECT_TRUE(h.settings().writeLog().empty());
  EXPECT_EQ(TotalCoin, 120);
  EXPECT_EQ(TotalDiamond, 7);
  EXPECT_EQ(TotalLife, 2);
  EXPECT_EQ(OpenLevelNumber, 4);
  EXPECT_EQ(AlertNo, 1);
  EXPECT_FALSE(h.settings().getBool(SettingKeys::isSound));
  // The total includes keys that the first launch wrote, so adding a key to the first-run defaults
  // changes this number as well.
  EXPECT_EQ(h.settings().allValues().size(), 178u);
}

// Four of the languages share number 1, and the other four get 2 to 5.
TEST_F(Launch, SystemLanguageGivesTheLanguageNumber) {
  const std::pair<const char*, int> cases[] = {
      {"en", 1}, {"es", 1}, {"zh", 1}, {"pt", 1}, {"fr", 2}, {"it", 3}, {"ja", 4}, {"de", 5},
  };
  for (const auto& [language, number] : cases) {
    HeadlessOptions options;
    options.language = language;
    Harness h(options);
    AppDelegate app;
    // No case expects 6, so a launch that left the number untouched would fail for every language.
    SelectedLanguage = 6;
    ASSERT_TRUE(h.start(app.application()));
    EXPECT_EQ(SelectedLanguage, number) << language;
  }
}

// Orientation is 1 only when the width is greater than the height: 1024x768 gives 1 and 768x1024
// gives 2. The 800x800 case pins the tie, which goes to 2.
TEST_F(Launch, VisibleSizeGivesTheOrientation) {
  const std::pair<platform::Size, int> cases[] = {
      {{1024, 768}, 1}, {{1280, 720}, 1}, {{768, 1024}, 2}, {{800, 800}, 2},
  };
  for (const auto& [size, orientation] : cases) {
    HeadlessOptions options;
    options.visibleSize = size;
    Harness h(options);
    AppDelegate app;
    ASSERT_TRUE(h.start(app.application()));
    EXPECT_EQ(deviceOrientation, orientation) << size.width << "x" << size.height;
  }
}

// The game launched on a data folder, with what it logged on the way there.
class LaunchOn {
  // Members are built in the order they are declared, so capture_ has to stay above h. Below it,
  // whatever opening the store logs would miss the capture.
  struct Capture {
    Capture() { testing::internal::CaptureStderr(); }
  } capture_;  // first: the store is opened with the harness

 public:
  // The outcome is kept in a field because googletest's ASSERT macros cannot be used in a
  // constructor, so the test has to check started itself. Capturing ends here too; googletest
  // allows one stderr capture at a time.
  explicit LaunchOn(const std::string& folder) : h(optionsFor(folder)) {
    started = h.start(app.application());
    log = testing::internal::GetCapturedStderr();
  }
  // Declared before app, so that on destruction the application goes first and the harness it was
  // started on goes last.
  Harness h;
  AppDelegate app;
  bool started = false;
  std::string log;

 private:
  static HeadlessOptions optionsFor(const std::string& folder) {
    HeadlessOptions options;
    options.dataDirectory = folder;
    return options;
  }
};

TEST_F(Launch, UnreadableStoreIsMovedAsideAndTheDefaultsGoIntoANewOne) {
  TempDirectory dir;
  {
    // The braces close the stream, which puts the bytes on disk before the launch opens the file.
    std::ofstream garbage(dir.file("settings.sqlite"), std::ios::binary);
    garbage << "this is not a settings store, and certainly not an SQLite database file";
  }
  LaunchOn launch(dir.path());
  ASSERT_TRUE(launch.started);
  Harness& h = launch.h;
  const std::string& log = launch.log;

  EXPECT_EQ(h.settings().openOutcome(), platform::SettingsStore::OpenOutcome::RecoveredEmpty);
  EXPECT_TRUE(std::filesystem::exists(h.settings().movedAsidePath()));
  EXPECT_EQ(byKey(h.settings().allValues()), byKey(firstRunDefaultWrites()));
  EXPECT_EQ(TotalDiamond, 50);
  std::size_t lines = 0;
  // Counts every occurrence by searching again from one character past the last hit. The test
  // wants exactly one, so a message that is missing and a message logged twice both fail.
  for (std::size_t at = log.find("first-run defaults are written anew"); at != std::string::npos;
       at = log.find("first-run defaults are written anew", at + 1))
    ++lines;
  EXPECT_EQ(lines, 1u) << log;
}

// No file of the folder was moved aside as unreadable.
bool nothingMovedAside(const TempDirectory& folder) {
  // Relies on moved-aside files having "unreadable" in their name. If that naming changes, this
  // must change with it, or it will answer true for every folder.
  for (const std::string& name : folder.names()) {
    if (name.find("unreadable") != std::string::npos) return false;
  }
  return true;
}

// A half-started store counts as new, not as damaged: the outcome is Created, where the garbage
// file above gives RecoveredEmpty, and the log must not speak of anything moved aside.
TEST_F(Launch, AStoreKilledBeforeItsTableWasMadeGetsTheDefaultsAndNothingIsMovedAside) {
  TempDirectory dir;
  test_support::startAStoreAndDie(dir.file("settings.sqlite"), test_support::kStoreJournalChosen);
  LaunchOn launch(dir.path());
  ASSERT_TRUE(launch.started);

  EXPECT_EQ(launch.h.settings().openOutcome(), platform::SettingsStore::OpenOutcome::Created);
  EXPECT_EQ(byKey(launch.h.settings().allValues()), byKey(firstRunDefaultWrites()));
  EXPECT_TRUE(nothingMovedAside(dir));
  EXPECT_EQ(launch.log.find("E/"), std::string::npos) << launch.log;
  EXPECT_EQ(launch.log.find("moved aside"), std::string::npos) << launch.log;
}

TEST_F(Launch, AStoreThatCannotBeWrittenShowsTheSavedProgress) {
  TempDirectory dir;
  {
    // The store is filled directly, without a launch, and goes out of scope before the file's
    // bytes are read for the later comparison.
    auto store = platform::SettingsStore::open(dir.file("settings.sqlite"));
    ASSERT_TRUE(writeFirstRunDefaults(*store));
    store->setInt(SettingKeys::TotalCoin, 120);
    store->setInt(SettingKeys::TotalDiamond, 7);
    store->setInt(SettingKeys::WhichLevel, 3);
  }
  // The exact bytes of the file, compared again at the end. Equality there shows that neither the
  // launch nor the later coin change reached the disk.
  const std::string saved = platform::readFileText(dir.file("settings.sqlite"));
  {
    test_support::ReadOnlyFolder readOnly(dir.path());
    // GTEST_SKIP returns from the test, so where the folder cannot be made read-only none of the
    // checks below run.
    if (!readOnly.ok()) GTEST_SKIP() << "no way to make a folder read-only here";
    LaunchOn launch(dir.path());
    ASSERT_TRUE(launch.started);
    Harness& h = launch.h;
    EXPECT_EQ(h.settings().openOutcome(), platform::SettingsStore::OpenOutcome::ReadOnly);
    EXPECT_EQ(TotalCoin, 120);
    EXPECT_EQ(TotalDiamond, 7);
    EXPECT_EQ(OpenLevelNumber, 3);
    EXPECT_TRUE(h.settings().writeLog().empty());  // no first-run default over the saved progress
    // Reading back 125 while the file still holds 120 shows that a read-only store answers from
    // values kept in memory.
    h.settings().setInt(SettingKeys::TotalCoin, 125);  // kept for the run
    EXPECT_EQ(h.settings().getInt(SettingKeys::TotalCoin), 125);
  }
  // Settings are closed before the comparison, and the read-only guard is already out of scope, so
  // a write held back until closing would be noticed here.
  platform::closeSettings();
  EXPECT_EQ(platform::readFileText(dir.file("settings.sqlite")), saved);
}

// No harness is started here: the hook alone must leave an application behind and have its context
// attributes requested.
TEST_F(Launch, StartHookMakesOneApplicationAndAsksForItsGLContext) {
  gameLibraryLoaded();
  ASSERT_NE(gameApplication(), nullptr);
  const GLContextAttributes expected{8, 8, 8, 8, 24, 8, 0};
  EXPECT_EQ(requestedGLContextAttributes(), expected);
}

// ---- background and foreground ----------------------------------------------------------

enum class Music { None, Playing, Paused };

struct LifecycleCase {
  bool soundOn;
  Music music;
  std::vector<std::string> foregroundSounds;  // after the background's own lines
};

// With the sound on, existing music is resumed even if it was paused beforehand, because going to
// the background pauses it anyway; with no music, the looped track is started. With the sound off,
// the foreground asks for a pause whether or not there is music.
TEST_F(Launch, BackgroundPausesAndForegroundResumesAsTheSoundSwitchSays) {
  const LifecycleCase cases[] = {
      {true, Music::Playing, {"music-resume"}},
      {true, Music::Paused, {"music-resume"}},
      {true, Music::None, {"music-play bg_start.mp3 1"}},
      {false, Music::Playing, {"music-pause"}},
      {false, Music::None, {"music-pause"}},
  };
  for (const LifecycleCase& c : cases) {
    SCOPED_TRACE(std::string(c.soundOn ? "sound on, " : "sound off, ") +
                 (c.music == Music::None ? "no music" : c.music == Music::Playing ? "music playing" : "music paused"));
    Harness h;
    AppDelegate app;
    ASSERT_TRUE(h.start(app.application()));
    h.settings().setBool(SettingKeys::isSound, c.soundOn);
    if (c.music != Music::None) platform::audio().playMusic("bg_start.mp3", true);
    if (c.music == Music::Paused) platform::audio().pauseMusic();
    // A looping effect is started too, so that effects as well as music are under way when the
    // game goes to the background.
    platform::audio().playEffect("fry.mp3", true);
    h.frames(1);
    // Reading the sounds also empties the list. This call throws away the lines of the
    // preparation, so the exact comparisons below see only what the handlers did.
    h.sounds();

    // Taken after the preparation and compared after the return, so a handler that changes one of
    // the captured globals fails the test.
    const auto before = snapshotGlobals();
    platform::SceneRunner& runner = platform::SceneRunner::instance();
    h.background();
    EXPECT_FALSE(runner.isAnimating());
    EXPECT_TRUE(runner.isPaused());
    EXPECT_EQ(soundActions(h.sounds()), (std::vector<std::string>{"music-pause", "effects-pause-all"}));

    h.foreground();
    EXPECT_TRUE(runner.isAnimating());
    EXPECT_FALSE(runner.isPaused());
    EXPECT_EQ(soundActions(h.sounds()), c.foregroundSounds);  // effects stay paused
    EXPECT_EQ(snapshotGlobals(), before);
  }
}

// Only foreground time counts. After 1 s, 10 s in the background and 1.9 s more, the screen has
// run for 2.9 s and is still there; 0.2 s later, at 3.1 s, it has given way to Splash.
TEST_F(Launch, TheLoadingScreenWaitsWhileInTheBackground) {
  registerStandIn("Splash");
  Harness h;
  AppDelegate app;
  ASSERT_TRUE(h.start(app.application()));
  h.wait(1);
  h.background();
  h.wait(10);
  EXPECT_EQ(h.sceneName(), "LoadingScreen");
  h.foreground();
  h.wait(1.9);
  EXPECT_EQ(h.sceneName(), "LoadingScreen");
  h.wait(0.2);
  EXPECT_EQ(h.sceneName(), "Splash");
}

// ---- a process killed during its first launch --------------------------------------------

// Launches the game on `directory` in a child process and kills it `delayMicroseconds` after
// its launch handler started (or lets it finish when the delay is negative). Answers whether
// the child was killed, and how long its launch handler ran when it finished.
struct ChildLaunch {
  // Stays false if the child ended by itself or the pipe could not be made. The time below stays 0
  // if the child died before reporting it.
  bool killed = false;
  long launchMicroseconds = 0;
};

// The two processes talk over one pipe: the child sends a single byte just before it starts the
// game, then the time the start took. The parent counts its delay from that byte, so the time for
// forking and building the harness does not shift the kill point.
ChildLaunch launchInChild(const std::string& directory, long delayMicroseconds) {
  ChildLaunch result;
  int channel[2];
  if (pipe(channel) != 0) return result;
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    // The test using this has no fixture, so the child registers the scenes itself.
    registerGameScenes();
    HeadlessOptions options;
    options.dataDirectory = directory;
    Harness h(options);
    AppDelegate app;
    const char go = 'g';
    if (write(channel[1], &go, 1) != 1) _exit(3);
    const auto start = std::chrono::steady_clock::now();
    h.start(app.application());
    const long took = long(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
    if (write(channel[1], &took, sizeof took) != sizeof took) _exit(3);
    // _exit skips destructors, exit handlers and the flushing of buffers copied from the parent,
    // so the child cannot run the rest of the test or print the parent's output twice.
    _exit(0);
  }
  // The parent must give up its copy of the write end. While that stayed open, a read after the
  // child's death would wait forever instead of reporting the end of the pipe.
  close(channel[1]);
  char go = 0;
  // Waits for the child's byte. If the child ends before sending it, the read returns 0 and no
  // kill is sent.
  const bool started = read(channel[0], &go, 1) == 1;
  if (started && delayMicroseconds >= 0) {
    if (delayMicroseconds > 0) usleep(useconds_t(delayMicroseconds));
    kill(child, SIGKILL);
  }
  // A child killed in time leaves the pipe empty and the time becomes 0. One that finished just
  // before the kill has already sent its time, which is then kept.
  if (read(channel[0], &result.launchMicroseconds, sizeof result.launchMicroseconds) != sizeof(long))
    result.launchMicroseconds = 0;
  close(channel[0]);
  int status = 0;
  // Collects the child so that no zombie is left, and tells a death by signal from a normal _exit.
  waitpid(child, &status, 0);
  result.killed = WIFSIGNALED(status);
  return result;
}

// Every kill point gets its own folder. The store is first opened directly to see what the killed
// launch left, then the game is launched on it to see that the installation is completed.
TEST(FirstLaunchKilled, NextLaunchFindsNoDefaultOrAllOfThem) {
  const auto defaults = byKey(firstRunDefaultWrites());
  // How long a first launch takes here. The defaults go in early, so the kills come close
  // together over its first millisecond, then spread over the rest of it.
  long launchMicroseconds = 0;
  {
    TempDirectory dir;
    // The floor of 1000 also covers a measurement that failed and returned 0.
    launchMicroseconds = std::max(launchInChild(dir.path(), -1).launchMicroseconds, 1000L);
  }
  std::vector<long> killPoints;
  // Gives 41 points, 0 to 1000 in steps of 25. The next loop adds five more: for a launch of 8000
  // microseconds, 2000, 4000, 6000, 8000 and 10000, the last of them past the measured end.
  for (long at = 0; at <= 1000; at += 25) killPoints.push_back(at);
  for (int quarter = 1; quarter <= 5; ++quarter) killPoints.push_back(launchMicroseconds * quarter / 4);
  int killed = 0, nothingWritten = 0, allWritten = 0;
  for (std::size_t step = 0; step < killPoints.size(); ++step) {
    TempDirectory dir;
    killed += launchInChild(dir.path(), killPoints[step]).killed;
    {
      auto store = platform::SettingsStore::open(dir.file("settings.sqlite"));
      const auto found = byKey(store->allValues());
      // A store holding some of the keys, or all of them with one wrong value, matches neither
      // side. That is how a batch cut in half would be caught.
      EXPECT_TRUE(found.empty() || found == defaults) << "kill point " << step << ": " << found.size() << " keys";
      (found.empty() ? nothingWritten : allWritten) += 1;
    }
    EXPECT_TRUE(nothingMovedAside(dir)) << "kill point " << step;
    // The next launch completes the installation either way.
    resetGlobals();
    registerGameScenes();
    HeadlessOptions options;
    options.dataDirectory = dir.path();
    Harness h(options);
    AppDelegate app;
    ASSERT_TRUE(h.start(app.application()));
    EXPECT_EQ(byKey(h.settings().allValues()), defaults) << "kill point " << step;
    EXPECT_EQ(TotalDiamond, 50);
  }
  resetGlobals();
  clearSceneRegistry();
  // Without a single kill the loop would only have looked at finished launches. How many stores
  // were empty or full depends on the machine's timing, so those counts are recorded and not
  // checked.
  EXPECT_GT(killed, 0);
  RecordProperty("launch_microseconds", std::to_string(launchMicroseconds));
  RecordProperty("killed_with_nothing_written", nothingWritten);
  RecordProperty("killed_or_finished_with_all_written", allWritten);
}

}  // namespace
