// The desktop host: its answers to the game's host calls, the rewarded video that finishes
// on the host's own thread and takes effect through the game-thread queue, and the
// browser opener that only ever runs a program on a plain http or https address.

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

#include "SdlTestSupport.h"
#include "platform/backend/sdl/DesktopHost.h"
#include "platform/backend/sdl/DesktopSystemServices.h"
#include "platform/host/HostEntryPoints.h"
#include "platform/host/GameThread.h"
#include "platform/host/RecordingHost.h"
#include "platform/host/SystemServices.h"

namespace platform {
namespace {

constexpr const char* kClass = "com/example/Activity";

// The signature is taken from RecordingHost's list, so a test gives just the name. A result of
// nullopt can mean a method without an answer or a failed lookup, but a failed lookup has also
// recorded a test failure.
std::optional<bool> call(HostRegistry& registry, const char* name, const HostArguments& arguments = {}) {
  for (const HostMethodSignature& m : RecordingHost::activityMethods()) {
    if (std::string_view(m.name) == name) {
      const HostMethod* method = registry.find(kClass, m.name, m.signature);
      EXPECT_NE(method, nullptr) << name;
      return method ? (*method)(arguments) : std::nullopt;
    }
  }
  ADD_FAILURE() << "no host method " << name;
  return std::nullopt;
}

// Entry points of a stand-in game: what ran, on which thread.
class DesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The queue is shared by the whole process; a task left by an earlier test must not run inside
    // this one.
    drainGameThreadQueue();
    hostEntryPoints().install("video-finished", [this](const std::vector<std::string>&) {
      // Stored before the atomic counter is raised, so a reader that sees the new count also sees
      // this id.
      entryThread_ = std::this_thread::get_id();
      ++videoCalls_;
      runOnGameThread([this] { unlocked_ = true; });
    });
    hostEntryPoints().install("interstitial-unavailable", [this](const std::vector<std::string>&) {
      available_ = false;
    });
    host_.setVideoLength(std::chrono::milliseconds(0));
    host_.install(kClass, registry_);
    previousServices_ = installSystemServices(std::make_unique<RecordingSystemServices>());
  }
  void TearDown() override {
    // The host goes before the entry points it calls. The last drain must happen while the fixture
    // is alive, because a queued unlock writes to unlocked_.
    host_.uninstall();
    hostEntryPoints().clear();
    installSystemServices(std::move(previousServices_));
    drainGameThreadQueue();
  }
  // Takes the recorded lines away, so each call reports what was opened since the one before. The
  // cast is unchecked and relies on the services installed in SetUp.
  std::vector<std::string> openedUrls() {
    return static_cast<RecordingSystemServices&>(systemServices()).takeLines();
  }

  HostRegistry registry_;
  DesktopHost host_;
  std::unique_ptr<SystemServices> previousServices_;
  std::thread::id entryThread_;
  // Atomic because the host's thread writes them. unlocked_ can be a plain bool, as it is set
  // while the test's own thread drains the queue.
  std::atomic<int> videoCalls_{0};
  std::atomic<bool> available_{true};
  bool unlocked_ = false;
};

TEST_F(DesktopHostTest, RegistersEveryActivityMethodAndRemovesThemAgain) {
  EXPECT_EQ(registry_.size(), RecordingHost::activityMethods().size());
  host_.uninstall();
  EXPECT_EQ(registry_.size(), 0u);
}

TEST_F(DesktopHostTest, AWatchedVideoFinishesOnTheHostThreadAndUnlocksThroughTheGameQueue) {
  EXPECT_EQ(call(registry_, "loadAdcolony_Reward"), std::nullopt);
  host_.waitUntilIdle();
  // Stops here if the entry point never ran: a default thread id also differs from this thread's,
  // and the next check would pass for nothing.
  ASSERT_EQ(videoCalls_.load(), 1);
  EXPECT_NE(entryThread_, std::this_thread::get_id());
  EXPECT_FALSE(unlocked_) << "nothing happens before the game thread drains its queue";
  drainGameThreadQueue();
  EXPECT_TRUE(unlocked_);
}

TEST_F(DesktopHostTest, AVideoIsNotFinishedBeforeItHasPlayed) {
  host_.setVideoLength(std::chrono::hours(1));
  call(registry_, "loadAdcolony_Reward");
  call(registry_, "isAvailAd");  // asked later: answered only after the video
  drainGameThreadQueue();
  EXPECT_EQ(videoCalls_.load(), 0);
  EXPECT_TRUE(available_.load());
  // Ending the host drops the video that is still playing, without waiting an hour.
}

