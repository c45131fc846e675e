#pragma once
// The application object: the game's one application instance, started by the engine start
// hook. The platform calls its launch handler once launching has finished and its background
// and foreground handlers as the app leaves and returns to the screen.

#include <memory>

#include "platform/core/Application.h"

// The GL context the application asks for (recorded: the platform draws without GL).
struct GLContextAttributes {
  int redBits = 0, greenBits = 0, blueBits = 0, alphaBits = 0;
  int depthBits = 0, stencilBits = 0;
  int multisamplingCount = 0;
  bool operator==(const GLContextAttributes&) const = default;
};

class AppDelegate : private platform::Application {
 public:
  AppDelegate();
  // Shuts the audio player down.
  ~AppDelegate() override;

  // Launch: display, orientation, language, first-run defaults, the donut shop's tables,
  // the wallet mirrors, then the loading screen (the scene registered as "LoadingScreen") as
  // the first scene. Always true.
  bool applicationDidFinishLaunching() override;
  // Stops the frame loop, pauses the scene runner, the music and all effects.
  void applicationDidEnterBackground() override;
  // Restarts the frame loop, resumes the scene runner, then applies the sound switch to the
  // music; paused effects stay paused.
  void applicationWillEnterForeground() override;

  // Asks for an 8-8-8-8 colour buffer, 24-bit depth, 8-bit stencil, no multisampling.
  void initGLContextAttrs();

  // The object as the platform's backends take it.
  platform::Application& application() { return *this; }
};

// The GL context attributes last asked for.
const GLContextAttributes& requestedGLContextAttributes();

// The engine start hook: called once when the game library is loaded. Logs one debug line
// under the tag "main", creates the application object (owned until the process ends) and
// asks it for its GL context attributes.
void gameLibraryLoaded();

// The application object made by the start hook (null before it ran).
AppDelegate* gameApplication();

// SelectedLanguage for a two-letter system language: fr 2, it 3, ja 4, de 5, any other 1.
int languageNumberFor(const std::string& languageCode);
