/*
 * Runs a particle emitter: it reads a configuration, spawns and moves particles over time, and
 * draws each visible one as a textured quad. Both init() forms end in applyConfig(), which stores
 * the settings, places the node and finds a texture. While the node is entered, the scheduled
 * update() emits new particles, advances the live ones and drops the expired, and draw() reads the
 * resulting list. A particle keeps its motion apart from the place where the emitter stood at its
 * birth; the position type decides how the two are joined. The base64 and zlib helpers unpack
 * textures embedded in particle files.
 */
#include "platform/draw/ParticleSystem.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <unordered_map>

#include "platform/core/Action.h"
#include "platform/draw/Plist.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"

namespace platform {
namespace {

constexpr const char* kScheduleKey = "ParticleSystem::update";
constexpr int kGlOne = 1;
constexpr std::size_t kMaxInflatedBytes = 64u << 20;  // no particle texture comes near this
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// The key alone decides whether something was logged before; a new message under an old key stays
// silent.
void logOnce(const std::string& key, const std::string& message) {
  static std::set<std::string> logged;
  if (logged.insert(key).second) FC_WARN("%s", message.c_str());
}

// Uniform in [-1, 1).
float minus1to1() { return random01() * 2.0f - 1.0f; }
// A value of 60 with variance 15 falls between 45 and 75. Zero variance draws no random number, so
// it does not advance the random sequence.
float vary(float value, float variance) { return variance == 0 ? value : value + variance * minus1to1(); }
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color4F varyColor(const Color4F& c, const Color4F& v) {
  Color4F r;
  r.r = clamp01(vary(c.r, v.r));
  r.g = clamp01(vary(c.g, v.g));
  r.b = clamp01(vary(c.b, v.b));
  r.a = clamp01(vary(c.a, v.a));
  return r;
}

Color4F readColor(const PlistDict& d, const std::string& prefix, Color4F fallback) {
  return Color4F{float(d.number(prefix + "Red", fallback.r)), float(d.number(prefix + "Green", fallback.g)),
                 float(d.number(prefix + "Blue", fallback.b)), float(d.number(prefix + "Alpha", fallback.a))};
}

AffineTransform translation(Vec2 v) {
  AffineTransform t;
  t.tx = v.x;
  t.ty = v.y;
  return t;
}

// Clockwise degrees, as nodes rotate.
AffineTransform rotation(float degrees) {
  float r = degrees * kDegToRad;
  float c = std::cos(r), s = std::sin(r);
  return AffineTransform{c, -s, s, c, 0, 0};
}

// A soft white dot: the texture of the default emitter and of files without a usable one.
Texture* dotTexture() {
  // Built on first use and shared by all emitters that need it; the static reference keeps it
  // alive.
  static RefPtr<Texture> dot;
  if (!dot) {
    Image image;
    image.width = image.height = 32;
    image.pixels.resize(32 * 32 * 4);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        float dx = (x + 0.5f - 16) / 16, dy = (y + 0.5f - 16) / 16;
        // Brightness falls off linearly from the centre to zero at 16 pixels. A pixel next to the
        // centre gets 244, and the corners, which lie farther out than 16, are clamped to 0.
        float a = clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
        auto v = uint8_t(std::lround(a * 255));
        uint8_t* px = &image.pixels[(y * 32 + x) * 4];
        px[0] = px[1] = px[2] = px[3] = v;  // premultiplied white
      }
    }
    dot = Texture::createFromImage(image, "particle dot");
  }
  return dot.get();
}

// The texture embedded in a particle file, decoded once per distinct data text.
Texture* embeddedTexture(const std::string& base64) {
  static std::unordered_map<std::string, RefPtr<Texture>> cache;
  auto it = cache.find(base64);
  if (it != cache.end()) return it->second.get();
  RefPtr<Texture> texture;
  if (auto raw = decodeBase64(base64)) {
    std::optional<std::vector<uint8_t>> bytes = inflateData(*raw);
    // Data that does not inflate is tried as an image file as it stands.
    if (!bytes) bytes = std::move(raw);  // stored uncompressed
    if (auto image = Image::decode(*bytes)) texture = Texture::createFromImage(*image, "embedded particle texture");
  }
  // A null result is cached as well, so broken data is decoded only once.
  cache.emplace(base64, texture);
  return texture.get();
}

