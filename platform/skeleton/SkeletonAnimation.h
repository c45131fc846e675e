#pragma once
// The skeletal-animation character: a node made from a JSON skeleton and its atlas that
// plays named animations on numbered tracks.
//
// It does not pose bones: it reads the animations' names and lengths from the skeleton JSON
// (SkeletonData) and draws a box labelled with the skeleton's name and the animation of
// track 0 ("setup pose" until one is set). Children are carried and drawn as for any node;
// the content size stays 0, so that the game places a character by its position alone.
//
// Time runs from the node's per-frame schedule, so a paused node (Node::pause) and a paused
// scene runner stop the animation, and resume continues it where it stood.
//
// Tracks:
//  - setAnimation(track, name, loop) plays `name` from its start at once and drops what the
//    track had queued.
//  - addAnimation(track, name, loop, delay) queues `name` after the track's last entry. It
//    starts `delay` seconds after that entry started; a delay of 0 or less is counted from
//    that entry's end instead (its duration plus delay), so 0 means "right after it". On an
//    empty track it waits `delay` seconds (at least 0) and then starts.
//  - A non-looping animation keeps its last pose once ended, until something else is set.
//
// The complete listener is called on the game thread, after the frame's time was applied:
//  - once when a non-looping animation reaches its end;
//  - at the end of every loop of a looping animation;
//  - for an entry that a queued entry replaces before its end, never.
// The listener may set or add animations, or remove the node.
//
// A skeleton whose JSON is missing or does not parse becomes a placeholder: every animation
// name is accepted and lasts one second. Its file name is logged once per run. An unknown
// animation name on a real skeleton is refused (logged once per skeleton and name).

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/draw/Texture.h"
#include "platform/skeleton/SkeletonData.h"

namespace platform {

class SkeletonAnimation : public Node {
 public:
  using CompleteListener = std::function<void(int trackIndex, const std::string& animationName)>;

  // `scale` multiplies the skeleton's own units (its box), as the runtime's load scale does.
  static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile,
                                               const std::string& atlasFile, float scale = 1);
  bool init(const std::string& jsonFile, const std::string& atlasFile, float scale);

  std::string className() const override { return "SkeletonAnimation"; }

  // False (nothing changes) when the skeleton has no animation of that name.
  bool setAnimation(int trackIndex, const std::string& name, bool loop);
  bool addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0);
  void clearTrack(int trackIndex);
  void clearTracks();

  void setCompleteListener(CompleteListener listener) { completeListener_ = std::move(listener); }

  // The animation the track shows now ("" when none: the setup pose, or a queued entry still
  // waiting on an otherwise empty track).
  std::string getCurrentAnimationName(int trackIndex = 0) const;
  // Seconds the track's current animation has played (loops included).
  float getTrackTime(int trackIndex = 0) const;
  bool isTrackLooping(int trackIndex = 0) const;
  // True once the track's current non-looping animation has reached its end.
  bool isTrackComplete(int trackIndex = 0) const;
  // Entries still queued on the track.
  std::size_t getQueuedCount(int trackIndex = 0) const;

  bool hasAnimation(const std::string& name) const;
  // Seconds; a placeholder says 1 for any name, a real skeleton 0 for an unknown one.
  float getAnimationDuration(const std::string& name) const;
  std::vector<std::string> getAnimationNames() const;

  // Playback speed (1 normal); negative values count as 0.
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  float getTimeScale() const { return timeScale_; }

  const std::string& getJsonFile() const { return jsonFile_; }
  const std::string& getAtlasFile() const { return atlasFile_; }
  bool isPlaceholder() const { return placeholder_; }
  // The drawn box in node space.
  Rect getSkeletonBox() const { return box_; }
  // What the box says: "<skeleton> / <animation of track 0 or setup pose>".
  std::string describe() const;

  // Advances every track by dt seconds; does nothing while the node is paused. The node's
  // own schedule calls it every frame while it is in a running scene.
  void update(float dt);

  void onEnter() override;
  void onExit() override;
  void draw(DrawList& list, const DrawState& state) override;

  SkeletonAnimation();
  ~SkeletonAnimation() override;

 private:
  struct Entry {
    std::string name;
    bool loop = false;
    float duration = 0;
    float startAt = 0;  // queued: seconds after the previous entry's start
  };
  struct Track {
    std::optional<Entry> current;
    float time = 0;        // seconds the current entry has played
    float wait = 0;        // seconds before the current entry starts (added to an empty track)
    int loopsDone = 0;     // loop ends reported for a looping entry
    bool completed = false;
    std::vector<Entry> queue;
  };
  struct Completion {
    int track;
    std::string name;
  };

  std::optional<float> durationOf(const std::string& name) const;
  void advanceTrack(int index, Track& track, float dt, std::vector<Completion>& done);
  void reportCompletions(Track& track, int index, std::vector<Completion>& done);

  std::string jsonFile_, atlasFile_;
  SkeletonData data_;
  bool placeholder_ = false;
  Rect box_;
  float timeScale_ = 1;
  std::map<int, Track> tracks_;
  CompleteListener completeListener_;
  RefPtr<Texture> boxTexture_;
  std::string boxLabel_;
};

}  // namespace platform
