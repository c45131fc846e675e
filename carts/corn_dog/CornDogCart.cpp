/*
 * Builds the nodes that several corn dog scenes have in common and sets their slides going.
 * runSlides looks nodes up by name in the scene it is given; the other two functions create
 * sprites and add them to it, addDish calling addSauceBottle for the bottle on the table. Nothing
 * is kept here between calls: later code reaches the pieces through the names they are given.
 */
#include "carts/corn_dog/CornDogCart.h"

#include "app/Globals.h"
#include "app/Pictures.h"
#include "carts/frame/NodeBoxes.h"
#include "platform/core/Action.h"
#include "platform/draw/Sprite.h"

using namespace platform;

namespace corndog {

void runSlides(const carts::CookingScene& scene, std::span<const Slide> slides) {
  for (const Slide& slide : slides) {
    Node* node = scene.named(slide.node);
    // An entry's unused slots are default Slides with a null node name; passing over a lookup that
    // finds nothing lets a row fill fewer than three.
    if (!node) continue;
    node->runAction(act::sequence({slide.wait > 0 ? act::delay(slide.wait) : nullptr, act::moveTo(slide.seconds, scene.at(slide.to))}));
  }
}

Sprite* addSauceBottle(carts::CookingScene& scene, int sauce, Vec2 at, int z, bool table) {
  Sprite* bottle = Sprite::create("corndog_screen5_souce_back.png");
  bottle->setScale(scene.minScale());
  bottle->setPosition(at);
  const Vec2 middle = carts::centreOf(bottle);
  Sprite* fill = Sprite::create(numberedName(kSaucePicture, sauce));
  fill->setPosition(middle);
  bottle->addChild(fill);
  Sprite* front = Sprite::create("corndog_screen5_souce_frant.png");
  front->setPosition(middle);
  bottle->addChild(front);
  // A bottle made without `table` stays nameless, so a lookup of "tableBottle" cannot land on it.
  if (table) {
    bottle->setName("tableBottle");
    fill->setName("tableSauce");
    front->setName("tableFront");
  }
  scene.addChild(bottle, z);
  return bottle;
}

void addDish(carts::CookingScene& scene, const DishPlace& place, Texture* picture) {
  const float m = scene.minScale(), low = place.lowerBy;
  auto add = [&scene, &place](Sprite* sprite, const char* name, Vec2 at, float scale, float rotation) {
    sprite->setName(name);
    sprite->setPosition(at);
    sprite->setScale(scale);
    sprite->setRotation(rotation);
    scene.addChild(sprite, place.z);
  };
  add(Sprite::create("corndog_screen3_plate.png"), "plate", scene.at(carts::work(512, 285 - low)), m, 0);
  // bottleY is used as given, without `low`, so a caller that lowers the dish must lower the
  // bottle itself.
  Sprite* bottle = addSauceBottle(scene, place.sauce, scene.at(carts::work(589, place.bottleY)), place.z, true);
  bottle->setVisible(place.bottleShown);
  const std::string stick = numberedName(kMirroredStickPicture, CornDog_StickIndex);
  struct CornDog {
    const char* coating;
    const char* picture;
    Vec2 coatingAt, pictureAt;  // about 512 by min, and by sx and sy
  };
  const CornDog dogs[] = {{"coating1", "picture1", {462, 311}, {516, 296}}, {"coating2", "picture2", {455, 266}, {509, 251}}};
  for (const CornDog& dog : dogs) {
    Sprite* coating = Sprite::create("corndog_screen4_corndog_decore.png");
    add(coating, dog.coating, scene.at(carts::work(dog.coatingAt.x, dog.coatingAt.y - low)), 0.55f * m, -80);
    Sprite* under = Sprite::create(stick);
    under->setPosition(89, 65);
    // At z -1 the stick draws behind its coating, and as its child it shares the coating's scale
    // and turn.
    coating->addChild(under, -1);
    add(Sprite::createWithTexture(picture), dog.picture, scene.at(carts::design(dog.pictureAt.x, dog.pictureAt.y - low)),
        0.55f, -80);
  }
}

}  // namespace corndog