// Keeps the slash so that a name can be appended directly: "fx/fire.plist" gives "fx/", and a bare
// file name gives an empty string.
std::string directoryOf(const std::string& file) {
  auto slash = file.find_last_of('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

}  // namespace

// ---- data helpers ---------------------------------------------------------------------------

std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text) {
  // Accepts both the standard and the URL-safe alphabet; -1 marks a character outside both.
  auto valueOf = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    return -1;
  };
  std::vector<uint8_t> out;
  out.reserve(text.size() * 3 / 4);
  uint32_t buffer = 0;
  int bits = 0;
  bool padding = false;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') {
      padding = true;
      continue;
    }
    int v = valueOf(c);
    // An unknown character, or data after the first '=', rejects the whole text.
    if (v < 0 || padding) return std::nullopt;
    // Six bits come in per character and a byte goes out once eight are waiting. For "TWFu", T and
    // W give twelve bits: the top eight are 77 ('M') and four wait for the next character. Bits
    // left over at the end are dropped.
    buffer = (buffer << 6) | uint32_t(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(uint8_t((buffer >> bits) & 0xFF));
    }
  }
  return out;
}

std::optional<std::vector<uint8_t>> inflateData(const std::vector<uint8_t>& compressed) {
  if (compressed.empty()) return std::nullopt;
  z_stream stream{};
  if (inflateInit2(&stream, 15 + 32) != Z_OK) return std::nullopt;  // gzip or zlib header
  std::vector<uint8_t> out;
  stream.next_in = const_cast<Bytef*>(compressed.data());
  stream.avail_in = uInt(compressed.size());
  int status = Z_OK;
  while (status == Z_OK) {
    // The limit is tested before each 64 KiB chunk. Leaving here keeps status at Z_OK, so the data
    // is rejected below and not returned cut short.
    if (out.size() >= kMaxInflatedBytes) break;
    std::size_t offset = out.size();
    out.resize(offset + 64 * 1024);
    stream.next_out = out.data() + offset;
    stream.avail_out = uInt(out.size() - offset);
    status = inflate(&stream, Z_NO_FLUSH);
    // Cuts off the unused end of the chunk, so the vector's size is exactly the number of bytes
    // produced so far.
    out.resize(out.size() - stream.avail_out);
    if (status == Z_BUF_ERROR && stream.avail_in == 0) break;  // truncated input
  }
  inflateEnd(&stream);
  // Only a stream that reached its end marker counts; truncated or damaged data gives nothing, not
  // a partial result.
  if (status != Z_STREAM_END) return std::nullopt;
  return out;
}

// ---- configuration --------------------------------------------------------------------------

