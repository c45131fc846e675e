/*
 * Funnels the ad, sharing and connectivity operations through callHost, which checks for the Java
 * method before calling it. The class searched is whatever AppActivityClassName points at when the
 * call is made, so applyHostConfiguration has to run first; before that the path is empty. The
 * void operations drop the result, so their callers cannot tell a missing method from a completed
 * call.
 */
#include "app/AdmobHelper.h"

#include <string>

#include "app/Globals.h"
#include "platform/config/Config.h"
#include "platform/host/HostBridge.h"

namespace {

constexpr const char* kVoid = "()V";
constexpr const char* kOneString = "(Ljava/lang/String;)V";
constexpr const char* kSixStrings =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// Owns the characters AppActivityClassName points into. Being a function-local static, the string
// outlives the call that filled it, and the raw pointer with it.
std::string& activityClassStorage() {
  static std::string path;
  return path;
}

// Looks the method up and calls it; nothing happens when the host lacks it.
std::optional<bool> callHost(const char* name, const char* signature, const platform::HostArguments& arguments = {}) {
  const char* classPath = AppActivityClassName ? AppActivityClassName : "";
  if (!platform::HostBridge::hasMethod(classPath, name, signature)) return std::nullopt;
  return platform::HostBridge::callStatic(classPath, name, signature, arguments);
}

// Constructing a std::string from a null pointer is undefined, so null becomes an empty string
// here.
std::string javaString(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace

void AdmobHelper::showAd() { callHost("showAd", kVoid); }
void AdmobHelper::hideAd() { callHost("hideAd", kVoid); }
void AdmobHelper::loadAdmob() { callHost("loadAdmob", kVoid); }
void AdmobHelper::loadChartBoost() { callHost("loadChartboost", kVoid); }
void AdmobHelper::isAvailAd() { callHost("isAvailAd", kVoid); }
void AdmobHelper::loadAdcolony_Reward() { callHost("loadAdcolony_Reward", kVoid); }
void AdmobHelper::showMoreApps(const char* link) { callHost("showMoreApps", kOneString, {javaString(link)}); }
void AdmobHelper::SharePoster() { callHost("SharePoster", kVoid); }

bool AdmobHelper::isInternetConnected() { return callHost("isConnected", "()Z").value_or(false); }

void AdmobHelper::loadApp(const char* firstAppId, const char* firstUnit1, const char* firstUnit2,
                          const char* firstUnit3, const char* secondAppId, const char* secondAppSignature) {
  callHost("loadApp", kSixStrings,
           {javaString(firstAppId), javaString(firstUnit1), javaString(firstUnit2), javaString(firstUnit3),
            javaString(secondAppId), javaString(secondAppSignature)});
}

void applyHostConfiguration() {
  // Assigning the string may move its buffer and leave the earlier pointer stale, so the pointer
  // is taken again straight after.
  activityClassStorage() = platform::config().get(platform::config_keys::kHostActivityClass);
  AppActivityClassName = activityClassStorage().c_str();
}
