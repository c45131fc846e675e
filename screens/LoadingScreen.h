#pragma once
// The first scene: the splash picture over the whole visible area for 3 s, then a 0.5 s
// fade to the home screen. It keeps the host's banner hidden and sets the music volume
// from the sound switch (it starts no music). Touches only write their position to the log.

#include <string>
#include <vector>

#include "app/DesignScale.h"
#include "platform/core/Geometry.h"
#include "platform/core/Scene.h"
#include "platform/input/Touch.h"

class LoadingScreen : public platform::Layer {
 public:
  static constexpr double kShowSeconds = 3.0;
  static constexpr double kFadeSeconds = 0.5;

  static platform::Scene* createScene();
  static LoadingScreen* create();

  bool init() override;
  std::string className() const override { return "LoadingScreen"; }

  void onTouchesBegan(const std::vector<platform::Touch*>& touches, platform::Event* event);
  void onTouchesMoved(const std::vector<platform::Touch*>& touches, platform::Event* event);
  void onTouchesEnded(const std::vector<platform::Touch*>& touches, platform::Event* event);

  LoadingScreen();

 private:
  void rememberTouch(const std::vector<platform::Touch*>& touches);
  void goToHomeScreen();

  const DesignScale scale_ = DesignScale::ofView();
  platform::Vec2 lastTouch_;
};
