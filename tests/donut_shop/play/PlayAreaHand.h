#pragma once
// PlayAreaHand: what the tests do to the running play area where they stand in for its own
// callers (a rule's watcher, the kitchen's taps, serving), to test a part on its own. Every
// step says whose work it does; the probe reads the result.

#include "donut_shop/levels/StageData.h"
#include "donut_shop/play/PlayArea.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"

class PlayAreaHand {
 public:
  explicit PlayAreaHand(PlayArea* area) : area_(area) {}

  // What a rule's watcher does before it asks for the rule's mark: the rule's flag set.
  void breakRule(donut_shop::levels::Condition rule) { area_->ruleBroken(rule) = true; }

  // What the tray does to the slot it drops a donut into, the cooking started now.
  void dropDonut(int k) {
    ++area_->fryerDonutCount;
    area_->FryAnimation(1, k);
    area_->fryerDonut[k]->setVisible(true);
    area_->fryTimerBack[k]->setVisible(true);
    area_->MakeDonut(k);
  }
  // What moving its donut to a plate, or to the dustbin, does to a slot.
  void emptySlot(int k) {
    area_->fryerDonut[k]->setVisible(false);
    area_->burnSmoke[k]->setVisible(false);
    area_->fryerDonut[k]->setName("DonutNotCooked");
    area_->SetNormalDonutProgress(k);
    --area_->fryerDonutCount;
  }

  // What serving a glass does: the slot empty.
  void emptyGlass(int j) { area_->juiceGlass[j]->setVisible(false); }
  // What the first tap on a full glass does: the juicer refills from now on.
  void turnTheRefillOn() { area_->isJuiceRefillOn = true; }

 private:
  PlayArea* area_;
};