ParticleConfig ParticleConfig::fromPlist(const PlistDict& d) {
  ParticleConfig c;
  // The second argument is used when the file lacks the key.
  auto f = [&](const char* key, float fallback) { return float(d.number(key, fallback)); };
  c.mode = d.number("emitterType", 0) == 1 ? Mode::Radius : Mode::Gravity;
  int position = int(d.number("positionType", 0));
  c.positionType = position == 1 ? PositionType::Relative
                   : position == 2 ? PositionType::Grouped
                                   : PositionType::Free;
  c.duration = f("duration", -1);
  c.maxParticles = std::max(0, int(d.number("maxParticles", 0)));
  c.lifespan = f("particleLifespan", 1);
  c.lifespanVariance = f("particleLifespanVariance", 0);
  c.angle = f("angle", 90);
  c.angleVariance = f("angleVariance", 0);
  c.sourcePosition = Vec2(f("sourcePositionx", 0), f("sourcePositiony", 0));
  c.sourcePositionVariance = Vec2(f("sourcePositionVariancex", 0), f("sourcePositionVariancey", 0));
  c.startSize = f("startParticleSize", 0);
  c.startSizeVariance = f("startParticleSizeVariance", 0);
  // A negative end size tells emitParticle() to keep the start size for the particle's whole life,
  // so that is what a file without this key gets.
  c.endSize = f("finishParticleSize", -1);
  c.endSizeVariance = f("finishParticleSizeVariance", 0);
  c.startSpin = f("rotationStart", 0);
  c.startSpinVariance = f("rotationStartVariance", 0);
  // Must be read after startSpin, which is its default: without the key a particle aims for the
  // spin it started with.
  c.endSpin = f("rotationEnd", c.startSpin);
  c.endSpinVariance = f("rotationEndVariance", 0);
  c.startColor = readColor(d, "startColor", Color4F{1, 1, 1, 1});
  c.startColorVariance = readColor(d, "startColorVariance", Color4F{});
  c.endColor = readColor(d, "finishColor", Color4F{1, 1, 1, 0});
  c.endColorVariance = readColor(d, "finishColorVariance", Color4F{});
  // Only a destination factor of 1 selects additive blending; every other value is drawn with
  // normal blending.
  c.blend = int(d.number("blendFuncDestination", 771)) == kGlOne ? BlendMode::Additive : BlendMode::Normal;
  c.gravity = Vec2(f("gravityx", 0), f("gravityy", 0));
  c.speed = f("speed", 0);
  c.speedVariance = f("speedVariance", 0);
  c.radialAccel = f("radialAcceleration", 0);
  c.radialAccelVariance = f("radialAccelVariance", 0);
  c.tangentialAccel = f("tangentialAcceleration", 0);
  c.tangentialAccelVariance = f("tangentialAccelVariance", 0);
  c.rotationIsDir = d.number("rotationIsDir", 0) != 0;
  // The start radius comes from the file's maximum and the end radius from its minimum, so
  // particles move inwards when the maximum is the larger.
  c.startRadius = f("maxRadius", 0);
  c.startRadiusVariance = f("maxRadiusVariance", 0);
  c.endRadius = f("minRadius", 0);
  c.endRadiusVariance = f("minRadiusVariance", 0);
  c.rotatePerSecond = f("rotatePerSecond", 0);
  c.rotatePerSecondVariance = f("rotatePerSecondVariance", 0);
  c.textureFileName = d.text("textureFileName");
  c.textureImageData = d.text("textureImageData");
  float rate = f("emissionRate", 0);
  if (rate > 0) {
    c.emissionRate = rate;
  } else {
    // Without an explicit rate, the emitter is paced to fill its capacity in one lifespan: 100
    // particles living 2 seconds gives 50 per second. The test avoids dividing by a zero lifespan.
    c.emissionRate = c.lifespan > 0 ? float(c.maxParticles) / c.lifespan : float(c.maxParticles);
  }
  return c;
}

ParticleConfig ParticleConfig::fallback() {
  ParticleConfig c;
  c.maxParticles = 20;
  c.lifespan = 1;
  c.lifespanVariance = 0.25f;
  c.emissionRate = 20;
  c.angle = 90;
  c.angleVariance = 20;
  c.speed = 60;
  c.speedVariance = 15;
  c.gravity = Vec2(0, -40);
  c.startSize = 12;
  c.startSizeVariance = 4;
  c.endSize = 4;
  return c;
}

// ---- the node -------------------------------------------------------------------------------

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  return createObject<ParticleSystem>(plistFile);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
  return createObject<ParticleSystem>(config);
}

// Succeeds even when the file is missing or unreadable, with the fallback emitter in its place;
// loaded_ records which of the two happened.
bool ParticleSystem::init(const std::string& plistFile) {
  fileName_ = plistFile;
  std::optional<PlistDict> dict;
  if (assetExists(plistFile)) {
    if (auto path = assetPath(plistFile)) dict = PlistDict::parse(readFileText(*path));
    if (!dict) logOnce("plist:" + plistFile, "particle file \"" + plistFile + "\" is not a property list; using the default emitter");
  } else {
    logOnce("plist:" + plistFile, "particle file \"" + plistFile + "\" is missing; using the default emitter");
  }
  loaded_ = dict.has_value();
  applyConfig(dict ? ParticleConfig::fromPlist(*dict) : ParticleConfig::fallback());
  return true;
}

