#pragma once
// The shop's rewarded videos: which reward a finished video pays.
//
// The host reports every finished video of the game the same way, by writing
// "V4VC_VideoAdd" true, the cart items' videos included. So the shop pays a video only to the
// purpose it was asked for, and only while the popup that asked is still up:
//   1. a video button asks for one purpose (askForVideo);
//   2. tapped while the key already reads true, it asks for nothing when its own purpose is
//      pending (a finished video waits to be paid); otherwise the key is stale (left by
//      another video): it is written false and the video is asked for;
//   3. a finished video is paid by the consumer of the pending purpose (isVideoDue, then
//      grantVideo in the batch that pays the reward), while the popup that asked is up;
//   4. a popup that asked and goes away, by any path, drops its purpose (dropVideoPurposes):
//      a video finishing afterwards pays nothing.
//
//   if (donut_shop::isVideoDue(donut_shop::VideoPurpose::Life, this)) {
//     donut_shop::CounterBatch batch;
//     donut_shop::grantVideo(batch);
//     ... the reward joins the batch ...
//     batch.commit();
//   }

#include "donut_shop/progression/ShopState.h"
#include "platform/core/Node.h"

namespace donut_shop {

// What a video is asked for, and the flags (app/Globals.h) that say it is pending.
enum class VideoPurpose {
  Life,          // the no-lives popup (4): isVideoForLife; the map pays one life
  Diamonds,      // the diamonds-for-a-video popup (6): isVideoForDiamond; the screen opens popup 7
  CoinDoubling,  // the done popup (2): isCoinDoubleAd and isVideoForDiamond; the popup doubles the coins
  Continue,      // the continue offers (13, 14): isVideoForDiamond; the play area continues the stage
};

// Whether a video for the purpose was asked and not yet paid or dropped.
bool isVideoPending(VideoPurpose purpose);

// A video button's tap (after its press). True when the host was asked for a video.
bool askForVideo(VideoPurpose purpose);

// Whether a finished video waits for the purpose and the popup that asks for that purpose is
// the shop popup up on the screen.
bool isVideoDue(VideoPurpose purpose, const platform::Node* screen);

// The payment's bookkeeping: every purpose is dropped and the batch that pays the reward
// writes "V4VC_VideoAdd" false with it.
void grantVideo(CounterBatch& batch);

// Every purpose dropped (the popup that asked went away).
void dropVideoPurposes();

}  // namespace donut_shop
