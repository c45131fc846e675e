#include "carts/hot_dog/HotDog_Level8.h"

#include "carts/frame/ScenePage.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"

using namespace platform;

namespace {

constexpr const char* kEmptyPlate = "emptyPlate";
constexpr const char* kBunPlate = "bunPlate";
constexpr const char* kDish = "dishPicture";

const carts::SpriteRow kSprites[] = {
    // name         picture                       parent      place                 scale           z
    {kEmptyPlate,   "hotdog_screen7_plate.png",   nullptr,    design(512, 191),     minScaled(),    3},
    {kBunPlate,     "hotdog_screen7_plate.png",   nullptr,    design(512, 191),     minScaled(),    3},
    {"bun",         "hotdog_screen7_bread1.png",  kBunPlate,  local(245, 130)},
    {"sausageInBun", "hotdog_screen7_bread2.png", "bun",      contentCentre("bun")},
    {"onion",       "hotdog_screen7_bread3.png",  "bun",      contentCentre("bun")},
    {"seaweed",     "hotdog_screen7_bread4.png",  "bun",      contentCentre("bun")},
    {"shoga",       "hotdog_screen7_bread5.png",  "bun",      contentCentre("bun")},
    {"bunOverlay",  "hotdog_screen7_bread6.png",  kBunPlate,  local(245, 130)},
    // The dish picture's sprite, the size of the screen's design: the assembly's bun plate at
    // (425·sx, 156·sy) falls on this scene's at (512·sx, 191·sy).
    {kDish,         "burger_screen6_bg.png",      nullptr,    design(599, 419),     screenScaled(), 3},
};

// The canvas shows the table, the bun plate and the picture; both are then seen only through
// it, so that a bite shows the empty plate, whose box is where a tap bites.
constexpr const char* kDrawn[] = {carts::kFinaleTable, kBunPlate, kDish};
constexpr const char* kShownThroughCanvas[] = {kBunPlate, kDish};
constexpr const char* kBiteArea[] = {kEmptyPlate};

const carts::FinaleParameters kFinale = {
    .halo = false,
    .choice = carts::MealChoice::ByAnswer,
    .dish = {.drawn = kDrawn, .shownThroughCanvas = kShownThroughCanvas, .biteMaskScale = 1.6f},
    .biteArea = kBiteArea,
};

carts::SceneParameters finaleWithDish() {
  carts::SceneParameters p = carts::finaleScene({.soundChecking = false});
  p.sprites = kSprites;
  return p;
}

}  // namespace

HotDog_Level8::HotDog_Level8() : ServeFinale(finaleWithDish(), kFinale) {}

void HotDog_Level8::addDish() {
  // The picture (or its transparent stand-in when the file is missing) takes the sprite's
  // place whole: the sprite keeps its size and shows all of the texture over it.
  auto* dish = named<Sprite>(kDish);
  const Size size = dish->getContentSize();
  Texture* picture = dishPicture(kDishFile);
  dish->setTexture(picture);
  dish->setTextureRect(Rect(Vec2(), picture->contentSize()));
  dish->setContentSize(size);
}
