/*
 * Switches the shared SceneRunner off and on again, handling the frame loop first and the pause
 * state second in both directions.
 */
#include "platform/core/Application.h"

#include "platform/audio/AudioBackend.h"
#include "platform/core/SceneRunner.h"

namespace platform {

void pauseForBackground() {
  SceneRunner& runner = SceneRunner::instance();
  runner.stopAnimation();
  runner.pause();
  audio().pauseMusic();
  audio().pauseAllEffects();
}

void resumeFromBackground() {
  SceneRunner& runner = SceneRunner::instance();
  runner.startAnimation();
  runner.resume();
}

}  // namespace platform
