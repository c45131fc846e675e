/*
 * Ties five name strings to their classes' createScene functions; only function addresses are
 * handed over, so no scene is built here, and registration must come before a lookup by name.
 */
#include "carts/nachos/NachosScenes.h"

#include "app/SceneRegistry.h"
#include "carts/nachos/Nachos_Level1.h"
#include "carts/nachos/Nachos_Level2.h"
#include "carts/nachos/Nachos_Level3.h"
#include "carts/nachos/Nachos_Level4.h"
#include "carts/nachos/Nachos_Level5.h"

void registerNachosScenes() {
  registerScene("Nachos_Level1", &Nachos_Level1::createScene);
  registerScene("Nachos_Level2", &Nachos_Level2::createScene);
  registerScene("Nachos_Level3", &Nachos_Level3::createScene);
  registerScene("Nachos_Level4", &Nachos_Level4::createScene);
  registerScene("Nachos_Level5", &Nachos_Level5::createScene);
}
