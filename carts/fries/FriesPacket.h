#pragma once
// The packet of fries as the packet choice, the ketchup scene and the finale draw it: the
// packet back, parent of the fifteen chips (each with its ketchup mark), and the packet
// front of the chosen design drawn over them, 7 units higher.
//
// Packet coordinates: the packet group keeps its proportions at the min scale and stays
// centred on the line x = 460·sx; packet (X, Y) stands at X·min + (sx − min)·460, Y·sy
// (packet() below). On a 4:3 screen packet coordinates are design coordinates.

#include <array>

#include "carts/frame/Places.h"
#include "platform/core/Geometry.h"

namespace carts {
class CookingScene;
}
namespace platform {
class Sprite;
}

namespace fries {

inline constexpr float kPacketCentre = 460;
// A place of the packet group, in packet coordinates.
constexpr carts::Pos packet(float x, float y) { return carts::centred(kPacketCentre, x, y); }

inline constexpr int kChips = 15;

// Chip i: its picture number k ("ready_to_serve_french_fries<k>.png", also its tag), its
// place in the packet back's own unscaled coordinates, its rotation (degrees, clockwise) and
// whether it is mirrored.
struct PacketChip {
  int k;
  platform::Vec2 at;
  float rotation;
  bool mirrored;
};
inline constexpr std::array<PacketChip, kChips> kPacketChips = {{
    {1, {28, 242}, -15, false},
    {4, {55, 297}, -10, false},
    {3, {105, 313}, -15, false},
    {2, {124, 319}, 0, false},
    {4, {150, 312}, 5, true},
    {1, {191, 293}, 8, true},
    {2, {224, 313}, 10, true},
    {4, {260, 288}, 15, true},
    {4, {289, 275}, 25, true},
    {2, {56, 218}, -8, false},
    {3, {92, 239}, -10, false},
    {4, {150, 227}, -10, false},
    {2, {164, 241}, 8, true},
    {3, {233, 232}, 10, true},
    {4, {251, 198}, 15, true},
}};

// Which ketchup marks a packet carries.
enum class Marks {
  None,      // no marks (the packet choice)
  Flat,      // every mark, flat (vertical scale 0) until its spot is covered (the ketchup)
  AsCovered, // a mark seen only on the chips whose isAddedWobbin entry is true (the finale)
};

// Where a scene draws the packet: the back at packet (460, backY), the front at packet
// (460, backY + 7), both scaled by `scale` times the min scale.
struct PacketPlace {
  float backY = 308;
  float scale = 1;
  int backZ = 0;
  int frontZ = 1;
};

// The packet's nodes; the scene's tree owns them. The back is named "packetBack", the
// front "packetFront", chip i "chip<i>" and its mark "mark<i>".
struct Packet {
  platform::Sprite* back = nullptr;
  platform::Sprite* front = nullptr;
  std::array<platform::Sprite*, kChips> chips{};
  std::array<platform::Sprite*, kChips> marks{};  // null without marks
};

// The packet of the design ("screen4_packet<design>.png") added to the scene: the back, its
// chips with their marks, then the front.
Packet addPacket(carts::CookingScene& scene, const PacketPlace& place, int design, Marks marks);
// The fifteen chips (with their marks) built anew in the packet back, after the old ones
// are taken out: the finale's refill.
void refillPacket(Packet& packet, Marks marks);
// The packet front's picture for a design.
void dressPacket(Packet& packet, int design);

}  // namespace fries
