#pragma once
// One way to declare a cart scene's class: the class name is written once more, in
// CART_SCENE, which gives the scene what the game asks of every screen (a static
// createScene() that puts a new instance into a new scene, a static create(), and the class
// name that the scene runner and the headless driver report) and declares the constructor,
// where the scene hands the frame its parameters:
//
//   class Burger_Level1 : public carts::CookingScene {
//     CART_SCENE(Burger_Level1)
//   };
//
//   Burger_Level1::Burger_Level1() : CookingScene(kParameters) {}
//
// The macro leaves the class's members public after it; a scene writes `protected:` before
// its hooks.

#include <string>

#include "platform/core/Scene.h"

#define CART_SCENE(Class)                                                          \
 public:                                                                           \
  static platform::Scene* createScene() { return platform::sceneWith<Class>(); }   \
  static Class* create() { return platform::createObject<Class>(); }               \
  std::string className() const override { return #Class; }                        \
  Class();
