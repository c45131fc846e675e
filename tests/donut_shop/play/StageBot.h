#pragma once
// StageBot: a player of the donut shop's play area that needs no script. It plays the
// running stage as a player would: it looks at the kitchen through the play area's probe
// (read-only) and acts only by taps at the centre of a tap target's box, through
// Harness::tap. It calls no game code and writes no state, and it plays the same way every
// time: a run with the same seed gives the same trace.
//
//   platform::Harness& h = ...;                 // a run whose scene is, or becomes, a PlayArea
//   play_bot::StageTrace trace;
//   play_bot::StageBot bot(h, &trace);
//   const play_bot::StageResult result = bot.play(600);   // at most 600 simulated seconds
//   EXPECT_EQ(result.popup, kStageDonePopup) << trace.text();
//
// Its play, in the order it tries each time it may tap (at most one tap every `tapGap`):
//   1. a full glass for a waiting customer who wants juice (once the glasses take taps);
//   2. a plate whose donut a waiting customer wants as it is;
//   3. a cooked donut onto a free plate, before it burns;
//   4. a burnt donut into the dustbin (unless the stage forbids waste);
//   5. the cream, then the sprinkles, that the plates' donuts need for the customers they
//      are meant for (each plate is meant for one item still wanted, the earliest-sent
//      customers first);
//   6. a raw donut into the fryer while more donuts are wanted than are on their way, as
//      long as every donut in the fryer will find a plate;
//   7. a plate no one wants thrown away (the dustbin, then the plate's bin button) when its
//      place is needed, unless the stage forbids waste.
// It waits while a shop popup is up or the kitchen's touch is off; it never pauses.
//
// The stage ends for the bot when a done, failed or continue popup opens (2, 3, 13, 14); the
// bot then stops (it answers no popup).

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/driver/Harness.h"

class PlayAreaProbe;

namespace play_bot {

// Every tap the bot makes and what the stage did, one line each, stamped with the frame
// since the bot started playing (never with wall time): "F120 tap 245.0,106.0 tray",
// "F240 popup 2", "F300 sent 5", "F360 finished 2", "F420 coins 45", "F480 dishes 3",
// "F500 likes 1", "F510 setting TaskCount13 int 1".
class StageTrace {
 public:
  void add(long frame, const std::string& what);
  const std::vector<std::string>& lines() const { return lines_; }
  // The lines, one a line.
  std::string text() const;
  // The lines that contain `part`.
  std::vector<std::string> matching(const std::string& part) const;

 private:
  std::vector<std::string> lines_;
};

struct BotOptions {
  // The least time between the starts of two taps (a tap itself takes two frames).
  double tapGap = 0.1;
};

// How the stage ended for the bot.
struct StageResult {
  int popup = 0;     // the code of the popup that ended it (2, 3, 13, 14); 0 at the limit
  long frames = 0;   // frames played
  int taps = 0;
  double seconds() const { return double(frames) / 60; }
  bool ended() const { return popup != 0; }
};

// Whether a popup code ends a stage for the bot: done, failed, more customers, more time.
bool endsTheStage(int popupCode);

class StageBot {
 public:
  explicit StageBot(platform::Harness& h, StageTrace* trace = nullptr, BotOptions options = {});

  // Plays until the stage ends or `limitSeconds` of play have run. `afterEachFrame`, when
  // given, runs after every frame the bot plays (a tap's two frames count as one step).
  StageResult play(double limitSeconds, const std::function<void()>& afterEachFrame = {});

  // One look at the kitchen: the target the bot would tap now ("" for none). Nothing is
  // tapped.
  std::string choose() const;
  // A tap at the centre of the named target's box, as the trace writes it. False when the
  // kitchen has no such target now.
  bool tap(const std::string& target);

  // The code of the shop popup up on the play area (0 for none).
  static int popupCode();

 private:
  void noteTheFrame();

  platform::Harness& h_;
  StageTrace* trace_;
  BotOptions options_;
  long frame_ = 0;
  long lastTap_ = -1000000;
  int taps_ = 0;
  // What the trace last saw.
  int popup_ = 0;
  int sent_ = 0;
  int finished_ = 0;
  int coins_ = 0;
  int achieved_ = 0;
};

}  // namespace play_bot
