// Screenshots of the scene runner's frame (separate from Screenshot.cpp so that programs that
// only render lists need not link the scene runner).

#include "platform/core/SceneRunner.h"
#include "platform/draw/Screenshot.h"
#include "platform/log/Log.h"

namespace platform {

Image captureScreen() {
  SceneRunner& runner = SceneRunner::instance();
  Size size = runner.getVisibleSize();
  DrawList list;
  runner.draw(list);
  // The picture starts at the visible origin.
  Vec2 origin = runner.getVisibleOrigin();
  if (origin.x != 0 || origin.y != 0) {
    AffineTransform shift{1, 0, 0, 1, -origin.x, -origin.y};
    for (auto& command : list.commands()) {
      command.transform = shift * command.transform;
      command.clip.origin -= origin;
    }
  }
  return renderToImage(list, int(size.width), int(size.height));
}

bool saveScreenshot(const std::string& path) {
  Image image = captureScreen();
  if (image.empty()) {
    FC_WARN("screenshot %s: nothing to capture", path.c_str());
    return false;
  }
  return image.saveToFile(path, ImageFormat::PNG, true);
}

}  // namespace platform
