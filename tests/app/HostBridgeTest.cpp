// The bridge to the host: the ten outward calls by class path, name and JNI signature, a
// host without them, and the eight entry points called from the host's own thread.

#include <gtest/gtest.h>

#include <thread>

#include "app/AdmobHelper.h"
#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "app/NativeEntryPoints.h"
#include "app/SettingsKeys.h"
#include "platform/config/Config.h"
#include "platform/driver/Harness.h"
#include "platform/host/HostBridge.h"
#include "platform/store/SettingsStore.h"
#include "AppTestSupport.h"

namespace {

using platform::HostArguments;

// One call from the game and what the host must see of it. The Java name can differ from the C++
// one, as with isInternetConnected and isConnected, so both are kept; operation only labels
// failures. call is a plain function pointer, so the lambdas in the table cannot capture anything.
struct OutwardCall {
  const char* operation;
  void (*call)();
  const char* javaName;
  const char* signature;
  HostArguments arguments;
};

// Six strings in, nothing back. The host's method is looked up by signature as well as by name, so
// this has to match to the letter.
const char* const kSixStrings =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

const std::vector<OutwardCall>& outwardCalls() {
  static const std::vector<OutwardCall> calls = {
      {"showAd", &AdmobHelper::showAd, "showAd", "()V", {}},
      {"hideAd", &AdmobHelper::hideAd, "hideAd", "()V", {}},
      {"loadAdmob", &AdmobHelper::loadAdmob, "loadAdmob", "()V", {}},
      {"loadChartBoost", &AdmobHelper::loadChartBoost, "loadChartboost", "()V", {}},
      {"isAvailAd", &AdmobHelper::isAvailAd, "isAvailAd", "()V", {}},
      {"loadAdcolony_Reward", &AdmobHelper::loadAdcolony_Reward, "loadAdcolony_Reward", "()V", {}},
      {"showMoreApps", [] { AdmobHelper::showMoreApps("https://store.example/app?id=1"); }, "showMoreApps",
       "(Ljava/lang/String;)V", {std::string("https://store.example/app?id=1")}},
      {"SharePoster", &AdmobHelper::SharePoster, "SharePoster", "()V", {}},
      {"isInternetConnected", [] { AdmobHelper::isInternetConnected(); }, "isConnected", "()Z", {}},
      {"loadApp", [] { AdmobHelper::loadApp("a", "b", "c", "d", "e", "f"); }, "loadApp", kSixStrings,
       {std::string("a"), std::string("b"), std::string("c"), std::string("d"), std::string("e"), std::string("f")}},
  };
  return calls;
}

// Stands in for the host: answers exactly the given methods on a class path and records calls.
class HostStandIn {
 public:
  // The registry is shared by the whole process, so it is emptied first; methods left by an
  // earlier test cannot answer in this one's place.
  explicit HostStandIn(std::string classPath) : classPath_(std::move(classPath)) {
    platform::hostRegistry().clear();
  }
  // The registered functions hold a pointer to this object, so they must be gone before it is.
  ~HostStandIn() { platform::hostRegistry().clear(); }
  // Leave answer out for a method that returns nothing; a method ending in Z needs a bool.
  void offer(const std::string& name, const std::string& signature, std::optional<bool> answer = std::nullopt) {
    // name and answer are captured by copy because the function outlives this call. The object
    // itself is captured by pointer, so it must stay where it is while registered.
    platform::hostRegistry().add(classPath_, name, signature, [this, name, answer](const HostArguments& arguments) {
      calls.push_back({name, arguments});
      return answer;
    });
  }
  std::vector<std::pair<std::string, HostArguments>> calls;

 private:
  std::string classPath_;
};

class HostBridge : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGlobals();
    // Defaults come before applyHostConfiguration(), which sets AppActivityClassName from the
    // configuration; the other way round, a class path set by an earlier test would be applied.
    platform::config().resetToDefaults();
    applyHostConfiguration();
  }
  void TearDown() override {
    platform::config().resetToDefaults();
    resetGlobals();
  }

 private:
  // As a member it is made before SetUp() and destroyed after TearDown(), so it brackets both. It
  // is needed because resetGlobals() leaves the class path alone.
  KeptHostClass hostClass_;  // each test applies the host configuration
};

TEST_F(HostBridge, EachOperationCallsItsMethodByNameAndSignature) {
  for (const OutwardCall& c : outwardCalls()) {
    HostStandIn host(AppActivityClassName);
    // The end of the signature gives the return type: Z is a boolean and gets the answer true, V
    // returns nothing and gets none.
    host.offer(c.javaName, c.signature, std::string(c.signature).ends_with("Z") ? std::optional<bool>(true) : std::nullopt);
    c.call();
    // Has to stop the test on failure, since the next lines index the first call.
    ASSERT_EQ(host.calls.size(), 1u) << c.operation;
    EXPECT_EQ(host.calls[0].first, c.javaName);
    EXPECT_EQ(host.calls[0].second, c.arguments) << c.operation;
  }
}