TEST_F(DesktopHostTest, TheInterstitialQuestionIsAnsweredUnavailable) {
  call(registry_, "isAvailAd");
  // The answer comes later, from the host. available_ starts as true, so false proves that the
  // entry point ran.
  host_.waitUntilIdle();
  EXPECT_FALSE(available_.load());
}

TEST_F(DesktopHostTest, ConnectivityAnswersTheSetting) {
  host_.setConnected(true);
  EXPECT_EQ(call(registry_, "isConnected"), std::optional<bool>(true));
  host_.setConnected(false);
  EXPECT_EQ(call(registry_, "isConnected"), std::optional<bool>(false));
}

TEST_F(DesktopHostTest, StoreLinksOpenOnlyWhenTheyArePlainWebAddresses) {
  struct Case {
    const char* link;
    bool opens;
  };
  const Case cases[] = {
      {"https://play.example.com/store/apps?id=1", true},
      {"http://example.com", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.com/a b", false},
      {"market://details?id=x", false},
      {"", false},
  };
  for (const Case& c : cases) {
    call(registry_, "showMoreApps", {std::string(c.link)});
    EXPECT_EQ(openedUrls().size(), c.opens ? 1u : 0u) << c.link;
  }
}

TEST_F(DesktopHostTest, AdsAndSharingChangeNothingAndTheAdConfigurationIsNotLogged) {
  ::testing::internal::CaptureStderr();
  for (const char* name : {"showAd", "hideAd", "loadAdmob", "loadChartboost", "SharePoster"}) {
    EXPECT_EQ(call(registry_, name), std::nullopt) << name;
  }
  HostArguments adStrings;
  for (int i = 0; i < 6; ++i) adStrings.push_back("secret-value-" + std::to_string(i));
  call(registry_, "loadApp", adStrings);
  // Waiting before the capture ends brings in lines that the host's own thread may still be
  // writing.
  host_.waitUntilIdle();
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.find("secret-value"), std::string::npos) << log;
  EXPECT_TRUE(openedUrls().empty());
  EXPECT_EQ(videoCalls_.load(), 0);
  EXPECT_TRUE(available_.load());
}

// The opener stand-in writes its arguments, one a line, to a file.
class OpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream script(opener_);
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << output_ << "'\n";
    // Closed before it is run, because the text must have reached the file and Linux refuses to
    // execute a file that is open for writing.
    script.close();
    ::chmod(opener_.c_str(), 0755);
  }
  std::string received() {
    std::ifstream in(output_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Must stay the first member: the paths below are built from it in order of declaration.
  sdl_test::TempDirectory directory_;
  std::string opener_ = directory_.file("opener");
  std::string output_ = directory_.file("received");
  std::string marker_ = directory_.file("injected");
};

TEST_F(OpenerTest, TheAddressReachesTheOpenerAsOneArgumentUntouchedByAnyShell) {
  // A shell would act on the $( ), the &, the backquotes and the semicolon, so passing through one
  // would change the text that arrives.
  std::string address = "https://example.com/?q=$(touch%20" + marker_ + ")&x=`id`;echo";
  {
    DesktopSystemServices services(opener_);
    ASSERT_TRUE(services.launch(address));
  }  // waits for the opener
  EXPECT_EQ(received(), address + "\n");
  EXPECT_FALSE(std::filesystem::exists(marker_));
}

TEST_F(OpenerTest, AddressesOtherThanHttpAndHttpsNeverStartTheOpener) {
  const char* refused[] = {"file:///etc/passwd", "ftp://example.com", "-x https://example.com",
                           "https://a b", "http:/example.com", "https://example.com\n--help", "mailto:a@b.c"};
  DesktopSystemServices services(opener_);
  for (const char* address : refused) EXPECT_FALSE(services.launch(address)) << address;
  // Without this wait, an opener that had been started could write its file after the check.
  services.waitForOpeners();
  EXPECT_FALSE(std::filesystem::exists(output_));
}

TEST_F(OpenerTest, AMissingOpenerIsReportedNotFatal) {
  DesktopSystemServices services(directory_.file("no-such-program"));
  EXPECT_FALSE(services.launch("https://example.com"));
}

}  // namespace
}  // namespace platform
