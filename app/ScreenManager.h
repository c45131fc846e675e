#pragma once
// Scene switching: one static operation per target screen. There is no scene stack: every
// switch replaces the running scene, and the engine releases the one it replaces.
//
// A switch to a cart scene (and to the donut shop) purges the textures no longer in use,
// sets indexScene to 1 and LevelNumber to the scene's recipe-note number (a cart's first
// scene and the donut shop keep the cart code the cart selection screen wrote), creates the
// scene and fades to it in 0.25 s. The switch to the home screen sets indexScene 0 and fades
// 0.25 s without a purge; the switch to the cart selection screen sets indexScene 1 and
// LevelNumber 0, purges, and shows it without a transition.
//
// Targets are created by class name through the scene registry: a switch to a scene that is
// not in this build logs one line and changes nothing.

#include "platform/core/Scene.h"

class ScreenManager : public platform::Layer {
 public:
  ScreenManager() = delete;

  // The fade of every switch that fades.
  static constexpr double kFadeSeconds = 0.25;

  // Replaces the running scene at once.
  static void goToScene(platform::Scene* scene);

  static void onSplash();
  static void onLevelSelect();

  // Fries cart.
  static void onLevel1();
  static void onLevel2();
  static void onLevel3();
  static void onLevel4();
  static void onLevel5();
  static void onLevel6();
  // Hot dog cart.
  static void onHotDog_Level1_Ingrediants();
  static void onHotDog_Level2();
  static void onHotDog_Level3();  // the pan-fried sausages: no scene of the chain opens it
  static void onHotDog_Level4();
  static void onHotDog_Level5();
  static void onHotDog_Level6();
  static void onHotDog_Level7();
  static void onHotDog_Level8();
  // Burger cart.
  static void onBurger_Level1();
  static void onBurger_Level2();
  static void onBurger_Level3();
  static void onBurger_Level4();
  static void onBurger_Level5();
  static void onBurger_Level6();
  static void onBurger_Level7();
  // Nachos cart.
  static void onNachosLevel1();
  static void onNachosLevel2();
  static void onNachosLevel3();
  static void onNachosLevel4();
  static void onNachosLevel5();
  // Pizza cart.
  static void onPizza_Level1();
  static void onPizza_Level2();
  static void onPizza_Level3();
  static void onPizza_Level4();
  static void onPizza_Level5();
  static void onPizza_Level6();
  // Corn dog cart.
  static void onCornDog_Level1();
  static void onCornDog_Level2();
  static void onCornDog_Level3();
  static void onCornDog_Level4();
  static void onCornDog_Level5();
  static void onCornDog_Level6();
  static void onCornDog_Level7();
  // Funnel cake cart.
  static void onFunnelCake_Level1();
  static void onFunnelCake_Level2();
  static void onFunnelCake_Level3();
  static void onFunnelCake_Level4();
  static void onFunnelCake_Level5();
  // Donut shop.
  static void onDonutSelection();

 private:
  // A cart scene's switch; a negative recipe note keeps LevelNumber as it is.
  static void toCartScene(const char* sceneClass, int levelNumber);
};
