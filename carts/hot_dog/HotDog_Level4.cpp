/*
 * Sets up the grilling of three sausages by giving the shared stove play one table of values, from
 * which the sprites, the tools and the play itself are all fed. The code here adds only what the
 * table does not hold: the scene to leave for, the rows on the notes board and the particles on
 * the more-games button.
 */
#include "carts/hot_dog/HotDog_Level4.h"

#include "app/ScreenManager.h"
#include "carts/frame/ScenePage.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/ui/Menu.h"

using namespace platform;

namespace {

// The grill's browning pictures, 2 s each; the last is the grilled sausage.
constexpr const char* kGrilling[] = {"hotdog_screen4_sausage2.png", "hotdog_screen4_sausage3.png",
                                     "hotdog_screen4_sausage4.png"};

// The picture does not jump at either move: tray and grill share sausage1, and the plate takes
// sausage4, the last browning picture. One sausage cooks for 3 pictures at 2 s, 6 s in all.
constexpr hotdog::StoveValues kGrill = {
    .stove = "hotdog_screen4_stove.png",
    .stoveTop = "hotdog_screen4_stove1.png",
    .onTray = "hotdog_screen4_sausage1.png",
    .onStove = "hotdog_screen4_sausage1.png",
    .onPlate = "hotdog_screen4_sausage4.png",
    .cooking = kGrilling,
    .cookingSeconds = 2,
    .items = {{
        //  on the raw plate   z  on the grill       hint over it         on the serving plate
        {local(152, 75),  0, local(219, 100), work(500, 285), local(152, 75)},
        {local(152, 130), 0, local(219, 180), work(500, 355), local(152, 115)},
        {local(152, 170), 0, local(219, 270), work(500, 435), local(152, 155)},
    }},
    .lastTick = hotdog::tickOf(1),
};

constexpr auto kSprites = hotdog::stoveSprites(kGrill);
constexpr auto kTools = hotdog::stoveTools(kGrill);

carts::SceneParameters grillScene() {
  carts::SceneParameters p = hotdog::stoveScene(kSprites, kTools);
  p.leave = &ScreenManager::onHotDog_Level5;
  p.notes = hotdog::notesSheet(hotdog::kRowsAfterOnions);
  return p;
}

}  // namespace

HotDog_Level4::HotDog_Level4() : StovePlay(grillScene(), kGrill) {}

void HotDog_Level4::addMenuItem() {
  StovePlay::addMenuItem();
  // As a child of the button the ribbons are placed in its own coordinates.
  ParticleSystem* ribbons = ParticleSystem::create("ribbon_click.plist");
  ribbons->setPosition(carts::centreOf(moreGamesButton()));
  moreGamesButton()->addChild(ribbons);
}
