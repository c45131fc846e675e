// Scripts run end to end: through the driver on a harness, and through the built game
// executable.

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/clock/WallClock.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Texture.h"
#include "platform/driver/Driver.h"
#include "platform/driver/Harness.h"
#include "platform/globals/GlobalRegistry.h"
#include "platform/host/GameThread.h"
#include "platform/host/HostEntryPoints.h"
#include "platform/input/EventDispatcher.h"
#include "platform/store/SettingsStore.h"
#include "tests/support/ProgramRun.h"

namespace platform {
namespace {

// A demo screen: a tap anywhere fades (0.25 s) to the second screen.
class DemoSecond : public Layer {
 public:
  static DemoSecond* create() { return createObject<DemoSecond>(); }
  std::string className() const override { return "DemoSecond"; }
};

class DemoFirst : public Layer {
 public:
  static DemoFirst* create() { return createObject<DemoFirst>(); }
  static Scene* createScene() { return sceneWith<DemoFirst>(); }
  std::string className() const override { return "DemoFirst"; }
  bool init() override {
    if (!Layer::init()) return false;
    auto* touches = MultiTouchListener::create();
    // The scene changes on touch-up, not on touch-down, which lets a script check the first scene
    // between down and up.
    touches->onTouchesEnded = [](const std::vector<Touch*>&, Event*) {
      SceneRunner::instance().replaceScene(sceneWith<DemoSecond>(), 0.25);
    };
    EventDispatcher::instance().addListener(touches, this);
    return true;
  }
};

struct DriverTest : ::testing::Test {
  // Order matters: the driver is built on h and out, so both are declared before it and destroyed
  // after it.
  Harness h;
  std::ostringstream out;
  Driver driver{h, out};
  int taps = 0;

