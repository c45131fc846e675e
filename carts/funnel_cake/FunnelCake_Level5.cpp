#include "carts/funnel_cake/FunnelCake_Level5.h"

#include "app/Globals.h"
#include "app/Pictures.h"
#include "carts/frame/ScenePage.h"
#include "carts/funnel_cake/FunnelCakeCart.h"
#include "platform/draw/Sprite.h"

using namespace platform;

namespace {

constexpr const char* kPlate = "plate";
constexpr const char* kCanvasPlate = "canvasPlate";
constexpr const char* kCake = "dish";

// The canvas shows the table, the plate and the cake; the plate's twin and the cake are seen
// only through it. The plate itself stays in the scene, under the canvas, and its box is
// where a tap bites: where the cake is eaten away the plate shows through.
constexpr const char* kDrawn[] = {carts::kFinaleTable, kCanvasPlate, kCake};
constexpr const char* kShownThroughCanvas[] = {kCanvasPlate, kCake};
constexpr const char* kBiteArea[] = {kPlate};

const carts::FinaleParameters kFinale = {
    .halo = false,
    .buttonPictureOnArrival = true,  // the eat/serve button takes its picture again as the customer comes
    .choice = carts::MealChoice::ByAnswer,
    .dish = {.drawn = kDrawn, .shownThroughCanvas = kShownThroughCanvas, .biteMaskScale = 1.4f},
    .biteArea = kBiteArea,
};

constexpr float kPlateScale = 0.87f;  // times the min scale
constexpr float kCakeScale = 0.87f;   // of the picture, which holds the cake at the min scale already

}  // namespace

FunnelCake_Level5::FunnelCake_Level5()
    : ServeFinale(carts::finaleScene({.houseBanner = false, .writesAdManage = false, .soundChecking = false}),
                  kFinale) {}

void FunnelCake_Level5::addDish() {
  const std::string plate = numberedName("funnel_cake_plate%d.png", FunnelCake_PlateIndex);
  addPicture(this, plate.c_str(), work(512, 186), kPlateScale * minScale(), 3, kPlate);
  addPicture(this, plate.c_str(), design(512, 186), kPlateScale * minScale(), 3, kCanvasPlate);
  // Through the texture cache: the purge of the switch into this scene has dropped any
  // earlier cake, so the file the decorating scene has just saved is read.
  Sprite* cake = Sprite::createWithTexture(dishPicture(funnel_cake::kDishPicture, carts::DishReading::Cached,
                                                       funnel_cake::dishPictureSize(minScale())));
  cake->setName(kCake);
  cake->setPosition(at(design(552, 222)));
  cake->setScale(kCakeScale);
  addChild(cake, 0);
}
