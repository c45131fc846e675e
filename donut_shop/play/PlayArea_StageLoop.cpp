// The play area's stage loop: the every-frame check, where the answers of the popups arrive.

#include "app/Globals.h"
#include "donut_shop/play/PlayArea.h"
#include "popups/PopupCodes.h"

void PlayArea::checkSchedule() {
  // 1. A popup of the popup layer has closed.
  if (RingIndex == kRingClosed) {
    RingIndex = 0;
    TouchStatus(true);
  }

  // 2. The start notes have closed: the stage starts, once per scene.
  if (isLevelStart) {
    isLevelStart = false;
    if (!isOneTime) isOneTime = true;
  }
}
