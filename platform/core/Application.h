#pragma once
// The application object: what the game gives the platform to start it and to tell it
// about the app leaving and returning to the screen. Every backend (headless, window)
// calls the same three handlers on the game thread, and sets the system language before
// it launches the application.

#include <cctype>
#include <string>
#include <string_view>

namespace platform {

class Application {
 public:
  virtual ~Application() = default;

  // The platform is ready (view, clock, services): set up and run the first scene.
  // False when launching failed (the backend then ends the run).
  virtual bool applicationDidFinishLaunching() = 0;
  // The app left the screen.
  virtual void applicationDidEnterBackground() = 0;
  // The app is back on the screen.
  virtual void applicationWillEnterForeground() = 0;

  // The system language as a two-letter lower-case ISO 639-1 code ("en", "fr").
  static std::string getCurrentLanguageCode() { return languageCode(); }
  static void setCurrentLanguageCode(std::string_view code) { languageCode() = normalizeLanguageCode(code); }

  // The language of a locale text such as "fr_FR.UTF-8" or "ja"; "en" for anything that
  // does not start with two letters ("C", "POSIX", empty).
  static std::string normalizeLanguageCode(std::string_view locale) {
    if (locale.size() < 2 || !std::isalpha(static_cast<unsigned char>(locale[0])) ||
        !std::isalpha(static_cast<unsigned char>(locale[1])) ||
        (locale.size() > 2 && std::isalpha(static_cast<unsigned char>(locale[2])))) {
      return "en";
    }
    return {char(std::tolower(static_cast<unsigned char>(locale[0]))),
            char(std::tolower(static_cast<unsigned char>(locale[1])))};
  }

 private:
  static std::string& languageCode() {
    static std::string code = "en";
    return code;
  }
};

// The step every application takes as the app leaves the screen: the frame loop stops, the
// scene runner pauses, the music and every effect pause.
void pauseForBackground();
// The step back: the frame loop restarts and the scene runner resumes. The sounds stay as they
// are: each application decides what plays again.
void resumeFromBackground();

}  // namespace platform
