/*
 * These tests cover the calls the game makes to its surroundings: static Java-style methods on a
 * host activity, message boxes, web addresses and the request to end. Host methods are looked up
 * in a global registry by class, name and signature, and a recording host installed there writes
 * down what it was asked. callStatic() returns an optional bool, which is empty both for a void
 * method and for a call that did not happen, so tests also look at the recorded lines where the
 * difference matters. System services use a similar recorder, swapped in for the installed one.
 */
#include <gtest/gtest.h>

#include "platform/config/Config.h"
#include "platform/host/HostBridge.h"
#include "platform/host/RecordingHost.h"
#include "platform/host/SystemServices.h"

namespace {

using platform::HostArguments;
using platform::HostBridge;
using platform::RecordingHost;

constexpr const char* kActivity = "com/example/game/AppActivity";
// In JVM notation this is six String parameters and a void result. It is part of the lookup key,
// so it must match the registered text exactly.
constexpr const char* kSixStrings =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// The registry outlives a single test, so it is emptied on both sides; a host left behind would
// answer calls in the next test.
class HostBridgeTest : public ::testing::Test {
 protected:
  HostBridgeTest() { platform::hostRegistry().clear(); }
  ~HostBridgeTest() override { platform::hostRegistry().clear(); }
};

TEST_F(HostBridgeTest, WithoutAHostEveryCallDoesNothing) {
  // EXPECT_FALSE on the optional itself demands that there is no answer. An answer of false would
  // fail here, because the optional would then hold a value.
  EXPECT_FALSE(HostBridge::callStatic(kActivity, "isConnected", "()Z"));
  EXPECT_FALSE(HostBridge::callStatic(kActivity, "showAd", "()V"));
  EXPECT_FALSE(HostBridge::hasMethod(kActivity, "isConnected", "()Z"));
}

TEST_F(HostBridgeTest, RecordingHostRecordsCallsAsDriverLines) {
  RecordingHost host;
  host.install(kActivity);
  struct Call {
    const char* name;
    const char* signature;
    HostArguments arguments;
    const char* line;
  } calls[] = {
      {"showAd", "()V", {}, "host-call showAd"},
      {"loadChartboost", "()V", {}, "host-call loadChartboost"},
      {"showMoreApps", "(Ljava/lang/String;)V", {std::string("https://s.example/a?b=\"c\"")},
       "host-call showMoreApps \"https://s.example/a?b=\\\"c\\\"\""},
      {"loadApp", kSixStrings, {std::string("1"), std::string("2"), std::string("3"), std::string("4"),
                                std::string("5"), std::string("")},
       "host-call loadApp \"1\" \"2\" \"3\" \"4\" \"5\" \"\""},
      {"loadApp", kSixStrings, {std::string("1"), std::string("2"), std::string("3"), std::string("4"),
                                std::string("5"), std::string("0f1e2d3c")},
       "host-call loadApp \"1\" \"2\" \"3\" \"4\" \"5\" \"(hidden)\""},
      {"isConnected", "()Z", {}, "host-call isConnected"},
  };
  std::vector<std::string> expected;
  for (const Call& c : calls) {
    // value_or(false) is needed for isConnected, which does answer, with false, while the other
    // methods return no value.
    EXPECT_FALSE(HostBridge::callStatic(kActivity, c.name, c.signature, c.arguments).value_or(false)) << c.name;
    expected.push_back(c.line);
  }
  EXPECT_EQ(host.takeLines(), expected);
  EXPECT_TRUE(host.takeLines().empty());
}

TEST_F(HostBridgeTest, ConnectivityAnswersAsConfigured) {
  RecordingHost host;
  host.install(kActivity);
  EXPECT_EQ(HostBridge::callStatic(kActivity, "isConnected", "()Z"), false);  // offline by default
  host.setConnected(true);
  EXPECT_EQ(HostBridge::callStatic(kActivity, "isConnected", "()Z"), true);
  // A void method has no answer even online.
  EXPECT_EQ(HostBridge::callStatic(kActivity, "showAd", "()V"), std::nullopt);
}

TEST_F(HostBridgeTest, MethodsAreFoundOnlyByClassNameAndSignature) {
  RecordingHost host;
  host.install(kActivity);
  host.setConnected(true);
  EXPECT_FALSE(HostBridge::callStatic("com/example/Other", "isConnected", "()Z"));
  EXPECT_FALSE(HostBridge::callStatic(kActivity, "isconnected", "()Z"));
  // The signature includes the return type, so asking for a void isConnected finds nothing
  // although name and parameters match.
  EXPECT_FALSE(HostBridge::callStatic(kActivity, "isConnected", "()V"));
  EXPECT_FALSE(HostBridge::callStatic(kActivity, "endGame", "()V"));
  // Arguments that do not fit the signature: the method is not called.
  EXPECT_FALSE(HostBridge::callStatic(kActivity, "showMoreApps", "(Ljava/lang/String;)V", {7}));
  EXPECT_FALSE(HostBridge::callStatic(kActivity, "showMoreApps", "(Ljava/lang/String;)V", {}));
  // The failed void calls look the same as successful ones through the return value; the empty
  // recording proves that none arrived.
  EXPECT_TRUE(host.takeLines().empty());

  host.uninstall();
  EXPECT_FALSE(HostBridge::callStatic(kActivity, "isConnected", "()Z"));
  // uninstall() takes out everything that install() put in, not just the method tried above.
  EXPECT_EQ(platform::hostRegistry().size(), 0u);
}

TEST_F(HostBridgeTest, EveryActivityMethodIsRegistered) {
  RecordingHost host;
  host.install(kActivity);
  // The fixed count makes adding or dropping an activity method a deliberate change here too.
  EXPECT_EQ(RecordingHost::activityMethods().size(), 10u);
  for (const auto& m : RecordingHost::activityMethods()) EXPECT_TRUE(HostBridge::hasMethod(kActivity, m.name, m.signature)) << m.name;
  // The ad configuration call takes exactly the six configuration strings.
  HostArguments six;
  // Building the arguments from the real configuration makes this fail if the number of ad strings
  // and the signature ever drift apart.
  for (const std::string& s : platform::Config().adConfiguration()) six.push_back(s);
  EXPECT_TRUE(HostBridge::argumentsMatch(kSixStrings, six));
}

TEST(HostSignatures, ArgumentsMustFitTheParameters) {
  struct Case {
    const char* signature;
    HostArguments arguments;
    bool fits;
  } cases[] = {
      {"()V", {}, true},
      {"()Z", {}, true},
      {"()V", {1}, false},
      {"(Ljava/lang/String;)V", {std::string("x")}, true},
      {"(Ljava/lang/String;)V", {true}, false},
      {"(IZLjava/lang/String;)V", {3, false, std::string("x")}, true},
      {"(IZ)V", {false, 3}, false},
      {"(J)V", {1}, false},       // longs are not passed
      {"()I", {}, false},         // only void and boolean answers
      {"(Ljava/lang/String)V", {std::string("x")}, false},
      {"", {}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(HostBridge::argumentsMatch(c.signature, c.arguments), c.fits) << c.signature;
}

// --- Message box, open URL, end --------------------------------------------------------------

class SystemServicesTest : public ::testing::Test {
 protected:
  SystemServicesTest() {
    auto owned = std::make_unique<platform::RecordingSystemServices>();
    // The raw pointer is taken before ownership moves and stays usable while the recorder is
    // installed, which lasts until the fixture's destructor puts the previous services back.
    recording = owned.get();
    previous = platform::installSystemServices(std::move(owned));
  }
  ~SystemServicesTest() override { platform::installSystemServices(std::move(previous)); }
  platform::RecordingSystemServices* recording;
  std::unique_ptr<platform::SystemServices> previous;
};

TEST_F(SystemServicesTest, OnlyWebAddressesAreOpened) {
  struct Case {
    const char* address;
    bool opened;
  } cases[] = {
      {"https://play.example/store?id=a.b", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"market://details?id=x", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"https://", false},
      {"https://a b", false},
      {"https://a\nb", false},
      {"", false},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    EXPECT_EQ(platform::openUrl(c.address), c.opened) << c.address;
    // Refused addresses add nothing to the expected list, so the comparison also proves that they
    // never reached the services.
    if (c.opened) expected.push_back(std::string("url \"") + c.address + "\"");
  }
  EXPECT_EQ(recording->takeLines(), expected);
}

TEST_F(SystemServicesTest, MessageBoxLine) {
  platform::showMessageBox("No Ad to show", "");
  platform::showMessageBox("Say \"hi\"", "two\nlines");
  // A line break in the text is written as a backslash and n, which keeps one recorded line for
  // each message box.
  std::vector<std::string> expected = {"message \"No Ad to show\" \"\"", "message \"Say \\\"hi\\\"\" \"two\\nlines\""};
  EXPECT_EQ(recording->takeLines(), expected);
}

TEST(ApplicationEnd, RequestSetsTheFlagAndCallsTheHook) {
  // The flag is global, so it is cleared first in case earlier code in the same process has set
  // it.
  platform::clearApplicationEndRequest();
  int hookCalls = 0;
  platform::setApplicationEndHook([&hookCalls] { ++hookCalls; });
  EXPECT_FALSE(platform::applicationEndRequested());
  platform::requestApplicationEnd();
  EXPECT_TRUE(platform::applicationEndRequested());
  EXPECT_EQ(hookCalls, 1);
  // The hook holds a reference to the local hookCalls, so it has to be removed before this
  // function returns.
  platform::setApplicationEndHook(nullptr);
  platform::clearApplicationEndRequest();
}

}  // namespace
