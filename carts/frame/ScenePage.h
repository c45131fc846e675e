#pragma once
// What a cart scene's file is written with: the frame and its tables, with the place and
// scale functions and the table types under their short names. Include it from a scene's
// .cpp only (it brings those names into the file), so that the file reads as a page:
//
//   #include "carts/burger/Burger_Level3.h"
//   #include "carts/frame/ScenePage.h"
//
//   namespace {
//   const carts::SpriteRow kSprites[] = {
//       detector("panCentre", "detectDiff.png", design(512, 317)),
//       {"pan", "burger_screen2_nonstick_dish.png", nullptr, work(512, 317), minScaled()},
//   };
//   const Tool kTools[] = { ... };
//   const carts::SceneParameters kParameters = {
//       .backdrop = "burger_screen2_bg.png",
//       .leave = &ScreenManager::onBurger_Level4,
//       .sprites = kSprites,
//       .opening = {"spoon", design(970, 395), 0, design(870, 415)},
//       .tools = kTools,
//   };
//   }  // namespace
//
//   Burger_Level3::Burger_Level3() : CookingScene(kParameters) {}

#include "carts/frame/CookingScene.h"
#include "carts/frame/FrameTables.h"
#include "carts/frame/NodeBoxes.h"
#include "carts/frame/Places.h"
#include "carts/frame/SceneParameters.h"

using carts::contentCentre;
using carts::design;
using carts::detector;
using carts::fixedScale;
using carts::grid;
using carts::group;
using carts::kNoPlace;
using carts::kNone;
using carts::kPraise;
using carts::local;
using carts::minScaled;
using carts::near;
using carts::offset;
using carts::Pos;
using carts::screenScaled;
using carts::Tool;
using carts::Unit;
using carts::work;