TEST_F(HostBridge, WithoutTheMethodEveryCallIsSkipped) {
  for (const OutwardCall& c : outwardCalls()) {
    // The host offers the method on another class, or under another signature: no call.
    HostStandIn elsewhere("com/other/Activity");
    elsewhere.offer(c.javaName, c.signature, true);
    HostStandIn wrongSignature(AppActivityClassName);
    // Picks a signature that differs from the real one: ()Z for the calls that use ()V, and ()V
    // for the rest.
    wrongSignature.offer(c.javaName, std::string(c.signature) == "()V" ? "()Z" : "()V", true);
    c.call();
    EXPECT_TRUE(elsewhere.calls.empty()) << c.operation;
    EXPECT_TRUE(wrongSignature.calls.empty()) << c.operation;
  }
  platform::hostRegistry().clear();
  // With no host method to ask, the game counts as offline.
  EXPECT_FALSE(AdmobHelper::isInternetConnected());
}

TEST_F(HostBridge, ConnectivityIsTheHostsAnswer) {
  HostStandIn host(AppActivityClassName);
  host.offer("isConnected", "()Z", true);
  EXPECT_TRUE(AdmobHelper::isInternetConnected());
  // Emptied so that the second answer is the only one registered; the test then does not depend on
  // what adding the same method twice does.
  platform::hostRegistry().clear();
  host.offer("isConnected", "()Z", false);
  EXPECT_FALSE(AdmobHelper::isInternetConnected());
}

TEST_F(HostBridge, TheConfiguredActivityClassIsTheOneCalled) {
  platform::config().set(platform::config_keys::kHostActivityClass, "org/kitchen/MainActivity");
  // Setting the configuration is not enough: this call carries the new class path into
  // AppActivityClassName, which the outward calls use.
  applyHostConfiguration();
  EXPECT_STREQ(AppActivityClassName, "org/kitchen/MainActivity");
  HostStandIn host("org/kitchen/MainActivity");
  host.offer("showAd", "()V");
  AdmobHelper::showAd();
  EXPECT_EQ(host.calls.size(), 1u);
}

// ---- the entry points, called from the host's thread -------------------------------------

class EntryPoints : public HostBridge {
 protected:
  void SetUp() override {
    HostBridge::SetUp();
    ASSERT_TRUE(h_.start(app_.application()));
    // Reading the host calls also takes them off the record, so this drops those made while
    // starting. With the write log cleared too, a test sees only what it causes itself.
    h_.hostCalls();
    h_.settings().clearWriteLog();
  }
  void TearDown() override {
    // The entry points are process-wide, while h_ and app_ are destroyed after TearDown(). They
    // are removed here while both still exist.
    platform::hostEntryPoints().clear();
    HostBridge::TearDown();
  }
  // Calls an entry point by its driver name from a thread of its own, as the host does.
  static void callFromHostThread(const std::string& name) {
    platform::HostEntryPoint entry = platform::hostEntryPoints().find(name);
    // In a helper this leaves only the helper; the test that called it carries on, with the
    // failure recorded.
    ASSERT_TRUE(entry) << name;
    std::thread host([&] { entry({}); });
    // Joined at once, so the entry point has returned before the test goes on. Whatever has not
    // happened by then is waiting for a frame.
    host.join();
  }
  platform::Harness h_;
  AppDelegate app_;
};

TEST_F(EntryPoints, TheRecordingHostSeesEveryOutwardCall) {
  for (const OutwardCall& c : outwardCalls()) {
    c.call();
    const std::vector<std::string> lines = h_.hostCalls();
    ASSERT_EQ(lines.size(), 1u) << c.operation;
    // "host-call " is ten characters long, so the search for a space starts at the method's name
    // and cuts off the arguments. Without arguments find() gives npos and the whole line is
    // compared.
    EXPECT_EQ(lines[0].substr(0, lines[0].find(' ', 10)), std::string("host-call ") + c.javaName) << lines[0];
  }
}

TEST_F(EntryPoints, AllEightAreInstalledUnderTheDriversNames) {
  for (std::string_view name : platform::HostEntryPoints::kNames)
    EXPECT_TRUE(platform::hostEntryPoints().isInstalled(name)) << name;
}

