/*
 * Fills the scene registry with the corn dog levels, pairing each class name with that class's
 * createScene. The functions are handed over by address and not called, so registering builds no
 * scene.
 */
#include "carts/corn_dog/CornDogScenes.h"

#include "app/SceneRegistry.h"
#include "carts/corn_dog/CornDog_Level1.h"
#include "carts/corn_dog/CornDog_Level2.h"
#include "carts/corn_dog/CornDog_Level3.h"
#include "carts/corn_dog/CornDog_Level4.h"
#include "carts/corn_dog/CornDog_Level5.h"
#include "carts/corn_dog/CornDog_Level6.h"
#include "carts/corn_dog/CornDog_Level7.h"

void registerCornDogScenes() {
  registerScene("CornDog_Level1", &CornDog_Level1::createScene);
  registerScene("CornDog_Level2", &CornDog_Level2::createScene);
  registerScene("CornDog_Level3", &CornDog_Level3::createScene);
  registerScene("CornDog_Level4", &CornDog_Level4::createScene);
  registerScene("CornDog_Level5", &CornDog_Level5::createScene);
  registerScene("CornDog_Level6", &CornDog_Level6::createScene);
  registerScene("CornDog_Level7", &CornDog_Level7::createScene);
}
