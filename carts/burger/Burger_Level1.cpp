/*
 * Supplies the frame's showcase with a constant item table and parameter block; the class adds no
 * behaviour of its own.
 */
#include "carts/burger/Burger_Level1.h"

#include "app/ScreenManager.h"
#include "carts/burger/BurgerNotes.h"
#include "carts/frame/ScenePage.h"

namespace {

// The ingredients, in the order they pop in.
const carts::ShowcaseItem kItems[] = {
    {"burger_screen1_item1.png", {120, 309}},
    {"burger_screen1_item4.png", {220, 625}},
    {"burger_screen1_item2.png", {290, 445}},
    {"burger_screen1_item3.png", {387, 271}},
    {"burger_screen1_item7.png", {534, 425}},
    {"burger_screen1_item5.png", {707, 277}},
    {"burger_screen1_item8.png", {440, 630}},
    {"burger_screen1_item9.png", {724, 597}},
    {"burger_screen1_item6.png", {893, 410}},
};

// The pulse range counts rows of kItems from 0: with nine rows, 8 is the last, so adding or
// removing a row means revisiting it.
const carts::SceneParameters kParameters = {
    .form = carts::SceneForm::Showcase,
    .backdrop = "burger_screen1_bg.png",
    .leave = &ScreenManager::onBurger_Level2,
    .notes = burger::notesSheet(0),
    // Item 0 never pulses.
    .showcase = {kItems, carts::IdlePulse::UpdateLines, {1, 8}},
};

}  // namespace

// kParameters has static storage, so it outlives the scene.
Burger_Level1::Burger_Level1() : CookingScene(kParameters) {}
