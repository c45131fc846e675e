#include "carts/burger/Burger_Level7.h"

#include "platform/draw/Sprite.h"

using namespace platform;

namespace {

constexpr const char* kStand = "dishStand";
constexpr const char* kDish = "dish";

// The canvas shows the table, the stand and the burger; the burger itself is seen only
// through it, and its box is where a tap bites.
constexpr const char* kDrawn[] = {carts::kFinaleTable, kStand, kDish};
constexpr const char* kShownThroughCanvas[] = {kDish};
constexpr const char* kBiteArea[] = {kDish};

const carts::FinaleParameters kFinale = {
    .table = "table_eat_serve_burger.png",
    .halo = true,
    .buttonPictureOnArrival = true,
    .choice = carts::MealChoice::AlwaysServe,
    .dish = {.drawn = kDrawn, .shownThroughCanvas = kShownThroughCanvas, .biteMaskScale = 1.4f},
    .biteArea = kBiteArea,
    .bitesToFinish = 9,
};

constexpr float kStandScale = 0.7f;  // times the min scale
constexpr float kDishScale = 0.55f;  // of the screen-sized picture, not scaled further

}  // namespace

Burger_Level7::Burger_Level7() : ServeFinale(carts::finaleScene(), kFinale) {}

void Burger_Level7::addDish() {
  stand_ = addPicture(this, "burger_screen6_dish.png", carts::work(512, 113), kStandScale * minScale(), 3, kStand);

  dish_ = Sprite::createWithTexture(dishPicture(kDishFile));
  dish_->setName(kDish);
  dish_->setPosition(at(carts::design(512, 237)));
  dish_->setScale(kDishScale);
  addChild(dish_, 3);
}
