/*
 * Describes the ingredients showcase as constant tables and passes them to the frame's
 * CookingScene, adding no behaviour of its own. kParameters ties the item table to the backdrop,
 * the notes sheet and the scene that follows, so a change to the show is a change to these tables.
 */
#include "carts/fries/Level1.h"

#include "app/ScreenManager.h"
#include "carts/frame/ScenePage.h"
#include "carts/fries/FriesCart.h"

namespace {

// The ingredients, in the order they pop in: the first picture, where, the final picture.
const carts::ShowcaseItem kItems[] = {
    {"screen1_bottle2_1.png", {332, 581}, "screen1_bottle2.png"},
    {"screen1_bottle3_1.png", {525, 577}, "screen1_bottle3.png"},
    {"screen1_bottle4_1.png", {718, 580}, "screen1_bottle4.png"},
    {"screen1_salt2.png", {888, 562}, "screen1_salt1.png"},
    {"screen1_bottle1_1.png", {184, 329}, "screen1_bottle1.png"},
    {"screen1_potato_bowl1.png", {512, 281}, "screen1_potato_bowl2.png"},
    {"screen1_bottle5_1.png", {810, 308}, "screen1_bottle5.png"},
};

const carts::TouchLog kTouchLogs[] = {{"nodePump", "backdrop", false}};

// notesSheet(0) sets no row bit, so all four ticks start parked.
const carts::SceneParameters kParameters = {
    .form = carts::SceneForm::Showcase,
    .backdrop = fries::kBackdrop,
    .overlay = fries::kTable,
    .overlayAt = fries::kTableAt,
    .leave = &ScreenManager::onLevel2,
    .notes = fries::notesSheet(0),
    .storyGirl = carts::StoryGirlPlace::OnNotesBoard,
    .showcase = {kItems, carts::IdlePulse::RandomScale, {0, 6}},
    .touchLogs = kTouchLogs,
};

}  // namespace

Level1::Level1() : CookingScene(kParameters) {}
