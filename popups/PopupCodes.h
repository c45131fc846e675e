#pragma once
// The popup codes of the whole game and where an opener puts each popup.
//
// Scenes and popups talk through plain globals: an opener turns its own touch off, writes
// the popup's inputs (AlertIndexEx always; loadingScreenTag before the loading popup;
// requestVideoItemIndex before the video offer), creates the popup and adds it as its own
// child at the z-order and tag below, then waits in its per-frame check for RingIndex 20
// (unless the popup leaves the scene itself).

#include "platform/core/Node.h"

// ---- AlertIndexEx: what RingAlertExtra builds --------------------------------------------
inline constexpr int kPopupLastScreen = 1;    // a cart has ended
inline constexpr int kPopupLanguage = 2;      // six flags (home screen)
inline constexpr int kPopupSocial = 3;        // four links (home screen)
inline constexpr int kPopupRecipeNote = 31;   // the step's note, read aloud, closes itself
inline constexpr int kPopupEatOrServe = 32;   // the finale's serve button
inline constexpr int kPopupExit = 51;         // the back key
inline constexpr int kPopupVideoOffer = 61;   // a locked item: watch a video
inline constexpr int kPopupLoading = 199;     // loading bar, then the scene of loadingScreenTag

// Codes from this one on get no dimmed backdrop (they belong to the other popup classes).
inline constexpr int kFirstCodeWithoutBackdrop = 200;

// ---- the other popup classes' modes --------------------------------------------------------
inline constexpr int kMoreGamesOpening = 200;  // AlertIndex_MoreGame: RingAlert_MoreGame
inline constexpr int kWebPosterFetch = 201;    // AlertIndex: RingAlert

// ---- the close signal ------------------------------------------------------------------------
inline constexpr int kRingClosed = 20;  // RingIndex: a popup closed (the opener writes 0 back)

// ---- loadingScreenTag: what the loading popup opens -----------------------------------------
inline constexpr int kLoadingToPizzaLevel5 = 35;
inline constexpr int kLoadingToFunnelCakeLevel5 = 65;

// ---- tags ----------------------------------------------------------------------------------
inline constexpr int kVideoOfferTag = 555;       // the picker removes the offer by it
inline constexpr int kLoadingPopupTag = 101;
inline constexpr int kDonutShopExitTag = 1001;   // the exit popup in the donut shop
inline constexpr int kMoreGamesTag = 1001;
inline constexpr int kWebPosterTag = 102;        // the loading popup removes it from its opener

// Where an opener adds a popup: z-order and tag (platform::kInvalidTag: none).
struct PopupPlacement {
  int z;
  int tag;
};

// The placement of a RingAlertExtra code; `inDonutShop` picks the donut shop's exit popup
// placement. A code no popup uses gets z 55 without a tag.
PopupPlacement placementOfPopup(int alertIndexEx, bool inDonutShop = false);

class RingAlertExtra;

// The opener's steps 2 and 3 in one call: writes AlertIndexEx = code, creates the popup
// and adds it to `opener` at the code's placement (the donut shop's while isDonutFood is
// true). The opener turns its own touch off first and writes the other inputs
// (loadingScreenTag, requestVideoItemIndex) before calling. Returns the popup, or null when
// it could not be created.
RingAlertExtra* openRingAlertExtra(platform::Node* opener, int code);
