// Particle systems: reading particle files, determinism under a seed, finite emission,
// the embedded texture and the position types.

#include <zlib.h>

#include <string>
#include <vector>

#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Plist.h"
#include "platform/draw/Sprite.h"
#include "platform/random/Random.h"
#include "tests/platform/ui/SceneFixture.h"

namespace scenetest {
namespace {

// Builds particle files as plist text, loads them into particle systems and checks the parsed
// settings, the births and deaths of particles, the texture that is picked and how particles move
// with their nodes. Most tests drive a system by hand with update(kStep), one frame of 1/60 s at a
// time; the pausing test lets the running scene do it. The gzip and base64 helpers together pack a
// PNG the way a particle file embeds its texture. Random draws come from a shared generator, so
// only a seeded run can be compared with another.
constexpr float kStep = 1.0f / 60;

// A particle file with the given extra entries (raw plist XML) after a common set.
std::string plist(const std::string& extra) {
  // The extra text is pasted in unescaped just before the closing tags, so it has to be
  // well-formed key and value pairs. The common set names no duration, position type or texture;
  // tests that depend on one add it. A test may also repeat a key from the common set to replace
  // its value.
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>maxParticles</key><real>40</real>
  <key>particleLifespan</key><real>0.5</real>
  <key>particleLifespanVariance</key><real>0.1</real>
  <key>angle</key><real>90</real>
  <key>angleVariance</key><real>30</real>
  <key>speed</key><real>100</real>
  <key>speedVariance</key><real>20</real>
  <key>gravityx</key><real>0</real>
  <key>gravityy</key><real>-50</real>
  <key>startParticleSize</key><real>10</real>
  <key>finishParticleSize</key><real>2</real>
  <key>startColorRed</key><real>1</real>
  <key>startColorAlpha</key><real>1</real>
  <key>blendFuncSource</key><integer>770</integer>
  <key>blendFuncDestination</key><integer>1</integer>
  <key>sourcePositionVariancex</key><real>5</real>
)" + extra + "</dict></plist>\n";
}

// Packs every three bytes into a 24-bit number and writes it as four 6-bit digits; a short last
// group is padded with '='. The single byte 0xFF gives n = 0xFF0000, whose digits are 63 and 48,
// so the result is "/w==".
std::string base64(const std::vector<uint8_t>& bytes) {
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t n = uint32_t(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= uint32_t(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= bytes[i + 2];
    out += alphabet[(n >> 18) & 63];
    out += alphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? alphabet[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? alphabet[n & 63] : '=';
    // A line holds 76 characters and its newline makes 77, hence the modulus. As 76 is a multiple
    // of 4, the size passes through this point exactly at the end of a group.
    if (out.size() % 77 == 76) out += '\n';  // designer files wrap their data
  }
  return out;
}

std::vector<uint8_t> gzip(const std::vector<uint8_t>& data) {
  z_stream s{};
  // Adding 16 to the window bits of 15 makes zlib write a gzip header and trailer instead of its
  // own.
  deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  // Sized for the worst case plus a margin, because the data is compressed by a single deflate
  // call that has to find room for the whole stream.
  std::vector<uint8_t> out(deflateBound(&s, uLong(data.size())) + 32);
  // The cast is needed because zlib declares its input pointer non-const by default; deflate only
  // reads from it.
  s.next_in = const_cast<Bytef*>(data.data());
  s.avail_in = uInt(data.size());
  s.next_out = out.data();
  s.avail_out = uInt(out.size());
  deflate(&s, Z_FINISH);
  // Cuts the buffer from the worst-case size down to the bytes really written.
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}

class ParticleTest : public SceneTest {
 protected:
  // Runs a fresh system from the file for `steps` frames under `seed`.
  std::vector<Vec2> run(const std::string& file, unsigned seed, int steps) {
    // Seeding comes before creation so that whatever the new system draws starts from the same
    // generator state.
    seedRandom(seed);
    // The system is never added to a layer, so this reference is what keeps it alive, and only the
    // loop below advances it.
    RefPtr<ParticleSystem> system = ParticleSystem::create(file);
    for (int i = 0; i < steps; ++i) system->update(kStep);
    std::vector<Vec2> positions;
    for (const auto& p : system->particles()) positions.push_back(system->particlePosition(p));
    return positions;
  }
};

TEST_F(ParticleTest, ReadsTheUsualKeys) {
  auto dict = PlistDict::parse(plist("<key>duration</key><real>-1</real><key>emitterType</key><integer>1</integer>"
                                     "<key>maxRadius</key><real>80</real><key>minRadius</key><real>5</real>"
                                     "<key>positionType</key><integer>2</integer>"
                                     "<key>rotationIsDir</key><true/>"));
  ASSERT_TRUE(dict);
  ParticleConfig c = ParticleConfig::fromPlist(*dict);
  // The file gives modes as integers: emitterType 1 is read as Radius and positionType 2 as
  // Grouped.
  EXPECT_EQ(c.mode, ParticleConfig::Mode::Radius);
  EXPECT_EQ(c.positionType, ParticleConfig::PositionType::Grouped);
  EXPECT_EQ(c.maxParticles, 40);
  // 40 particles / 0.5 s = 80 a second; the file has no key for the rate itself.
  EXPECT_FLOAT_EQ(c.emissionRate, 80) << "maxParticles / particleLifespan";
  EXPECT_FLOAT_EQ(c.duration, -1);
  EXPECT_FLOAT_EQ(c.startRadius, 80);
  EXPECT_FLOAT_EQ(c.endRadius, 5);
  // Gravity is still read in radius mode.
  EXPECT_FLOAT_EQ(c.gravity.y, -50);
  EXPECT_EQ(c.blend, BlendMode::Additive);
  EXPECT_TRUE(c.rotationIsDir);
  // A plist whose root is an array and text that is not XML both give an empty result rather than
  // an empty dictionary.
  EXPECT_FALSE(PlistDict::parse("<plist><array/></plist>"));
  EXPECT_FALSE(PlistDict::parse("not xml"));
}

TEST_F(ParticleTest, RepeatsExactlyUnderTheSameSeed) {
  writeFile("milk (2).plist", plist("<key>duration</key><real>-1</real>"));
  start();
  std::vector<Vec2> first = run("milk (2).plist", 7, 30);
  // 30 steps are 0.5 s, time for about 40 births at 80 a second. The check keeps two empty lists
  // from passing as equal below.
  ASSERT_GT(first.size(), 10u);
  EXPECT_EQ(run("milk (2).plist", 7, 30), first);
  EXPECT_NE(run("milk (2).plist", 8, 30), first);
}

TEST_F(ParticleTest, AFiniteDurationEndsEmissionAndTheParticlesPlayOut) {
  writeFile("burst.plist", plist("<key>duration</key><real>0.25</real>"));
  start();
  RefPtr<ParticleSystem> system = ParticleSystem::create("burst.plist");
  ASSERT_TRUE(system->isLoadedFromFile());
  // 14 steps are 0.233 s, just short of the 0.25 s duration; the fifteenth step reaches it.
  for (int i = 0; i < 14; ++i) system->update(kStep);
  EXPECT_TRUE(system->isActive());
  system->update(kStep);  // 0.25 s
  EXPECT_FALSE(system->isActive());
  std::size_t atEnd = system->getParticleCount();
  EXPECT_GT(atEnd, 0u);
  system->update(kStep);
  EXPECT_LE(system->getParticleCount(), atEnd) << "no more are born";
  // 60 steps are a full second, longer than the longest life of 0.5 + 0.1 = 0.6 s, so the last
  // particle born has died too.
  for (int i = 0; i < 60; ++i) system->update(kStep);
  EXPECT_EQ(system->getParticleCount(), 0u);
}

TEST_F(ParticleTest, EmitsWhileHiddenAndStopsWhilePaused) {
  writeFile("dust.plist", plist(""));
  ParticleSystem* system = nullptr;
  start([&](Layer* layer) {
    system = ParticleSystem::create("dust.plist");
    // Hidden before the first frame, so every particle counted below was born while the system was
    // invisible.
    system->setVisible(false);
    layer->addChild(system);
  });
  h().frames(10);
  EXPECT_GT(system->getParticleCount(), 0u);
  system->pause();
  // Read after pause(), so the exact comparison below fails if even one later frame advances the
  // system.
  float elapsed = system->getElapsed();
  h().frames(10);
  EXPECT_EQ(system->getElapsed(), elapsed);
}

TEST_F(ParticleTest, UsesTheEmbeddedTextureWhenTheFileNamesNoPictureThatExists) {
  // The embedded picture is 4 pixels wide and present.png is 6, so the texture width tells which
  // of the two was used.
  Image red(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) red.setPixel(x, y, {255, 0, 0, 255});
  auto png = red.encode(ImageFormat::PNG);
  ASSERT_TRUE(png);
  // The named picture is never written, which leaves the embedded data as the only source. It goes
  // through the whole chain: PNG, gzip, wrapped base64.
  writeFile("spark.plist", plist("<key>textureFileName</key><string>absent.png</string>"
                                 "<key>textureImageData</key><string>" + base64(gzip(*png)) + "</string>"));
  start();
  RefPtr<ParticleSystem> system = ParticleSystem::create("spark.plist");
  ASSERT_TRUE(system->getTexture());
  EXPECT_EQ(system->getTexture()->pixelWidth(), 4);
  EXPECT_EQ(system->getTexture()->toImage().pixel(1, 1), (Color4B{255, 0, 0, 255}));

  writePicture("present.png", 6, 6);
  writeFile("named.plist", plist("<key>textureFileName</key><string>present.png</string>"
                                 "<key>textureImageData</key><string>" + base64(gzip(*png)) + "</string>"));
  RefPtr<ParticleSystem> named = ParticleSystem::create("named.plist");
  EXPECT_EQ(named->getTexture()->pixelWidth(), 6) << "a picture that exists comes first";

  RefPtr<ParticleSystem> replaced = ParticleSystem::create("spark.plist");
  RefPtr<Sprite> sprite = Sprite::create("present.png");
  // A texture set from code replaces the embedded one that was already loaded.
  replaced->setTexture(sprite->getTexture());
  EXPECT_EQ(replaced->getTexture(), sprite->getTexture());
}

TEST_F(ParticleTest, AMissingFileGivesASmallDefaultEmitter) {
  start();
  RefPtr<ParticleSystem> system = ParticleSystem::create("nowhere (1).plist");
  ASSERT_TRUE(system);
  EXPECT_FALSE(system->isLoadedFromFile());
  // The fallback emitter must be able to hold between 1 and 50 particles, and half a second of
  // steps must bring some to life.
  EXPECT_GT(system->getTotalParticles(), 0);
  EXPECT_LE(system->getTotalParticles(), 50);
  for (int i = 0; i < 30; ++i) system->update(kStep);
  EXPECT_GT(system->getParticleCount(), 0u);
}

struct FollowCase {
  const char* name;
  // The integer as it stands in the file: 0 is Free, 1 is Relative and 2 is Grouped.
  int positionType;
  bool followsTheSystem;  // when the system itself moves
  bool followsTheParent;  // when the node that holds the system moves
};
std::ostream& operator<<(std::ostream& out, const FollowCase& c) { return out << c.name; }

class PositionTypes : public ParticleTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(PositionTypes, ParticlesOfAMovingSystemFollowItOrStayBehind) {
  writeFile("trail.plist", plist("<key>positionType</key><integer>" + std::to_string(GetParam().positionType) +
                                 "</integer><key>gravityy</key><real>0</real><key>speed</key><real>0</real>"
                                 "<key>speedVariance</key><real>0</real>"));
  Node* holder = nullptr;
  ParticleSystem* system = nullptr;
  start([&](Layer* layer) {
    holder = Node::create();
    layer->addChild(holder);
    system = ParticleSystem::create("trail.plist");
    system->setPosition(100, 100);
    holder->addChild(system);
  });
  system->update(kStep);
  ASSERT_GT(system->getParticleCount(), 0u);
  // A copy, so the same particle state is measured after each move. No update runs in between, so
  // a change on screen can come only from the nodes' positions.
  const ParticleSystem::Particle first = system->particles()[0];
  auto onScreen = [&] { return system->convertToWorldSpace(system->particlePosition(first)); };

  Vec2 before = onScreen();
  system->setPosition(300, 100);
  EXPECT_NEAR(onScreen().x - before.x, GetParam().followsTheSystem ? 200 : 0, 1e-3) << "the system moved";

  // The baseline is taken again because a Grouped particle has already shifted by 200 with the
  // system.
  before = onScreen();
  holder->setPosition(0, 50);
  EXPECT_NEAR(onScreen().y - before.y, GetParam().followsTheParent ? 50 : 0, 1e-3) << "its parent moved";
}

INSTANTIATE_TEST_SUITE_P(ParticleSystem, PositionTypes,
                         ::testing::Values(FollowCase{"Free", 0, false, false}, FollowCase{"Relative", 1, false, true},
                                           FollowCase{"Grouped", 2, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleTest, FlippingMirrorsTheSystemAboutItsOrigin) {
  // These keys repeat entries of the common set, and the test needs the later values to win: with
  // angle 0 and no spread of angle or origin, all particles fly straight to the right.
  writeFile("side.plist", plist("<key>angle</key><real>0</real><key>angleVariance</key><real>0</real>"
                                "<key>sourcePositionVariancex</key><real>0</real><key>gravityy</key><real>0</real>"));
  ParticleSystem* system = nullptr;
  start([&](Layer* layer) {
    system = ParticleSystem::create("side.plist");
    system->setPosition(500, 300);
    // Grouped particles follow the system's own transform, so flipping moves those already born,
    // without another step.
    system->setPositionType(ParticleConfig::PositionType::Grouped);
    layer->addChild(system);
  });
  for (int i = 0; i < 10; ++i) system->update(kStep);
  // Draws the scene and returns the world x of the centre of each drawn quad. Nothing but the
  // system is on the layer, so the quads are its particles. Centres are compared because a quad
  // near the origin may overlap x = 500 with its edge.
  auto centres = [&] {
    DrawList list;
    SceneRunner::instance().draw(list);
    std::vector<float> xs;
    for (const DrawCommand& c : list.commands())
      xs.push_back(c.transform.apply(Vec2(c.quadSize.width / 2, c.quadSize.height / 2)).x);
    return xs;
  };
  for (float x : centres()) EXPECT_GT(x, 500);
  system->setFlippedX(true);
  for (float x : centres()) EXPECT_LT(x, 500);
}

}  // namespace
}  // namespace scenetest
