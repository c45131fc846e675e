#pragma once
// The application object: what the game gives the platform to start it and to tell it
// about the app leaving and returning to the screen. Every backend (headless, window)
// calls the same three handlers on the game thread.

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
};

}  // namespace platform
