/*
 * Assembles the packet as a small node tree: the back joins the scene, the chips hang under it and
 * carry their marks, and the front joins the scene as a sibling. addPacket fills the Packet that
 * refillPacket and dressPacket later change, so both need one it returned. Chips and marks inherit
 * the back's scale and place, which lets their tables stay in unscaled units.
 */
#include "carts/fries/FriesPacket.h"

#include "app/Globals.h"
#include "app/Pictures.h"
#include "carts/frame/CookingScene.h"
#include "platform/draw/Sprite.h"

using namespace platform;

namespace fries {

namespace {

// The mark of a chip of picture k, in the chip's own coordinates, by k (1 to 4); chips 6 and
// 12 have theirs 30 units further right.
constexpr std::array<Vec2, 4> kMarkAt = {{{22, 397}, {12, 306}, {21, 347}, {24, 361}}};
constexpr float kMarkShift = 30;
constexpr int kMarkZ = 1;
constexpr float kFrontAbove = 7;

bool shiftedMark(int i) { return i == 6 || i == 12; }

void addChips(Packet& packet, Marks marks) {
  for (int i = 0; i < kChips; ++i) {
    const PacketChip& row = kPacketChips[std::size_t(i)];
    Sprite* chip = Sprite::create(numberedName("ready_to_serve_french_fries%d.png", row.k));
    chip->setName(numberedName("chip%d", i));
    chip->setTag(row.k);
    chip->setPosition(row.at);
    chip->setRotation(row.rotation);
    chip->setFlippedX(row.mirrored);
    packet.back->addChild(chip);
    packet.chips[std::size_t(i)] = chip;
    packet.marks[std::size_t(i)] = nullptr;
    if (marks == Marks::None) continue;

    Sprite* mark = Sprite::create(numberedName("screen4_ketchup2_%d.png", row.k));
    mark->setName(numberedName("mark%d", i));
    // Anchored at its top edge, so a vertical scale growing from 0 unrolls the mark downwards from
    // a fixed top.
    mark->setAnchorPoint(Vec2(0.5f, 1));
    Vec2 at = kMarkAt[std::size_t(row.k - 1)];
    // Chips 6 and 12 are the mirrored ones of picture 2: their mark moves from {12, 306} to {42,
    // 306}, while chips 3 and 9 keep x 12.
    if (shiftedMark(i)) at.x += kMarkShift;
    mark->setPosition(at);
    const bool seen = marks == Marks::AsCovered && isAddedWobbin[i];
    if (!seen) mark->setScaleY(0);  // flat: not seen
    chip->addChild(mark, kMarkZ);
    packet.marks[std::size_t(i)] = mark;
  }
}

}  // namespace

Packet addPacket(carts::CookingScene& scene, const PacketPlace& place, int design, Marks marks) {
  Packet packet;
  const float scale = place.scale * scene.minScale();
  packet.back = Sprite::create("screen4_packet_back.png");
  packet.back->setName("packetBack");
  packet.back->setScale(scale);
  packet.back->setPosition(scene.at(fries::packet(kPacketCentre, place.backY)));
  scene.addChild(packet.back, place.backZ);
  addChips(packet, marks);

  packet.front = Sprite::create(numberedName("screen4_packet%d.png", design));
  packet.front->setName("packetFront");
  packet.front->setScale(scale);
  packet.front->setPosition(scene.at(fries::packet(kPacketCentre, place.backY + kFrontAbove)));
  scene.addChild(packet.front, place.frontZ);
  return packet;
}

// A chip takes its mark along when it leaves, and addChips overwrites both arrays, so chip or mark
// pointers copied earlier must not be used afterwards.
void refillPacket(Packet& packet, Marks marks) {
  for (Sprite* chip : packet.chips) {
    if (chip) chip->removeFromParent();
  }
  addChips(packet, marks);
}

void dressPacket(Packet& packet, int design) {
  packet.front->setPicture(numberedName("screen4_packet%d.png", design));
}

}  // namespace fries
