#pragma once
// The dish picture: a scene that finishes a dish draws it into a picture file of the
// writable directory, and the scenes after it show that picture instead of rebuilding the
// dish from its parts.
//
// Writer (the scene's Next):
//
//   const platform::Node* stack[] = {bottomBun, topping1, ..., topBun};
//   carts::handOffDishPicture(*this, "bakedBurgerGarnished.png", stack,
//                             [this] { WaitToSaveFile(); });
//
// draws the nodes (each with its children, where and how they stand now, in list order:
// later ones over earlier ones) into a transparent picture of the visible size (each side
// truncated to whole pixels), writes it as an 8-bit RGBA PNG, atomically (a temporary file
// renamed over the old one), and only then schedules the scene's leave 0.01 s later: the
// next scene always finds the whole file. A failed save is logged and the scene still
// leaves; an older picture of that name is removed, so that no reader shows a dish that is
// not this one.
//
// Readers (a later scene's creation) never give null: a missing or undecodable file gives a
// transparent stand-in of the size the reader expects, so the scene opens and plays all the
// same with an empty plate. The stand-in is never cached. Two ways to read:
//
//   // Anew on every call, never through the texture cache, so a second dish made in the
//   // same run is never shown as the first one (a picture of the visible size):
//   platform::Texture* dish = carts::readDishPicture("bakedBurgerGarnished.png");
//
//   // Through the texture cache, under the plain file name: the scenes of one visit share
//   // the picture (a texture the running scene holds outlives the purge of every scene
//   // switch), and the purge drops it once no scene holds it, so the next visit reads the
//   // file anew. The stand-in's size: the size the writer drew it at.
//   const platform::Size size = carts::dishPictureSizeOf("pizza_oven_plate2.png", minScale());
//   platform::Texture* pizza = carts::cachedDishPicture("GeneratedRenderTexture.png", size);
//
// loadDishTexture and loadDishPicture are the plain uncached reads that give null.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/core/Geometry.h"

namespace platform {
class Node;
class RenderTexture;
class Sprite;
class Texture;
}  // namespace platform

namespace carts {

// The seconds between a hand-off's save and the scene's leave.
inline constexpr float kDishPictureLeaveDelay = 0.01f;
// The one-shot schedule's key on the writer scene.
inline constexpr const char* kDishPictureLeaveKey = "WaitToSaveFile";

// The picture's size: the visible size, each side truncated to whole pixels.
platform::Size dishPictureSize();

// Draws the nodes into a transparent picture of `pixels` and saves it in the writable
// directory under the plain file name. True when the whole file is written. On failure (a
// size below one pixel, a refused name, a failed write) the file of that name is removed.
bool saveDishPicture(const std::string& fileName, std::span<platform::Node* const> nodes, platform::Size pixels);
// The same at dishPictureSize().
bool saveDishPicture(const std::string& fileName, std::span<platform::Node* const> nodes);
// Draws the nodes into the scene's own canvas over what it holds already (it is not
// cleared) and saves the canvas the same way; nothing is scheduled, so the scene may go on
// showing the very picture it saved (a sprite of the canvas's texture).
bool saveDishPicture(platform::RenderTexture& canvas, const std::string& fileName,
                     std::span<platform::Node* const> nodes);

// The dish alone drawn into the scene's own canvas with its lower-left corner on the
// canvas's, and saved as above: the dish (a child of the layer) is scaled by `scale` and
// placed at the whole halves of its texture's pixel size at that scale, so that what hangs
// over its right and top edges lands in a canvas made larger than the dish. The dish is then
// hidden behind the scene (z −10). Returns a new sprite of the canvas's picture, named
// "dishPicture", for the scene to show in the dish's place.
platform::Sprite* saveDishIntoCanvas(platform::RenderTexture& canvas, platform::Sprite& dish, float scale,
                                     const std::string& fileName);

// saveDishPicture at dishPictureSize(), then `leave` once after `delay` seconds on the
// scene's scheduler. Returns what the save returned; the scene leaves either way.
bool handOffDishPicture(platform::Node& scene, const std::string& fileName, std::span<platform::Node* const> nodes,
                        std::function<void()> leave, float delay = kDishPictureLeaveDelay);

// The size of a picture drawn from the asset `picture` at `scale` times `margin`: its pixel
// size times both, each side truncated to whole pixels (a missing asset counts at its
// placeholder's size).
platform::Size dishPictureSizeOf(const std::string& picture, float scale, float margin = 1);

// How a scene reads its dish picture.
enum class DishReading : std::uint8_t {
  Anew,    // readDishPicture: decoded on every read
  Cached,  // cachedDishPicture: shared through the texture cache
};

// A transparent picture of `pixels` (at least one pixel a side), named after the file it
// stands in for; never cached.
platform::Texture* dishStandIn(const std::string& fileName, platform::Size pixels);
// The picture decoded anew from the writable directory, or the stand-in of `standIn`.
platform::Texture* readDishPicture(const std::string& fileName, platform::Size standIn = dishPictureSize());
// The texture cache's picture of the plain file name (read from the writable directory
// when it has none), or the stand-in of `standIn`.
platform::Texture* cachedDishPicture(const std::string& fileName, platform::Size standIn = dishPictureSize());

// The picture as a new texture (autoreleased), decoded from the file of the writable
// directory; null when it is missing or does not decode.
platform::Texture* loadDishTexture(const std::string& fileName);
// A new sprite of that texture; null as above.
platform::Sprite* loadDishPicture(const std::string& fileName);

}  // namespace carts
