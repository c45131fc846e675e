/*
 * Ripples a node's drawing by cutting it into horizontal bands and shifting each one sideways
 * along a sine curve. A Waves3D action writes its current phase into the target grid on each
 * update, under an id of its own, and takes it out when it ends or is stopped. While a wave is
 * stored, visit() collects the children's commands in a private list and emits each one again for
 * every band it touches, clipped to that band. Without a wave it is a plain node visit.
 */
#include "platform/draw/NodeGrid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/DrawList.h"
#include "platform/draw/Texture.h"

namespace platform {
namespace {

constexpr int kMaxRows = 256;

Rect intersection(const Rect& a, const Rect& b) {
  float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
  float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

Rect commandBounds(const DrawCommand& command) {
  return command.transform.applyToRect(Rect(0, 0, command.quadSize.width, command.quadSize.height));
}

class Waves3D : public IntervalAction {
 public:
  Waves3D(double duration, Size gridSize, unsigned waves, float amplitude)
      : IntervalAction(duration), gridSize_(gridSize), waves_(waves), amplitude_(amplitude) {
    // Ids rise in order of construction, not of starting, and setWave() sorts by them.
    static uint64_t made = 0;
    id_ = ++made;
  }

  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    // Null for a target that is not a NodeGrid; update() and stop() then leave it alone.
    grid_ = dynamic_cast<NodeGrid*>(target);
  }

  void update(double t) override {
    if (!grid_) return;
    if (t >= 1) {  // the wave is over: the content lies flat again
      grid_->removeWave(id_);
      return;
    }
    NodeGrid::Wave wave;
    wave.id = id_;
    wave.phase = float(2 * std::numbers::pi * double(waves_) * t);
    wave.amplitude = amplitude_;
    wave.gridSize = gridSize_;
    grid_->setWave(wave);
  }

  void stop() override {
    if (grid_) grid_->removeWave(id_);
    grid_ = nullptr;
    IntervalAction::stop();
  }

 private:
  Size gridSize_;
  unsigned waves_;
  float amplitude_;
  uint64_t id_ = 0;
  NodeGrid* grid_ = nullptr;
};

}  // namespace

void NodeGrid::setWave(const Wave& wave) {
  // Keeps the list sorted by id, so back() is the wave made last. A running wave replaces its own
  // entry.
  auto it = std::find_if(waves_.begin(), waves_.end(), [&](const Wave& w) { return w.id >= wave.id; });
  if (it != waves_.end() && it->id == wave.id) {
    *it = wave;
  } else {
    waves_.insert(it, wave);
  }
}

void NodeGrid::removeWave(uint64_t id) {
  waves_.erase(std::remove_if(waves_.begin(), waves_.end(), [&](const Wave& w) { return w.id == id; }),
               waves_.end());
}

float NodeGrid::rowOffset(float y) const {
  if (waves_.empty()) return 0;
  const Wave& wave = waves_.back();
  return wave.amplitude * std::sin(wave.phase + y * 0.01f);
}

void NodeGrid::visit(DrawList& list, const DrawState& parent) {
  if (!isVisible()) return;
  if (waves_.empty()) {
    Node::visit(list, parent);
    return;
  }
  DrawList inner;
  Node::visit(inner, parent);
  if (inner.empty()) return;

  Rect bounds = commandBounds(inner.commands().front());
  for (const DrawCommand& command : inner.commands()) {
    Rect b = commandBounds(command);
    float x0 = std::min(bounds.minX(), b.minX()), y0 = std::min(bounds.minY(), b.minY());
    float x1 = std::max(bounds.maxX(), b.maxX()), y1 = std::max(bounds.maxY(), b.maxY());
    bounds = Rect(x0, y0, x1 - x0, y1 - y0);
  }
  const Wave& wave = waves_.back();
  int rows = std::clamp(int(wave.gridSize.height), 1, kMaxRows);
  float rowHeight = bounds.size.height / float(rows);
  // Content without height cannot be cut into rows and passes through unchanged; the negated test
  // catches NaN too.
  if (!(rowHeight > 0)) {
    for (auto& command : inner.commands()) list.add(std::move(command));
    return;
  }
  // Rows shift by at most the amplitude, so bands widened this much do not cut the content at the
  // sides.
  float reach = std::fabs(wave.amplitude) + 1;
  for (const DrawCommand& command : inner.commands()) {
    Rect b = commandBounds(command);
    // With rows 10 high from 0, a command spanning 25 to 47 covers rows 2 to 4. The clamp keeps a
    // top edge lying exactly on the bounds in the last row.
    int first = std::clamp(int(std::floor((b.minY() - bounds.minY()) / rowHeight)), 0, rows - 1);
    int last = std::clamp(int(std::floor((b.maxY() - bounds.minY()) / rowHeight)), 0, rows - 1);
    for (int row = first; row <= last; ++row) {
      Rect band(bounds.minX() - reach, bounds.minY() + float(row) * rowHeight, bounds.size.width + 2 * reach,
                rowHeight);
      if (!band.intersectsRect(b)) continue;
      DrawCommand piece = command;
      AffineTransform shift;
      shift.tx = rowOffset(band.midY());
      // The shift is applied after the command's own transform, so it is sideways in the world
      // even for rotated content.
      piece.transform = shift * command.transform;
      piece.clip = command.clipped ? intersection(command.clip, band) : band;
      piece.clipped = true;
      list.add(std::move(piece));
    }
  }
}

namespace act {

Action* waves3D(double duration, Size gridSize, unsigned waves, float amplitude) {
  return static_cast<Action*>((new Waves3D(duration, gridSize, waves, amplitude))->autorelease());
}

}  // namespace act
}  // namespace platform
