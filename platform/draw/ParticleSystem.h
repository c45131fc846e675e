#pragma once
// Particle systems loaded from the particle files (.plist, the designer tool's format).
//
// The file is an XML property list (see Plist.h) with the usual keys: "duration",
// "maxParticles", "emitterType" (0 gravity, 1 radius), "particleLifespan", "angle",
// "sourcePositionx"/"sourcePositiony" (the emitter's initial position),
// "sourcePositionVariancex"/"…y", "startParticleSize", "finishParticleSize" (−1: same as the
// start), "rotationStart"/"rotationEnd", the start and finish colours and their variances
// ("startColorRed" … "finishColorVarianceAlpha", 0..1), "blendFuncSource"/
// "blendFuncDestination" (GL enums: a destination of GL_ONE means Additive, anything else
// Normal), "positionType", "textureFileName" and "textureImageData" (a gzip- or
// zlib-compressed PNG in base64). Gravity mode: "gravityx"/"gravityy", "speed",
// "radialAcceleration", "tangentialAcceleration", "rotationIsDir". Radius mode: "maxRadius"
// (start radius), "minRadius" (end radius), "rotatePerSecond". Every value may have its
// "…Variance" key; a particle draws each varied value uniformly in value ± variance.
//
// The emission rate is maxParticles / particleLifespan per second unless "emissionRate" is
// given. A duration of −1 emits for ever; a finite duration stops emission once that much
// time has passed; live particles then play out. Randomness comes from the game's seeded
// generator (platform/random), so a run under a fixed seed and fixed frame times repeats.
//
// The texture is "textureFileName" next to the particle file (or at the asset root), else the
// embedded "textureImageData", else a soft round dot (logged once). A missing or unreadable
// particle file gives a small default emitter, also logged once per file name.
//
// The node: position, scale, rotation, opacity (multiplies every particle's alpha), colour
// tint, global z as for any node; flipping mirrors the system about its origin (x scale −1,
// y scale −1). The system emits whether it is visible or not (a hidden system that is shown
// later already has its particles), from its per-frame schedule, so it stops while the node
// is paused. Each live particle is drawn as a square quad of its size.
//
// Position types: Free (particles stay where they were born in the world when the system or
// its parents move), Relative (particles follow the system's parent but not the system's
// own moves), Grouped (particles move with the system).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DrawList.h"
#include "platform/core/Geometry.h"
#include "platform/core/Node.h"
#include "platform/draw/Texture.h"

namespace platform {

class PlistDict;

struct ParticleConfig {
  enum class Mode { Gravity, Radius };
  enum class PositionType { Free, Relative, Grouped };

  Mode mode = Mode::Gravity;
  PositionType positionType = PositionType::Free;
  float duration = -1;  // seconds; -1: for ever
  int maxParticles = 0;
  float emissionRate = 0;  // particles per second
  float lifespan = 1, lifespanVariance = 0;
  float angle = 90, angleVariance = 0;  // degrees, counter-clockwise from +x (90 is up)
  Vec2 sourcePosition, sourcePositionVariance;
  float startSize = 0, startSizeVariance = 0;
  float endSize = -1, endSizeVariance = 0;  // endSize -1: keeps its start size
  float startSpin = 0, startSpinVariance = 0;  // degrees, clockwise
  float endSpin = 0, endSpinVariance = 0;
  Color4F startColor{1, 1, 1, 1}, startColorVariance;
  Color4F endColor{1, 1, 1, 0}, endColorVariance;
  BlendMode blend = BlendMode::Normal;
  // Gravity mode.
  Vec2 gravity;
  float speed = 0, speedVariance = 0;
  float radialAccel = 0, radialAccelVariance = 0;
  float tangentialAccel = 0, tangentialAccelVariance = 0;
  bool rotationIsDir = false;
  // Radius mode.
  float startRadius = 0, startRadiusVariance = 0;
  float endRadius = 0, endRadiusVariance = 0;  // endRadius -1: keeps its start radius
  float rotatePerSecond = 0, rotatePerSecondVariance = 0;  // degrees
  // Texture.
  std::string textureFileName;
  std::string textureImageData;  // base64

  static ParticleConfig fromPlist(const PlistDict& dict);
  // The emitter used for a missing particle file: a small fountain of white dots.
  static ParticleConfig fallback();
};

class ParticleSystem : public Node {
 public:
  struct Particle {
    Vec2 pos;        // in the system's space, relative to where its frame stood at birth
    Vec2 startPos;   // Free: the system's world origin at birth; Relative: its position then
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode: the particle circles `emitOffset` (its birth offset) at `radius`.
    Vec2 emitOffset;
    float angle = 0, radiansPerSecond = 0, radius = 0, deltaRadius = 0;  // radians
  };

  // Loads a particle file (asset name; spaces and parentheses allowed).
  static ParticleSystem* create(const std::string& plistFile);
  static ParticleSystem* createWithConfig(const ParticleConfig& config);
  bool init(const std::string& plistFile);
  bool init(const ParticleConfig& config);

  std::string className() const override { return "ParticleSystem"; }

  // Stops emission; live particles play out.
  void stopSystem();
  // Starts again from the beginning: no particles, elapsed 0, emitting.
  void resetSystem();
  bool isActive() const { return active_; }
  // Seconds since emission started.
  float getElapsed() const { return elapsed_; }
  std::size_t getParticleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // The particle's position in the system's node space, as it is drawn now.
  Vec2 particlePosition(const Particle& p) const;

  // Removes the system from its parent once emission ended and the last particle died.
  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }

  void setDuration(float seconds) { config_.duration = seconds; }
  float getDuration() const { return config_.duration; }
  void setTotalParticles(int count);
  int getTotalParticles() const { return config_.maxParticles; }
  void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
  float getEmissionRate() const { return config_.emissionRate; }
  void setPositionType(ParticleConfig::PositionType type) { config_.positionType = type; }
  ParticleConfig::PositionType getPositionType() const { return config_.positionType; }
  void setBlendMode(BlendMode mode) { config_.blend = mode; }
  BlendMode getBlendMode() const { return config_.blend; }
  // Any texture, for example another sprite's (sprite->getTexture()); null keeps the current one.
  void setTexture(Texture* texture);
  Texture* getTexture() const { return texture_.get(); }
  const ParticleConfig& getConfig() const { return config_; }
  ParticleConfig& config() { return config_; }
  // The particle file it was made from ("" for a config).
  const std::string& getFileName() const { return fileName_; }
  // False when the file was missing or unreadable and the default emitter stands in.
  bool isLoadedFromFile() const { return loaded_; }

  // Advances the simulation by dt seconds (emission, motion, deaths). Does nothing while
  // the node is paused. The node's schedule calls it every frame in a running scene.
  void update(float dt);

  void onEnter() override;
  void onExit() override;
  void draw(DrawList& list, const DrawState& state) override;

  ParticleSystem();
  ~ParticleSystem() override;

 private:
  void emitParticle();
  void applyConfig(const ParticleConfig& config);

  ParticleConfig config_;
  std::string fileName_;
  bool loaded_ = false;
  RefPtr<Texture> texture_;
  std::vector<Particle> particles_;
  bool active_ = true;
  bool autoRemove_ = false;
  float elapsed_ = 0;
  float emitCounter_ = 0;
};

using ParticleSystemQuad = ParticleSystem;

// Inflates gzip or zlib data; nullopt when it does not inflate.
std::optional<std::vector<uint8_t>> inflateData(const std::vector<uint8_t>& compressed);
// Decodes base64 (whitespace ignored); nullopt on a character outside the alphabet.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text);

}  // namespace platform
