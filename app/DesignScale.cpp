/*
 * Computes the scale factors once from a visible area, leaving later conversions to simple
 * arithmetic.
 */
#include "app/DesignScale.h"

#include "platform/core/SceneRunner.h"

DesignScale DesignScale::of(platform::Size visible, platform::Vec2 origin, platform::Size design) {
  DesignScale scale;
  scale.visibleSize = visible;
  scale.origin = origin;
  scale.sx = visible.width / design.width;
  scale.sy = visible.height / design.height;
  scale.mean = (scale.sx + scale.sy) / 2;
  scale.min = scale.sx > scale.sy ? scale.sy : scale.sx;
  // A 1280 x 768 area gives sx 1.25 and min 1, so the offset is 128 and design x 512 lands at 640,
  // the middle.
  scale.workOffset = design.width / 2 * (scale.sx - scale.min);
  return scale;
}

DesignScale DesignScale::ofView(platform::Size design) {
  const platform::SceneRunner& runner = platform::SceneRunner::instance();
  return of(runner.getVisibleSize(), runner.getVisibleOrigin(), design);
}