bool ParticleSystem::init(const ParticleConfig& config) {
  loaded_ = true;
  applyConfig(config);
  return true;
}

// Starts with an empty particle list and looks for a texture in order: a file beside the particle
// file, the name as given, the embedded data, then the dot.
void ParticleSystem::applyConfig(const ParticleConfig& config) {
  config_ = config;
  // Moves the node to the configured source position, so a caller who wants another place must set
  // it after creation.
  setPosition(config_.sourcePosition);
  particles_.clear();
  particles_.reserve(std::size_t(std::max(0, config_.maxParticles)));

  Texture* texture = nullptr;
  const std::string& name = config_.textureFileName;
  if (!name.empty()) {
    std::string besideFile = directoryOf(fileName_) + name;
    // Skipped when both names are equal, as the next branch would look up the same file.
    if (!fileName_.empty() && besideFile != name && assetExists(besideFile)) {
      texture = TextureCache::instance().get(besideFile);
    } else if (assetExists(name)) {
      texture = TextureCache::instance().get(name);
    }
  }
  if (!texture && !config_.textureImageData.empty()) {
    texture = embeddedTexture(config_.textureImageData);
    if (!texture) logOnce("tex:" + fileName_, "particle file \"" + fileName_ + "\": its embedded texture does not decode");
  }
  if (!texture) {
    // A configuration that names no texture gets the dot without a warning, and so does the
    // fallback emitter, whose file was already reported.
    if (loaded_ && (!name.empty() || !config_.textureImageData.empty())) {
      logOnce("texfile:" + fileName_ + "\n" + name,
              "particle file \"" + fileName_ + "\": texture \"" + name + "\" is missing; using a dot");
    }
    texture = dotTexture();
  }
  texture_ = texture;
}

void ParticleSystem::setTexture(Texture* texture) {
  if (texture) texture_ = texture;
}

void ParticleSystem::setTotalParticles(int count) {
  config_.maxParticles = std::max(0, count);
  // Lowering the limit drops the particles at the end of the list at once.
  if (particles_.size() > std::size_t(config_.maxParticles)) particles_.resize(std::size_t(config_.maxParticles));
}

// Ends emission only; live particles play out their remaining time in update(). With a finite
// duration, the elapsed time is raised to at least that duration.
void ParticleSystem::stopSystem() {
  active_ = false;
  elapsed_ = config_.duration >= 0 ? std::max(elapsed_, config_.duration) : elapsed_;
  emitCounter_ = 0;
}

// Restarts emission from time zero and discards the live particles at once.
void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  particles_.clear();
}

