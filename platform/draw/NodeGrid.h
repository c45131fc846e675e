#pragma once
// A grid node: a container on which grid effects run, rippling everything drawn inside it.
//
// The one effect is the 3D wave (act::waves3D). A renderer that draws in depth would move
// the grid's vertices towards and away from the viewer; ours, flat, draws the look as
// horizontal offsets: the grid's content is cut into `gridSize.height` rows (over the box its drawing
// covers) and each row is shifted sideways by
//     amplitude · sin(2π · waves · t + y · 0.01),
// t the effect's time fraction (0..1) and y the row's middle in world units. Nothing else
// (positions, boxes, hit tests) changes.
//
// Several waves may run on one grid node at once; like two actions changing the same
// property, the one made later shows. A wave ends when its duration is over (repeat it for
// a longer ripple) or when the node's actions are stopped; the content is then drawn flat.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Action.h"
#include "platform/core/Node.h"

namespace platform {

class NodeGrid : public Node {
 public:
  static NodeGrid* create() { return createObject<NodeGrid>(); }
  std::string className() const override { return "NodeGrid"; }

  struct Wave {
    uint64_t id = 0;     // order of making: the highest one shows
    float phase = 0;     // radians
    float amplitude = 0;
    Size gridSize;
  };

  // Waves now running, oldest first.
  const std::vector<Wave>& getWaves() const { return waves_; }
  bool hasActiveEffect() const { return !waves_.empty(); }
  // The sideways shift of a row whose middle is at world height y (0 without a wave).
  float rowOffset(float y) const;

  void visit(DrawList& list, const DrawState& parent) override;

  // Used by the wave actions.
  void setWave(const Wave& wave);
  void removeWave(uint64_t id);

 private:
  std::vector<Wave> waves_;
};

namespace act {
// A 3D-wave grid effect on a NodeGrid: `duration` seconds, a grid of gridSize (columns,
// rows), `waves` full waves over the duration, `amplitude` in world units. On any other
// node it does nothing for its duration.
Action* waves3D(double duration, Size gridSize, unsigned waves, float amplitude);
}  // namespace act

}  // namespace platform
