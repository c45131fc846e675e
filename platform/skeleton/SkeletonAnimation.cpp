/*
 * Plays named animations on numbered tracks by counting time alone, and draws a labelled box.
 * init() takes the durations and the box from the JSON or falls back to a placeholder;
 * setAnimation() and addAnimation() turn names into track entries. Once the node has entered,
 * update() runs from its schedule, moves each track forward through advanceTrack() and gathers the
 * ends found by reportCompletions(). The listener is called after the tracks are done, so it may
 * change them.
 */
#include "platform/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/Action.h"
#include "platform/core/DrawList.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

constexpr float kPlaceholderDuration = 1.0f;
constexpr const char* kScheduleKey = "SkeletonAnimation::update";
// The box of a skeleton whose JSON names none (skeleton units, feet at the origin).
constexpr Rect kDefaultBox{-60, 0, 120, 200};

// Logs a message once per key for the whole run.
void logOnce(const std::string& key, const std::string& message) {
  static std::set<std::string> logged;
  // The message goes through "%s" since the file and animation names in it may contain percent
  // signs.
  if (logged.insert(key).second) FC_WARN("%s", message.c_str());
}

// Cuts the directories and the last extension only: "a/b.c.json" gives "b.c".
std::string stem(const std::string& file) {
  auto slash = file.find_last_of('/');
  std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
  auto dot = base.find_last_of('.');
  return dot == std::string::npos ? base : base.substr(0, dot);
}

}  // namespace

SkeletonAnimation::SkeletonAnimation() = default;
SkeletonAnimation::~SkeletonAnimation() = default;

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile,
                                                         const std::string& atlasFile, float scale) {
  return createObject<SkeletonAnimation>(jsonFile, atlasFile, scale);
}

bool SkeletonAnimation::init(const std::string& jsonFile, const std::string& atlasFile, float scale) {
  jsonFile_ = jsonFile;
  atlasFile_ = atlasFile;
  std::optional<SkeletonData> parsed;
  if (assetExists(jsonFile)) {
    if (auto path = assetPath(jsonFile)) parsed = SkeletonData::parse(readFileText(*path));
    if (!parsed) logOnce("json:" + jsonFile, "skeleton \"" + jsonFile + "\" is not a skeleton JSON; showing a placeholder");
  } else {
    logOnce("json:" + jsonFile, "skeleton \"" + jsonFile + "\" is missing; showing a placeholder");
  }
  if (!atlasFile.empty() && !assetExists(atlasFile)) {
    logOnce("atlas:" + atlasFile, "skeleton atlas \"" + atlasFile + "\" is missing");
  }
  placeholder_ = !parsed;
  if (parsed) data_ = std::move(*parsed);
  Rect box = data_.hasBounds ? data_.bounds : kDefaultBox;
  // Catches zero, negative, NaN and infinite scales. The default box at 0.5 becomes origin (-30,
  // 0), size 60 by 100.
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
  box_ = Rect(box.origin * scale, box.size * scale);
  // True even without a usable JSON: that case is a placeholder, not a failure.
  return true;
}

std::optional<float> SkeletonAnimation::durationOf(const std::string& name) const {
  if (placeholder_) return kPlaceholderDuration;
  auto it = data_.durations.find(name);
  if (it == data_.durations.end()) {
    logOnce("anim:" + jsonFile_ + "\n" + name,
            "skeleton \"" + jsonFile_ + "\" has no animation \"" + name + "\"");
    return std::nullopt;
  }
  return it->second;
}

bool SkeletonAnimation::hasAnimation(const std::string& name) const {
  return placeholder_ || data_.durations.count(name) != 0;
}

float SkeletonAnimation::getAnimationDuration(const std::string& name) const {
  if (placeholder_) return kPlaceholderDuration;
  auto it = data_.durations.find(name);
  return it == data_.durations.end() ? 0 : it->second;
}

std::vector<std::string> SkeletonAnimation::getAnimationNames() const {
  std::vector<std::string> names;
  for (const auto& [name, duration] : data_.durations) names.push_back(name);
  return names;
}

bool SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
  auto duration = durationOf(name);
  // Tested before tracks_ is indexed, so a refused name neither creates nor changes a track.
  if (!duration) return false;
  Track& track = tracks_[trackIndex];
  track = Track{};
  track.current = Entry{name, loop, *duration, 0};
  return true;
}

bool SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
  auto duration = durationOf(name);
  if (!duration) return false;
  Track& track = tracks_[trackIndex];
  if (!track.current) {
    track = Track{};
    track.current = Entry{name, loop, *duration, 0};
    track.wait = std::max(delay, 0.0f);
    return true;
  }
  float startAt = delay;
  if (delay <= 0) {
    if (!track.queue.empty()) {
      // Counted from the start of the last queued entry; with a delay of 0, a looping entry there
      // plays one loop.
      startAt = track.queue.back().duration + delay;
    } else {
      const Entry& last = *track.current;
      if (last.loop && last.duration > 0) {
        // The end of the loop now playing: at time 5 in a 2 second loop it is 2 * (1 + 2) = 6, and
        // a delay of -0.5 makes it 5.5.
        startAt = last.duration * (1 + std::floor(track.time / last.duration)) + delay;
      } else {
        // An entry that ended a while ago counts from now: duration 1 at time 3 gives 3, so the
        // next one does not skip ahead by the 2 seconds between.
        startAt = std::max(last.duration, track.time) + delay;
      }
    }
    startAt = std::max(startAt, 0.0f);
  }
  track.queue.push_back(Entry{name, loop, *duration, startAt});
  return true;
}