void ParticleSystem::emitParticle() {
  const ParticleConfig& c = config_;
  Particle p;
  p.timeToLive = vary(c.lifespan, c.lifespanVariance);
  Vec2 offset(vary(0, c.sourcePositionVariance.x), vary(0, c.sourcePositionVariance.y));
  p.pos = offset;
  p.emitOffset = offset;
  // Free particles remember the emitter's origin in world space and relative ones the node's
  // position in its parent. Grouped ones need neither, because they move along with the node.
  if (c.positionType == ParticleConfig::PositionType::Free) {
    p.startPos = nodeToWorldTransform().apply(Vec2(0, 0));
  } else if (c.positionType == ParticleConfig::PositionType::Relative) {
    p.startPos = getPosition();
  }

  Color4F start = varyColor(c.startColor, c.startColorVariance);
  Color4F end = varyColor(c.endColor, c.endColorVariance);
  float startSize = std::max(0.0f, vary(c.startSize, c.startSizeVariance));
  float endSize = c.endSize < 0 ? startSize : std::max(0.0f, vary(c.endSize, c.endSizeVariance));
  float startSpin = vary(c.startSpin, c.startSpinVariance);
  float endSpin = vary(c.endSpin, c.endSpinVariance);
  float angle = vary(c.angle, c.angleVariance) * kDegToRad;
  if (!(p.timeToLive > 0)) return;  // a particle without life is not born

  // Positive from here on, so the divisions below are sound. The deltas are rates per second: a
  // size going from 12 to 4 over 2 seconds changes by -4.
  float life = p.timeToLive;
  p.color = start;
  p.deltaColor = Color4F{(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                         (end.a - start.a) / life};
  p.size = startSize;
  p.deltaSize = (endSize - startSize) / life;
  p.rotation = startSpin;
  p.deltaRotation = (endSpin - startSpin) / life;

  if (c.mode == ParticleConfig::Mode::Gravity) {
    float speed = vary(c.speed, c.speedVariance);
    p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = vary(c.radialAccel, c.radialAccelVariance);
    p.tangentialAccel = vary(c.tangentialAccel, c.tangentialAccelVariance);
    if (c.rotationIsDir && (p.dir.x != 0 || p.dir.y != 0)) {
      // The sign is turned because atan2 counts counter-clockwise while nodes rotate clockwise; a
      // particle moving straight up gets -90.
      p.rotation = -std::atan2(p.dir.y, p.dir.x) / kDegToRad;
    }
  } else {
    float startRadius = vary(c.startRadius, c.startRadiusVariance);
    // A negative end radius keeps the particle on its starting circle.
    float endRadius = c.endRadius < 0 ? startRadius : vary(c.endRadius, c.endRadiusVariance);
    p.radius = startRadius;
    p.deltaRadius = (endRadius - startRadius) / life;
    p.angle = angle;
    p.radiansPerSecond = vary(c.rotatePerSecond, c.rotatePerSecondVariance) * kDegToRad;
    p.pos = offset + Vec2(std::cos(angle), std::sin(angle)) * p.radius;
  }
  particles_.push_back(p);
}

// Emission comes first, so a newborn particle is moved, and may even expire, in the same step.
void ParticleSystem::update(float dt) {
  if (isPaused() || !(dt > 0)) return;
  const ParticleConfig& c = config_;
  std::size_t capacity = std::size_t(std::max(0, c.maxParticles));

  if (active_) {
    if (c.emissionRate > 0) {
      float interval = 1.0f / c.emissionRate;
      if (particles_.size() < capacity) emitCounter_ += dt;
      // Emits one particle per full interval and carries the rest over: at 20 per second a step of
      // 0.12 gives two and leaves 0.02. An interval is spent even if emitParticle() adds nothing,
      // so the loop always ends.
      while (particles_.size() < capacity && emitCounter_ > interval) {
        emitParticle();
        emitCounter_ -= interval;
      }
      // Time spent at full capacity is not saved up; otherwise a burst would follow as soon as
      // places became free.
      if (particles_.size() >= capacity) emitCounter_ = 0;
    }
    elapsed_ += dt;
    // A negative duration means the emitter runs until it is stopped.
    if (c.duration >= 0 && timeReached(elapsed_, c.duration)) stopSystem();
  }

  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) {
      // Fills the gap with the last particle, which avoids shifting the rest but does not keep
      // their order. The index stays put so that the moved particle gets its own update.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    if (c.mode == ParticleConfig::Mode::Gravity) {
      Vec2 radial;
      float length = p.pos.length();
      // A particle exactly on the origin has no outward direction, so radial and tangential pull
      // are zero there and no division by zero occurs.
      if (length > 0) radial = p.pos / length;
      Vec2 tangential(-radial.y, radial.x);
      Vec2 acceleration = radial * p.radialAccel + tangential * p.tangentialAccel + c.gravity;
      // Velocity changes before position, so the new speed already counts in this step.
      p.dir += acceleration * dt;
      p.pos += p.dir * dt;
      if (c.rotationIsDir && (p.dir.x != 0 || p.dir.y != 0)) {
        p.rotation = -std::atan2(p.dir.y, p.dir.x) / kDegToRad;
      } else {
        p.rotation += p.deltaRotation * dt;
      }
    } else {
      p.angle += p.radiansPerSecond * dt;
      p.radius += p.deltaRadius * dt;
      // Computed anew from angle and radius around the birth offset, so errors in position do not
      // build up.
      p.pos = p.emitOffset + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
      p.rotation += p.deltaRotation * dt;
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    ++i;
  }

  if (autoRemove_ && !active_ && particles_.empty() && getParent()) {
    // Removal may drop the last reference while this method is still running, so the extra one
    // must be taken first.
    retain();
    autorelease();  // stays valid until the end of the frame that removed it
    removeFromParent();
  }
}

