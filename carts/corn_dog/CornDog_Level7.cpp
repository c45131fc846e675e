#include "carts/corn_dog/CornDog_Level7.h"

#include "app/Globals.h"
#include "carts/corn_dog/CornDogCart.h"

namespace {

// The canvas shows the table and the whole dish; the corn dogs, their pictures and the sauce
// are seen only through it, so that a bite leaves the plate and the empty bottle.
constexpr const char* kDrawn[] = {carts::kFinaleTable, "plate", "tableBottle", "coating1", "picture1", "coating2", "picture2"};
constexpr const char* kShownThroughCanvas[] = {"coating1", "coating2", "picture1", "picture2", "tableSauce"};
// A tap bites inside the box of a coating or of the bottle, as each stands, turned and scaled.
constexpr const char* kBiteArea[] = {"coating1", "coating2", "tableBottle"};

const carts::FinaleParameters kFinale = {
    .choice = carts::MealChoice::ByAnswer,
    .dish = {.drawn = kDrawn, .shownThroughCanvas = kShownThroughCanvas, .biteMaskScale = 1.4f},
    .biteArea = kBiteArea,
};

constexpr int kDishZ = 3;
constexpr float kLowerThanTheSauceDip = 100;
constexpr float kBottleY = 243;

}  // namespace

CornDog_Level7::CornDog_Level7() : ServeFinale(carts::finaleScene(), kFinale) {}

void CornDog_Level7::addDish() {
  corndog::addDish(*this, {kLowerThanTheSauceDip, kBottleY, kDishZ, CornDog_SauceIndex, true},
                   dishPicture(corndog::kDishPicture));
}
