#pragma once
// What a cart scene's file is written with: the frame and its tables, with the place and
// scale functions and the table types under their short names. Include it from a scene's
// .cpp only (it brings those names into the file), so that the file reads as a page. A step
// scene, whole:
//
//   // Cart_Level3.h
//   class Cart_Level3 : public carts::CookingScene {
//     CART_SCENE(Cart_Level3)
//     void DelayTask(int n) override;                   // the script's own cases
//    protected:
//     void useTool(const carts::Tool& tool) override;   // each tool's use animation
//   };
//
//   // Cart_Level3.cpp
//   #include "carts/cart/Cart_Level3.h"
//   #include "carts/frame/ScenePage.h"
//
//   namespace {
//   // (kNoteRows and kFryPictures: the scene's notes rows and frying pictures, constant arrays)
//   const carts::SpriteRow kSprites[] = {
//       detector("panTarget", "detectDiff.png", design(512, 380), screenScaled(3, 3)),
//       detector("bowlTarget", "detectDiff.png", centred(754, 760, 640)),
//       detector("probe", "detectSpr_img.png", design(502, 3940)),
//       // name   picture       parent   place              scale         z  shown
//       {"pan",   "pan.png",    nullptr, work(512, 380),    minScaled()},
//       {"oil",   "oil.png",    "pan",   contentCentre("pan")},
//       // The bowl keeps its shape about the design x 754 on a wide screen: centred(754, x, y)
//       // is (x·min + (sx − min)·754, y·sy); work(x, y) is centred(512, x, y).
//       {"bowl",  "bowl.png",   nullptr, centred(754, 760, 640), minScaled()},
//       {"salt",  "salt.png",   nullptr, design(1150, 552), minScaled(),  4, false},
//       {"spoon", "spoon.png",  nullptr, design(1200, 600), minScaled()},
//       {"load",  "load.png",   "spoon", local(40, 30),     {},           0, false},
//   };
//   const Tool kTools[] = {
//     // node    step no. home              drag     drag offset probe offset    target
//     {"salt",   0,   1,  design(782, 552), nullptr, {},         {},             "panTarget",
//     //  hints {waiting, held}               hit {sound, use at, counter, tick, next}  lifted look
//      {design(742, 662), near("pan", 0, 100)}, {kPraise, kNoPlace, 1, 2, 4},        "salt2.png"},
//     // Filled at the bowl first; while it is empty its hints show the bowl.  release  source
//     {"spoon",  1,   2,  centred(754, 700, 600), nullptr, {}, offset(-40, 0), "panTarget",
//      {near("pan", -40, 90), near("pan", -40, 90)}, {kPraise, work(600, 500), 2, 3, 15}, nullptr, {},
//      {"bowlTarget", "load", nullptr, 0.8f, kPraise, {centred(754, 700, 680), near("bowl", -40, 90)}}},
//   };
//   const carts::SceneCue kCues[] = {{4, "fry.mp3", true}};       // DelaySound(4), looping
//   const carts::SceneEffect kEffects[] = {                       // DelayParticle(5, ...)
//       {.code = 5, .particles = "salt.plist", .sound = "pour.mp3", .parent = "salt",
//        .at = local(36, 135), .rotation = -180},
//   };
//   const carts::SceneParameters kParameters = {
//       .backdrop = "bg_common.png",
//       .leave = &ScreenManager::onLevel4,
//       .notes = {"cart_notes_%d.png", -10, kNoteRows},
//       .sprites = kSprites,
//       .opening = {"salt", design(782, 552), 0, design(742, 662)},  // node, home, wait, hint
//       .tools = kTools,
//       .cues = kCues,
//       .effects = kEffects,
//   };
//   }  // namespace
//
//   Cart_Level3::Cart_Level3() : CookingScene(kParameters) {}
//
//   void Cart_Level3::useTool(const Tool& tool) {     // ends with DelayTask(tool.hit.next)
//     if (tool.number == 1) {
//       named("salt")->runAction(act::sequence({act::call([this] { DelayParticle(5, nullptr, {}); }),
//                                               act::delay(1.5), callDelayTask(tool.hit.next)}));
//     } else {
//       runPictures(named<Sprite>("oil"), kFryPictures, 0.5, callDelayTask(tool.hit.next));
//     }
//   }
//   void Cart_Level3::DelayTask(int n) {
//     if (n == 4) runEntrance({"spoon", centred(754, 700, 600), 0, near("bowl", -40, 90)});
//     if (n == 15) runCompletion();
//   }

#include "carts/frame/CookingScene.h"
#include "carts/frame/FrameTables.h"
#include "carts/frame/NodeBoxes.h"
#include "carts/frame/Places.h"
#include "carts/frame/SceneParameters.h"

using carts::centred;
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