// Gives the position in the node's own space, ready for the node's transform.
Vec2 ParticleSystem::particlePosition(const Particle& p) const {
  switch (config_.positionType) {
    case ParticleConfig::PositionType::Free:
      // Maps the old origin into the node's present space: once the node has moved on, the
      // particle appears shifted back by the same way and so stays behind in the world.
      return worldToNodeTransform().apply(p.startPos) + p.pos;
    case ParticleConfig::PositionType::Relative: {
      Vec2 moved = p.startPos - getPosition();
      float sx = getScaleX() != 0 ? getScaleX() : 1, sy = getScaleY() != 0 ? getScaleY() : 1;
      // The offset is divided by the scale because drawing multiplies it again. Born at x 100 with
      // the node now at 130 and scaled by 2, it gets -15, which lands at 100 in the parent. A zero
      // scale is treated as 1.
      return p.pos + Vec2(moved.x / sx, moved.y / sy);
    }
    case ParticleConfig::PositionType::Grouped:
      break;
  }
  return p.pos;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  // Time passes for the particles only between onEnter() and onExit(), where the same key takes
  // the callback out again.
  schedule([this](float dt) { update(dt); }, kScheduleKey);
}

void ParticleSystem::onExit() {
  unschedule(kScheduleKey);
  Node::onExit();
}

void ParticleSystem::draw(DrawList& list, const DrawState& state) {
  if (particles_.empty() || !texture_ || state.opacity == 0) return;
  AffineTransform world = state.world;
  if (isFlippedX() || isFlippedY()) {
    // Mirrors about the node's origin, inside the node's own transform.
    world = world * AffineTransform{isFlippedX() ? -1.0f : 1.0f, 0, 0, isFlippedY() ? -1.0f : 1.0f, 0, 0};
  }
  // Free particles are placed relative to where the system's origin stood at their birth.
  AffineTransform toNode;
  bool free = config_.positionType == ParticleConfig::PositionType::Free;
  // Computed once here because it is the same for every particle; the free case in the loop
  // follows particlePosition() with this stored transform.
  if (free) toNode = worldToNodeTransform();

  DrawCommand base = DrawList::fromState(state);
  base.texture = texture_;
  base.sourceRect = Rect(0, 0, float(texture_->pixelWidth()), float(texture_->pixelHeight()));
  base.blend = config_.blend;
  float opacity = state.opacity / 255.0f;
  for (const Particle& p : particles_) {
    if (p.size <= 0) continue;
    float alpha = clamp01(p.color.a) * opacity;
    if (alpha <= 0) continue;
    Vec2 local = free ? toNode.apply(p.startPos) + p.pos : particlePosition(p);
    float half = p.size / 2;
    DrawCommand command = base;
    command.quadSize = Size(p.size, p.size);
    // Read from right to left: centre the quad on the origin, turn it, move it to the particle's
    // place, then apply the node's transform. Rotating before centring would swing it around a
    // corner.
    command.transform = world * translation(local) * rotation(p.rotation) * translation(Vec2(-half, -half));
    // Colours are clamped because the per-step changes can carry them slightly past 0 or 1, which
    // would not fit in a byte. The node's opacity is already part of alpha.
    command.color = Color4B{uint8_t(std::lround(clamp01(p.color.r) * state.color.r)),
                            uint8_t(std::lround(clamp01(p.color.g) * state.color.g)),
                            uint8_t(std::lround(clamp01(p.color.b) * state.color.b)),
                            uint8_t(std::lround(alpha * 255))};
    list.add(std::move(command));
  }
}

}  // namespace platform
