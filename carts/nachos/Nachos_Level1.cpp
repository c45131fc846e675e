#include "carts/nachos/Nachos_Level1.h"

#include "app/ScreenManager.h"
#include "carts/frame/ScenePage.h"
#include "carts/nachos/NachosCart.h"

namespace {

// The ingredients, in the order they pop up: 6, 2, 1 and 5 stand in the upper row, 4, 0, 3
// and 7 in the lower one.
const carts::ShowcaseItem kItems[] = {
    {"nachos_screen1_itm1.png", {486, 249}}, {"nachos_screen1_itm2.png", {623, 419}},
    {"nachos_screen1_itm3.png", {344, 414}}, {"nachos_screen1_itm4.png", {720, 231}},
    {"nachos_screen1_itm5.png", {254, 215}}, {"nachos_screen1_itm6.png", {863, 434}},
    {"nachos_screen1_itm7.png", {123, 373}}, {"nachos_screen1_itm8.png", {930, 240}},
};

const carts::SceneParameters kParameters = {
    .form = carts::SceneForm::Showcase,
    .backdrop = "bg_common.png",
    .overlay = "nachos_screen1_table.png",
    .overlayAt = design(512, 364),
    .leave = &ScreenManager::onNachosLevel2,
    .notes = nachos::notesSheet(0),
    // Any of the eight may pulse, the first one too.
    .showcase = {kItems, carts::IdlePulse::RandomScale, {0, 7}},
};

}  // namespace

Nachos_Level1::Nachos_Level1() : CookingScene(kParameters) {}
