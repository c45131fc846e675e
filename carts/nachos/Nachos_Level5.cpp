#include "carts/nachos/Nachos_Level5.h"

#include "carts/frame/ScenePage.h"
#include "platform/draw/Sprite.h"

using namespace platform;

namespace {

constexpr const char* kEmptyPan = "emptyPan";
constexpr const char* kPlate = "eatingPlate";

// The canvas shows the table and the plate with its toppings; the plate itself is seen only
// through it, so every bite shows the empty pan beneath, and its box is where a tap bites.
constexpr const char* kDrawn[] = {carts::kFinaleTable, kPlate};
constexpr const char* kShownThroughCanvas[] = {kPlate};
constexpr const char* kBiteArea[] = {kPlate};

const carts::FinaleParameters kFinale = {
    .table = "table_eat_serve.png",
    .halo = false,
    .choice = carts::MealChoice::ByAnswer,
    .dish = {.drawn = kDrawn, .shownThroughCanvas = kShownThroughCanvas, .biteMaskScale = 1.4f},
    .biteArea = kBiteArea,
    .bitesToFinish = 9,
};

constexpr int kDishZ = 3;

}  // namespace

Nachos_Level5::Nachos_Level5()
    : ServeFinale(carts::finaleScene({.houseBanner = false, .writesAdManage = false, .soundChecking = false}),
                  kFinale) {}

void Nachos_Level5::addDish() {
  const Pos place = design(512, 189);
  addPicture(this, "nachos_screen4_pan.png", place, minScale(), kDishZ, kEmptyPan);
  Sprite* plate = addPicture(this, "nachos_screen4_eatingpalte.png", place, minScale(), kDishZ, kPlate);
  addPicture(plate, "nachos_screen4_cream_pan.png", local(141, 141), 1);
  addPicture(plate, "nachos_screen4_souce_pan.png", local(236, 126), 1);
}
