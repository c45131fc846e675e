#include "carts/pizza/Pizza_Level6.h"

#include "carts/frame/ScenePage.h"
#include "carts/pizza/PizzaDishPicture.h"
#include "platform/draw/Sprite.h"
#include "platform/log/Log.h"

using namespace platform;

namespace {

constexpr const char* kPlate = "plate";
constexpr const char* kLowerPlate = "lowerPlate";
constexpr const char* kSlice = "slice";

// The canvas shows the table, the plate, the lower plate over it and the slice; the slice and
// the lower plate are seen only through it, and the slice's box is where a tap bites.
constexpr const char* kDrawn[] = {carts::kFinaleTable, kPlate, kLowerPlate, kSlice};
constexpr const char* kShownThroughCanvas[] = {kSlice, kLowerPlate};
constexpr const char* kBiteArea[] = {kSlice};

const carts::FinaleParameters kFinale = {
    .choice = carts::MealChoice::ByAnswer,
    .dish = {.drawn = kDrawn, .shownThroughCanvas = kShownThroughCanvas, .biteMaskScale = 1.1f},
    .biteArea = kBiteArea,
};

// The slice: the picture's top-left rectangle, 209 design units across and 208 down.
constexpr float kSliceWidth = 209, kSliceHeight = 208;
constexpr float kSliceScale = 0.75f;

}  // namespace

Pizza_Level6::Pizza_Level6() : ServeFinale(carts::finaleScene({.soundChecking = false}), kFinale) {}

void Pizza_Level6::addDish() {
  for (const auto& [name, picture] : {std::pair{kLowerPlate, "pizza_oven_plate0.png"}, std::pair{kPlate, "pizza_oven_plate.png"}}) {
    Sprite* plate = addPicture(this, picture, work(512, 200), 1, 3, name);
    plate->setScale(0.75f * minScale(), 0.55f * minScale());
  }
  // Texels run from the picture's top-left corner, y downwards.
  Texture* picture = pizza::readDishPicture(minScale());
  Sprite* slice = Sprite::createWithTexture(picture, Rect(0, 0, kSliceWidth * minScale(), kSliceHeight * sy()));
  slice->setName(kSlice);
  slice->setPosition(at(work(480, 221)));
  slice->setScale(kSliceScale);
  addChild(slice, 3);
  FC_LOG("someTexture = %f and YY = %f", double(slice->getContentSize().width * minScale()),
         double(slice->getContentSize().height * minScale()));
}
