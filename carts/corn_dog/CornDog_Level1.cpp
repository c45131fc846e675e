/*
 * Sets out the ingredients showcase as constant tables and passes them to CookingScene, which does
 * the playing; the class adds no behaviour of its own here. kItems and kEffects feed kParameters,
 * and the constructor hands that to the base.
 */
#include "carts/corn_dog/CornDog_Level1.h"

#include "app/ScreenManager.h"
#include "carts/corn_dog/CornDogCart.h"
#include "carts/frame/ScenePage.h"

namespace {

// The ingredients, in the order they pop in; each keeps its picture after its pop-in.
const carts::ShowcaseItem kItems[] = {
    {"corndog_screen1_cornflour.png", {131, 430}, "corndog_screen1_cornflour.png"},
    {"corndog_screen1_egg.png", {259, 223}, "corndog_screen1_egg.png"},
    {"corndog_screen1_sugar.png", {394, 426}, "corndog_screen1_sugar.png"},
    {"corndog_screen1_oil.png", {488, 222}, "corndog_screen1_oil.png"},
    {"corndog_screen1_milk.png", {620, 449}, "corndog_screen1_milk.png"},
    {"corndog_screen1_salt_shadow.png", {686, 238}, "corndog_screen1_salt_shadow.png"},
    {"corndog_screen1_flour.png", {866, 390}, "corndog_screen1_flour.png"},
};

const carts::SceneEffect kEffects[] = {corndog::sparkle("successSparkle_small.plist"), corndog::kFireworks};

// notesSheet() without an argument takes kNoRows, so the sheet opens with no row ticked.
const carts::SceneParameters kParameters = {
    .form = carts::SceneForm::Showcase,
    .backdrop = corndog::kBackdrop,
    .overlay = "corndog_screen1_table.png",
    .leave = &ScreenManager::onCornDog_Level2,
    .notes = corndog::notesSheet(),
    .sideMenu = corndog::kSideMenu,
    .storyGirl = carts::StoryGirlPlace::InScene,
    // From the completion on, every ingredient may breathe.
    .showcase = {kItems, carts::IdlePulse::RandomScale, {0, 6}},
    .effects = kEffects,
};

}  // namespace

// The tables have static storage, so they stay valid for as long as the base may refer to them.
CornDog_Level1::CornDog_Level1() : CookingScene(kParameters) {}
