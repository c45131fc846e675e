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
    .buttonPictureOnArrival = true,
    .choice = carts::MealChoice::AlwaysServe,
    .dish = {.drawn = kDrawn, .shownThroughCanvas = kShownThroughCanvas},
    .biteArea = kBiteArea,  // nine bites and the bite mask at 1.4·min, as the frame's defaults
};

constexpr float kStandScale = 0.7f;  // times the min scale
constexpr float kDishScale = 0.55f;  // of the screen-sized picture, not scaled further

}  // namespace

Burger_Level7::Burger_Level7() : ServeFinale(carts::finaleScene(), kFinale) {}

void Burger_Level7::addDish() {
  addPicture(this, "burger_screen6_dish.png", carts::work(512, 113), kStandScale * minScale(), 3, kStand);

  Sprite* dish = Sprite::createWithTexture(dishPicture(kDishFile));
  dish->setName(kDish);
  dish->setPosition(at(carts::design(512, 237)));
  dish->setScale(kDishScale);
  addChild(dish, 3);
}
