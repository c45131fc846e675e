#pragma once
// Pictures of what is on the screen: the running scene (or any node, or a frame's commands)
// rendered into an Image of the visible size, and saved as PNG.

#include <string>

#include "platform/core/DrawList.h"
#include "platform/core/Node.h"
#include "platform/draw/Texture.h"

namespace platform {

// The frame's commands drawn over opaque black into a picture of width x height.
Image renderToImage(const DrawList& list, int width, int height,
                    Color4F background = Color4F{0, 0, 0, 1});
// The node with its children at their world transforms.
Image renderNodeToImage(Node* node, int width, int height,
                        Color4F background = Color4F{0, 0, 0, 1});
// The scene runner's current frame (running scene, fade) at the visible size.
Image captureScreen();
// captureScreen() saved as PNG at a full path, written atomically. False on failure.
bool saveScreenshot(const std::string& path);

}  // namespace platform