  void SetUp() override { ASSERT_TRUE(h.start(DemoFirst::createScene)); }
  // Entry points and globals are shared by the whole process. DemoTaps is bound to the member
  // taps, and an installed entry point may capture a test's locals, so both are unregistered
  // before the fixture is destroyed.
  void TearDown() override {
    hostEntryPoints().clear();
    globalRegistry().remove("DemoTaps");
  }
  // Returns the driver's result: 0 when no line failed, 1 when at least one did. Output from
  // several calls would collect in out.
  int run(const std::string& script) {
    std::istringstream in(script);
    return driver.run(in);
  }
};

TEST_F(DriverTest, PlaysAScriptAndReadsTheScene) {
  // The new scene is reported from the touch-up on, so the expectation is met before the 0.25 s
  // fade has been played. A met expectation prints nothing.
  EXPECT_EQ(run("print scene\n"
                "wait 1      # the screen settles\n"
                "down 512 384\n"
                "expect scene DemoFirst\n"
                "up 512 384  # the demo leaves on touch-up\n"
                "expect scene DemoSecond\n"
                "wait 0.25\n"
                "print scene\n"),
            0);
  EXPECT_EQ(out.str(), "scene DemoFirst\nscene DemoSecond\n");
}

TEST_F(DriverTest, FailuresArePrintedAndTheScriptGoesOn) {
  // Six lines fail, yet the result is 1 and not a count, and the last line still runs.
  EXPECT_EQ(run("expect scene Splash\n"
                "dance\n"
                "tap 1\n"
                "host no-ad\n"
                "host warp-drive\n"
                "print global Nothing\n"
                "print scene\n"),
            1);
  EXPECT_EQ(out.str(),
            "FAIL expected scene Splash got DemoFirst\n"
            "FAIL unknown command dance\n"
            "FAIL bad command \"tap 1\" (usage: tap X Y)\n"
            "FAIL no entry point no-ad\n"
            "FAIL no entry point warp-drive\n"
            "FAIL unknown global Nothing\n"
            "scene DemoFirst\n");
}

TEST_F(DriverTest, GlobalsAndSettingsReadAndWrite) {
  // The name is tied to the variable itself, so setting the global changes taps; the refused
  // "four" leaves it at 4.
  globalRegistry().bind("DemoTaps", taps);
  EXPECT_EQ(run("set global DemoTaps 4\n"
                "print global DemoTaps\n"
                "set global DemoTaps four\n"
                "set setting isSound bool true\n"
                "set setting TotalCoin int 120\n"
                "print setting isSound\n"
                "print setting nothing\n"
                "print settings\n"),
            1);
  EXPECT_EQ(taps, 4);
  // A missing setting is reported without failing, unlike an unknown global; the result 1 comes
  // from "four" alone. The full list has TotalCoin first, though isSound was set first.
  EXPECT_EQ(out.str(),
            "global DemoTaps 4\n"
            "FAIL bad value for global DemoTaps: four\n"
            "setting isSound bool true\n"
            "setting nothing missing\n"
            "setting TotalCoin int 120\n"
            "setting isSound bool true\n");
  EXPECT_EQ(h.settings().getInt("TotalCoin"), 120);
}

TEST_F(DriverTest, HostEntryPointsRunOnAnotherThreadAndQuitEndsTheRun) {
  // Atomic because the entry point writes it on its own thread while the test reads it on this
  // one.
  std::atomic<bool> otherThread{false};
  const auto gameThread = std::this_thread::get_id();
  hostEntryPoints().install("quit", [&](const std::vector<std::string>& args) {
    otherThread = std::this_thread::get_id() != gameThread && args == std::vector<std::string>{"now"};
    // This runs off the game thread, so ending the run is handed over to that thread instead of
    // being called directly.
    runOnGameThread([] { SceneRunner::instance().end(); });
  });
  EXPECT_EQ(run("host quit now\n"
                "print scene\n"   // the end takes effect in the next frame
                "frames 1\n"
                "print scene\n"),
            0);
  EXPECT_TRUE(otherThread);
  EXPECT_EQ(out.str(), "scene DemoFirst\nended\n");
  EXPECT_TRUE(driver.stopped());
}

TEST_F(DriverTest, ClockTreeAndScreenshotCommands) {
  const std::string shot = h.dataDirectory() + "/shot.png";
  // Played time moves the clock too: 08:30:00 plus 3600 s plus the 1 s wait is 09:30:01. The
  // refused date alone makes the result 1.
  EXPECT_EQ(run("clock set 2024-03-01T08:30:00\n"
                "clock advance 3600\n"
                "wait 1\n"
                "clock set 2024-02-30T08:30:00\n"  // no such day: refused, the clock stays
                "print tree\n"
                "screenshot " + shot + "\n"),
            1);
  EXPECT_EQ(formatLocalTime(wallClock().now()), "2024-03-01T09:30:01");
  EXPECT_EQ(out.str(),
            "FAIL bad command \"clock set 2024-02-30T08:30:00\" (usage: clock set YYYY-MM-DDTHH:MM:SS)\n"
            "Scene tag=-1 name=\"\" pos=0,0 size=1024,768 visible\n"
            "  DemoFirst tag=-1 name=\"\" pos=0,0 size=1024,768 visible\n"
            "screenshot " + shot + "\n");
  auto picture = Image::decodeFile(shot);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 1024);
  EXPECT_EQ(picture->height, 768);
}

TEST_F(DriverTest, RecordersAreReadSinceTheLastPrint) {
  // With nothing recorded, these commands print nothing, not even a heading, and do not fail.
  EXPECT_EQ(run("print sounds\nprint host-calls\nprint http\nprint messages\nprint urls\n"), 0);
  EXPECT_EQ(out.str(), "");
}

using test_support::ProgramRun;

// The built executable, started as ctest and the players start it.
ProgramRun runProgram(const std::string& arguments, const std::string& script, bool fromStandardInput = false) {
  // One folder per test: ctest runs the tests of this program side by side.
  const std::string dir = ::testing::TempDir() + "driver-program-" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name();
  // The script lies beside the data folder, not in it, since the command deletes that folder
  // before starting the program.
  std::string scriptPath = dir + "-script.txt";
  // The temporary stream closes at the end of this statement, so the script is written out before
  // the command runs.
  std::ofstream(scriptPath) << script;
  // The arguments are pasted in unquoted so that the shell splits them into words; a caller must
  // quote a path itself. Standard error is dropped, which keeps log lines out of the compared
  // output.
  const std::string command = "rm -rf '" + dir + "' && '" FC_BINARY_DIR "/foodcarts' --headless --data '" + dir +
                              (fromStandardInput ? "' --script - " + arguments + " < '" + scriptPath + "'"
                                                 : "' --script '" + scriptPath + "' " + arguments) +
                              " 2>/dev/null";
  return test_support::runCommand(command);
}

TEST(Program, RunsAScriptFromTheGamesFirstScene) {
  ProgramRun run = runProgram("--size 800x600 --seed 7",
                              "wait 0.5\ntap 400 300\nprint scene\nexpect scene LoadingScreen\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "scene LoadingScreen\n");
}

TEST(Program, ReadsTheScriptFromStandardInputForADash) {
  ProgramRun run = runProgram("--seed 3", "# from standard input\nwait 0.1\nprint scene\n", true);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "scene LoadingScreen\n");
}

TEST(Program, ExitsOneAfterAFailedExpectation) {
  ProgramRun run = runProgram("", "expect scene Splash\nprint scene\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output, "FAIL expected scene Splash got LoadingScreen\nscene LoadingScreen\n");
}

TEST(Program, RefusesBadOptions) {
  // Exit code 2 marks options the program rejects, apart from the 1 of a failed script line: here
  // a size without a height, an unknown language, a negative seed and an unknown option.
  for (const char* options : {"--size 800", "--language french", "--seed -1", "--bogus"}) {
    EXPECT_EQ(runProgram(options, "print scene\n").exitCode, 2) << options;
  }
}

TEST(Program, TheConfigurationMustBeAReadableFile) {
  const std::string source = FC_SOURCE_DIR;
  // The folder exists, so a test for existence alone would let it through; it has to be refused
  // like the missing file.
  struct Case {
    std::string file;
    int exitCode;
  } cases[] = {
      {source + "/resources/config.example", 0},
      {source + "/resources", 2},  // a folder
      {source + "/resources/no-such-config.txt", 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(runProgram("--config '" + c.file + "'", "print scene\n").exitCode, c.exitCode) << c.file;
  }
}

}  // namespace
}  // namespace platform
