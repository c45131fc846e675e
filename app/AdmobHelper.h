#pragma once
// The bridge to the host activity, outward: static operations that ask the host to load and
// show ads, play rewarded videos, open store pages, share the game and report connectivity.
//
// Each operation looks its static method up on the class `AppActivityClassName` by Java
// name and JNI signature; when the host lacks it the operation does nothing (the
// connectivity test then answers false). No operation waits for the host: its answers come
// back through the native entry points (app/NativeEntryPoints.h).

#include <string_view>

class AdmobHelper {
 public:
  AdmobHelper() = delete;

  static void showAd();
  static void hideAd();
  static void loadAdmob();
  static void loadChartBoost();
  static void isAvailAd();            // answered through AvailAd / NotAvailAd
  static void loadAdcolony_Reward();  // completion arrives through myCppFunction
  static void showMoreApps(const char* link);
  static void SharePoster();
  static bool isInternetConnected();  // false when the host lacks the method
  // The ad configuration, in the host's argument order. Its values are secrets: they go to
  // the host and nowhere else (never to the log).
  static void loadApp(const char* firstAppId, const char* firstUnit1, const char* firstUnit2,
                      const char* firstUnit3, const char* secondAppId, const char* secondAppSignature);
};

// Points AppActivityClassName at the configured host activity class path.
void applyHostConfiguration();
