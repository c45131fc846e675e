/*
 * Registers a scene factory that, each time it runs, stores LevelNumber and the picture file's
 * contents in one static list, which tests read through finaleStarts().
 */
#include "tests/carts/FinaleStandIn.h"

#include <string>

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "platform/core/Scene.h"
#include "platform/files/Files.h"
#include "tests/support/SceneTestSupport.h"

namespace cart_test {

std::vector<FinaleStart>& finaleStarts() {
  static std::vector<FinaleStart> starts;
  return starts;
}

void registerFinaleStandIn(const char* finaleScene, const char* pictureFile) {
  finaleStarts().clear();
  // Both names are copied into strings, since the factory runs after this call has returned and
  // the caller's pointers may be gone.
  registerScene(finaleScene, [scene = std::string(finaleScene), file = std::string(pictureFile)] {
    FinaleStart start;
    start.levelNumber = LevelNumber;
    start.bytes = platform::readFileBytes(*platform::writablePath(file));
    start.picture = platform::Image::decode(start.bytes);
    finaleStarts().push_back(std::move(start));
    return platform::Scene::createWithLayer(test_support::StandInLayer::create(scene));
  });
}

}  // namespace cart_test