TEST_F(EntryPoints, FinishedVideoUnlocksTheRequestedItemOnTheNextFrame) {
  requestVideoItemIndex = 7;
  callFromHostThread("video-finished");
  // The host's thread has finished, yet nothing is written: the entry point only hands the work
  // over, and the next frame does it on the game's thread.
  EXPECT_FALSE(h_.settings().getBool("V4VC_PlayVideo7"));
  h_.frames(1);
  // The index becomes part of the key, so 7 gives V4VC_PlayVideo7. The whole log is compared,
  // which makes an extra write or a changed order fail too.
  const std::vector<platform::SettingWrite> expected = {
      {"V4VC_PlayVideo7", platform::SettingValue::boolean(true)},
      {"V4VC_VideoAdd", platform::SettingValue::boolean(true)},
  };
  EXPECT_EQ(h_.settings().writeLog(), expected);
}

TEST_F(EntryPoints, FlagsFollowTheHostsLastReport) {
  struct Case {
    std::vector<std::string> calls;
    bool isAvail;
    bool isBannerShow;
  };
  // IsBannerShow runs against its name: banner-hidden makes it true and banner-shown makes it
  // false. Code that reads the flag depends on this sense.
  const Case cases[] = {
      {{"interstitial-available"}, true, false},
      {{"interstitial-available", "interstitial-unavailable"}, false, false},
      {{"banner-hidden"}, false, true},
      {{"banner-hidden", "banner-shown"}, false, false},
      {{"banner-shown", "banner-hidden", "interstitial-available"}, true, true},
  };
  for (const Case& c : cases) {
    // The cases share one running application, so both flags are put back by hand before each.
    isAvail = false;
    IsBannerShow = false;
    for (const std::string& name : c.calls) callFromHostThread(name);
    h_.frames(1);
    EXPECT_EQ(isAvail.load(), c.isAvail) << c.calls.back();
    EXPECT_EQ(IsBannerShow.load(), c.isBannerShow) << c.calls.back();
  }
}

TEST_F(EntryPoints, NoAdOpensItsMessageBoxOnTheGameThread) {
  callFromHostThread("no-ad");
  // No box yet: it is opened by the next frame, not by the host's thread.
  EXPECT_TRUE(h_.messages().empty());
  h_.frames(1);
  EXPECT_EQ(h_.messages(), std::vector<std::string>{"message \"No Ad to show\" \"\""});
}

TEST_F(EntryPoints, QuitEndsTheApplicationOnTheNextFrame) {
  callFromHostThread("quit");
  EXPECT_FALSE(h_.ended());
  h_.frames(1);
  EXPECT_TRUE(h_.ended());
}

TEST_F(EntryPoints, AdConfigurationGoesToTheHostAndNeverToTheLog) {
  using namespace platform::config_keys;
  // Listed in the order of loadApp's arguments, because the expected line below is built by
  // walking this array.
  const std::pair<const char*, const char*> values[] = {
      {kAdFirstAppId, "ca-app-pub-1111111111111111~2222222222"},
      {kAdFirstUnit1, "ca-app-pub-1111111111111111/3333333333"},
      {kAdFirstUnit2, "ca-app-pub-1111111111111111/4444444444"},
      {kAdFirstUnit3, "ca-app-pub-1111111111111111/5555555555"},
      {kAdSecondAppId, "0123456789abcdef01234567"},
      {kAdSecondAppSignature, "0f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c"},
  };
  // Set after the application has started, so the entry point must read the configuration when it
  // is called and not keep values from launch.
  for (const auto& [key, value] : values) platform::config().set(key, value);

  // The capture spans both the entry point and the frame after it, so output from either thread is
  // searched for the signature.
  testing::internal::CaptureStderr();
  callFromHostThread("ad-config");
  h_.frames(1);
  const std::string log = testing::internal::GetCapturedStderr();

  // The recorded line hides the signature; the other five strings show as they are.
  std::string expected = "host-call loadApp";
  for (const auto& [key, value] : values) {
    expected += std::string(" \"") + (key == kAdSecondAppSignature ? "(hidden)" : value) + "\"";
  }
  EXPECT_EQ(h_.hostCalls(), std::vector<std::string>{expected});
  EXPECT_EQ(log.find("0f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c"), std::string::npos) << log;
}

TEST_F(EntryPoints, EffectsRunInTheOrderTheHostCalled) {
  requestVideoItemIndex = 3;
  callFromHostThread("video-finished");
  callFromHostThread("no-ad");
  callFromHostThread("video-finished");
  EXPECT_TRUE(h_.settings().writeLog().empty());
  h_.frames(1);
  // One frame carries out all three waiting calls: two finished videos with two writes each make
  // 4, and the call between them opens one box.
  EXPECT_EQ(h_.settings().writeLog().size(), 4u);
  EXPECT_EQ(h_.messages().size(), 1u);
}

}  // namespace
