#include "carts/pizza/Pizza_Level1.h"

#include "app/ScreenManager.h"
#include "carts/frame/ScenePage.h"
#include "carts/pizza/PizzaNotes.h"

namespace {

// The ingredients, in the order they pop in: the upper row (0 to 3 and 6) and the lower one.
const carts::ShowcaseItem kItems[] = {
    {"pizza_item_flour.png", {141, 323}},
    {"pizza_item_oil.png", {371, 391}},
    {"pizza_item_yeast.png", {573, 402}},
    {"pizza_item_salt.png", {782, 387}},
    {"pizza_item_water.png", {432, 236}},
    {"pizza_item_cheese.png", {690, 233}},
    {"pizza_item_souce.png", {927, 332}},
};

const carts::SceneParameters kParameters = {
    .form = carts::SceneForm::Showcase,
    .backdrop = "scene1_bg.png",
    .leave = &ScreenManager::onPizza_Level2,
    .notes = pizza::notesSheet(pizza::kNoRows),
    // From 0.5 s on, every 1.5 s; item 0, the flour, never pulses.
    .showcase = {kItems, carts::IdlePulse::UpdateLines, {1, 6}},
};

}  // namespace

Pizza_Level1::Pizza_Level1() : CookingScene(kParameters) {}