void SkeletonAnimation::clearTrack(int trackIndex) { tracks_.erase(trackIndex); }
void SkeletonAnimation::clearTracks() { tracks_.clear(); }

std::string SkeletonAnimation::getCurrentAnimationName(int trackIndex) const {
  auto it = tracks_.find(trackIndex);
  if (it == tracks_.end() || !it->second.current || it->second.wait > 0) return "";
  return it->second.current->name;
}

float SkeletonAnimation::getTrackTime(int trackIndex) const {
  auto it = tracks_.find(trackIndex);
  return it == tracks_.end() || !it->second.current ? 0 : it->second.time;
}

bool SkeletonAnimation::isTrackLooping(int trackIndex) const {
  auto it = tracks_.find(trackIndex);
  return it != tracks_.end() && it->second.current && it->second.current->loop;
}

bool SkeletonAnimation::isTrackComplete(int trackIndex) const {
  auto it = tracks_.find(trackIndex);
  return it != tracks_.end() && it->second.completed;
}

std::size_t SkeletonAnimation::getQueuedCount(int trackIndex) const {
  auto it = tracks_.find(trackIndex);
  return it == tracks_.end() ? 0 : it->second.queue.size();
}

void SkeletonAnimation::reportCompletions(Track& track, int index, std::vector<Completion>& done) {
  const Entry& entry = *track.current;
  if (entry.loop) {
    if (entry.duration <= 0) return;  // a looping animation without keys has no loop ends
    // Summed frame times round; forgive it as the actions do.
    double slack = 1e-6 * std::max(1.0, double(track.time)) + 1e-6;
    // Track time is not wrapped, so this is the total of loops so far: a 0.5 second loop that
    // jumps from 0 to 1.2 gives 2, and both ends are reported.
    int loops = int(std::floor((double(track.time) + slack) / entry.duration));
    while (track.loopsDone < loops) {
      ++track.loopsDone;
      done.push_back({index, entry.name});
    }
  } else if (!track.completed && timeReached(track.time, entry.duration)) {
    track.completed = true;
    done.push_back({index, entry.name});
  }
}

void SkeletonAnimation::advanceTrack(int index, Track& track, float dt, std::vector<Completion>& done) {
  if (!track.current) return;
  if (track.wait > 0) {
    // A wait of 0.3 and a dt of 0.5 leave 0.2 for the animation itself.
    float used = std::min(track.wait, dt);
    track.wait -= used;
    dt -= used;
    if (track.wait > 0) return;
    track.wait = 0;
  }
  track.time += dt;
  // One long frame can pass several queued entries. Each startAt is relative to the entry before,
  // so each round carries on with the leftover time.
  while (!track.queue.empty() && timeReached(track.time, track.queue.front().startAt)) {
    float overflow = std::max(0.0f, track.time - track.queue.front().startAt);
    // Time is set back to the moment of the switch before reporting: an entry of 1.2 seconds
    // replaced at 1 is not reported as ended when the frame lands on 1.25.
    track.time = track.queue.front().startAt;
    reportCompletions(track, index, done);
    track.current = track.queue.front();
    track.queue.erase(track.queue.begin());
    // The new entry has already played the rest of the frame, 0.25 in that case; without this each
    // switch would lose time.
    track.time = overflow;
    track.loopsDone = 0;
    track.completed = false;
  }
  reportCompletions(track, index, done);
}

void SkeletonAnimation::update(float dt) {
  if (isPaused() || !(dt > 0)) return;
  dt *= timeScale_;
  // Gathered first, with copies of the names, because a listener called inside the loop could
  // change tracks_ while it is being walked.
  std::vector<Completion> done;
  for (auto& [index, track] : tracks_) advanceTrack(index, track, dt, done);
  if (done.empty() || !completeListener_) return;
  // The listener may remove the node; this reference keeps it from being destroyed while
  // completions are still being told.
  RefPtr<SkeletonAnimation> keepAlive(this);
  CompleteListener listener = completeListener_;  // the callback may replace the listener
  for (const auto& completion : done) listener(completion.track, completion.name);
}

void SkeletonAnimation::onEnter() {
  Node::onEnter();
  schedule([this](float dt) { update(dt); }, kScheduleKey);
}

void SkeletonAnimation::onExit() {
  unschedule(kScheduleKey);
  Node::onExit();
}

std::string SkeletonAnimation::describe() const {
  std::string animation = getCurrentAnimationName(0);
  return stem(jsonFile_) + " / " + (animation.empty() ? std::string("setup pose") : animation);
}

void SkeletonAnimation::draw(DrawList& list, const DrawState& state) {
  if (box_.size.width <= 0 || box_.size.height <= 0) return;
  std::string label = describe();
  // The texture is made again only when the label changes, that is when track 0 shows another
  // animation.
  if (!boxTexture_ || label != boxLabel_) {
    int w = std::max(1, int(std::lround(box_.size.width)));
    int h = std::max(1, int(std::lround(box_.size.height)));
    boxTexture_ = Texture::createPlaceholder(label, w, h);
    boxLabel_ = label;
  }
  if (!boxTexture_) return;
  DrawCommand command = DrawList::fromState(state);
  command.texture = boxTexture_;
  command.sourceRect = Rect(0, 0, float(boxTexture_->pixelWidth()), float(boxTexture_->pixelHeight()));
  command.quadSize = box_.size;
  AffineTransform offset;
  // Moves the quad from the node's origin to the box's; the default box starts 60 units to the
  // left, which centres it on the node.
  offset.tx = box_.origin.x;
  offset.ty = box_.origin.y;
  command.transform = command.transform * offset;
  list.add(std::move(command));
}

}  // namespace platform
