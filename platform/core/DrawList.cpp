/*
 * Turns a node's draw state into a command and puts the collected commands into drawing order.
 */
#include "platform/core/DrawList.h"

#include <algorithm>

namespace platform {

// Texture, source rect, quad size, blend and custom keep their defaults here, left for the caller.
DrawCommand DrawList::fromState(const DrawState& state) {
  DrawCommand command;
  command.transform = state.world;
  command.color = Color4B{state.color.r, state.color.g, state.color.b, state.opacity};
  command.clipped = state.clipped;
  command.clip = state.clip;
  command.globalZ = state.globalZ;
  return command;
}

void DrawList::sortByGlobalZ() {
  std::stable_sort(commands_.begin(), commands_.end(),
                   [](const DrawCommand& a, const DrawCommand& b) { return a.globalZ < b.globalZ; });
}

}  // namespace platform
