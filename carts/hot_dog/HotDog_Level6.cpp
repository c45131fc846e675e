/*
 * Sets up the toasting of three buns on the stove play that also grills the sausages, here with
 * five pictures and its own scales. One table feeds the sprites, the tools and the play, and the
 * scene function then sets the advert, the next scene and the notes board.
 */
#include "carts/hot_dog/HotDog_Level6.h"

#include "app/ScreenManager.h"
#include "carts/frame/ScenePage.h"

namespace {

// The toasting pictures, 1 s each; the last is the toasted bun.
constexpr const char* kToasting[] = {"hotdog_screen6_bread2.png", "hotdog_screen6_bread3.png",
                                     "hotdog_screen6_bread4.png", "hotdog_screen6_bread5.png",
                                     "hotdog_screen6_bread6.png"};

// The tray places are those where the bun cutting laid its buns, in reverse: item 1 at 153, 95 is
// the bun laid last, and its z of 3 keeps it on top. A bun toasts for 5 pictures at 1 s, 5 s in
// all.
constexpr hotdog::StoveValues kToaster = {
    .stove = "hotdog_screen6_stove.png",
    .stoveTop = "hotdog_screen6_stove1.png",
    .stoveTarget = screenScaled(8, 2),
    .onTray = "hotdog_screen5_bread3.png",
    .onStove = "hotdog_screen6_bread1.png",
    .onPlate = "hotdog_screen6_bread7.png",
    .liftedTrayZ = 3,
    .stoveScale = 0.45f,
    .liftedFromStove = 0.8f,
    .backOnStove = 0.45f,
    .backToStoveSeconds = 1,
    .plateScale = 0.55f,
    .cooking = kToasting,
    .cookingSeconds = 1,
    .items = {{
        //  on the tray      z  on the stove       hint over it       on the serving plate
        {local(153, 95),  3, local(325, 145), work(485, 290), local(152, 150)},
        {local(151, 125), 2, local(240, 275), work(420, 481), local(152, 80)},
        {local(148, 168), 1, local(412, 270), work(575, 481), local(152, 140)},
    }},
    .lastTick = hotdog::tickOf(2),
};

constexpr auto kSprites = hotdog::stoveSprites(kToaster);
constexpr auto kTools = hotdog::stoveTools(kToaster);

carts::SceneParameters toasterScene() {
  carts::SceneParameters p = hotdog::stoveScene(kSprites, kTools);
  p.interstitial = carts::Interstitial::Admob;
  p.leave = &ScreenManager::onHotDog_Level7;
  p.notes = hotdog::notesSheet(hotdog::kRowsAfterSausages);
  return p;
}

}  // namespace

HotDog_Level6::HotDog_Level6() : StovePlay(toasterScene(), kToaster) {}
