/*
 * Sets up the ingredients showcase purely as data: the item table goes into the scene parameters,
 * and the constructor passes these to CookingScene, which plays them.
 */
#include "carts/funnel_cake/FunnelCake_Level1.h"

#include "app/ScreenManager.h"
#include "carts/frame/ScenePage.h"
#include "carts/funnel_cake/FunnelCakeCart.h"

namespace {

// The ingredients in the order they pop in, each keeping its picture once it is in.
const carts::ShowcaseItem kItems[] = {
    {"funnel_item_1.png", {141, 326}, "funnel_item_1.png"}, {"funnel_item_7.png", {371, 388}, "funnel_item_7.png"},
    {"funnel_item_3.png", {464, 254}, "funnel_item_3.png"}, {"funnel_item_2.png", {563, 384}, "funnel_item_2.png"},
    {"funnel_item_4.png", {668, 222}, "funnel_item_4.png"}, {"funnel_item_5.png", {770, 424}, "funnel_item_5.png"},
    {"funnel_item_6.png", {879, 264}, "funnel_item_6.png"},
};

// kNoRows is 0, so no tick bit is set and all seven rows start unticked.
const carts::SceneParameters kParameters = {
    .form = carts::SceneForm::Showcase,
    .backdrop = funnel_cake::kCommonBackdrop,
    .overlay = funnel_cake::kCartBackdrop,
    .leave = &ScreenManager::onFunnelCake_Level2,
    .notes = funnel_cake::notesSheet(funnel_cake::kNoRows),
    .sideMenu = carts::SideMenuStops::KeepProportions,
    .showcase = {kItems, carts::IdlePulse::RandomScale, {0, 6}},
};

}  // namespace

// kParameters has static storage, so it outlives every scene built from it.
FunnelCake_Level1::FunnelCake_Level1() : CookingScene(kParameters) {}
