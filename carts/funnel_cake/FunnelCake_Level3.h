#pragma once
// FunnelCake_Level3: the funnel cake cart's frying scene. After the recipe note the funnel
// and the bowl of batter come in, and a hand: the player puts the hand on the funnel, drags
// the bowl over the funnel, which fills as the bowl pours for 8 s, then the stove and its
// pan come in. A tap on the knob lights the stove; 5 s later the funnel can be taken and
// traced over the oil, where the cake is drawn in four strokes of opacity and four pictures
// a second apart; it fries on its own. A tap on the knob puts the stove out, and the tongs
// lift the cake out of the pan onto a plate. Next leads to the decorating scene
// (ScreenManager::onFunnelCake_Level4).
//
// The hand, the bowl, the funnel and the tongs are the step engine's tools; the knob is
// tapped in the stove's picture at steps 2 (on) and 4 (off) only. The trace's progress is
// held by the cake in the oil: its opacity and its tag, which survive a release of the
// funnel. The tongs, once they hold the cake, stay where they are let go. Tools rest at
// x·min and enter from x·sx places off the screen.

#include "carts/frame/CookingScene.h"

class FunnelCake_Level3 : public carts::CookingScene {
  CART_SCENE(FunnelCake_Level3)

  // The next entry stage (1: the funnel, bowl and hand; 2: the bowl's hint; 3: the stove and
  // the pan; 4: the plate and the tongs), each run by DelayTask(10 + stage).
  void ToolEntry();
  // 1 the completion; 11 to 14 the entry stages.
  void DelayTask(int n) override;
  void onTouchesBegan(const std::vector<platform::Touch*>& touches, platform::Event* event) override;

  int entryStage() const { return entries_; }

 protected:
  void addSprites() override;
  void levelOpening() override;
  bool followsFinger(const carts::Tool& tool) const override;
  void onToolPicked(const carts::Tool& tool) override;
  bool probeHits(const carts::Tool& tool) override;
  void useTool(const carts::Tool& tool) override;
  void returnTool(const carts::Tool& tool, bool byFinger) override;

 private:
  void stoveOn();
  void stoveOff();
  // One move of the funnel over the pan: the stream, and a step of the trace when its lock
  // is free; true once the cake is drawn.
  bool trace();
  bool tongsOver();
  void pour();
  // The sparkle at the middle of the named node; with a praise voice and the next entry stage.
  void sparkleOn(const char* node);
  platform::Action* callSparkleAndNextEntry(const char* node);
  // The hint hand swaying over the funnel's place.
  void swayOverFunnel(platform::Vec2 funnelAt);

  int entries_ = 0;
  platform::Vec2 home_;  // where the held tool stood when it was picked
};
