#pragma once
// PlayAreaHand: what the tests do to the running play area where they stand in for its own
// callers (a rule's watcher, a tap), to test a part on its own. Every step says whose work
// it does; the probe reads the result.

#include "donut_shop/levels/StageData.h"
#include "donut_shop/play/PlayArea.h"

class PlayAreaHand {
 public:
  explicit PlayAreaHand(PlayArea* area) : area_(area) {}

  // What a rule's watcher does before it asks for the rule's mark: the rule's flag set.
  void breakRule(donut_shop::levels::Condition rule) { area_->ruleBroken(rule) = true; }

 private:
  PlayArea* area_;
};
