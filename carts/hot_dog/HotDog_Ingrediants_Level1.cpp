/*
 * Hands the frame's showcase form a table of seven pictures with their places, along with the
 * backdrop, the notes sheet and the scene to go to next; apart from passing that table on, the
 * constructor does nothing.
 */
#include "carts/hot_dog/HotDog_Ingrediants_Level1.h"

#include "app/ScreenManager.h"
#include "carts/frame/ScenePage.h"
#include "carts/hot_dog/HotDogCart.h"

namespace {

// The ingredients, in the order they pop in.
const carts::ShowcaseItem kItems[] = {
    {"hotdog_screen1_item1.png", {224, 507}}, {"hotdog_screen1_item2.png", {147, 289}},
    {"hotdog_screen1_item3.png", {375, 394}}, {"hotdog_screen1_item4.png", {614, 491}},
    {"hotdog_screen1_item5.png", {553, 262}}, {"hotdog_screen1_item6.png", {876, 502}},
    {"hotdog_screen1_item7.png", {829, 273}},
};

// The pair {0, 6} spans the first and last index of kItems, so it has to change together with the
// table.
const carts::SceneParameters kParameters = {
    .form = carts::SceneForm::Showcase,
    .backdrop = "hotdog_screen1_bg.png",
    .leave = &ScreenManager::onHotDog_Level2,
    .notes = hotdog::notesSheet(0),
    .storyGirl = carts::StoryGirlPlace::OnNotesBoard,
    // Every ingredient may pulse.
    .showcase = {kItems, carts::IdlePulse::RandomScale, {0, 6}},
};

}  // namespace

HotDog_Ingrediants_Level1::HotDog_Ingrediants_Level1() : CookingScene(kParameters) {}
