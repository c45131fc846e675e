// The cooking scene frame's step engine: places, picks, drags, hits and releases by the
// scene's tool table, the hint hands, entrances, the completion sequence and the showcase's
// items, story girl and idle pulse.

#include "carts/frame/CookingScene.h"

#include <cstdio>
#include <string_view>

#include "app/SoundSwitch.h"
#include "carts/frame/FrameTables.h"
#include "carts/frame/NodeBoxes.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Sprite.h"
#include "platform/input/Touch.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/Menu.h"

using namespace platform;

namespace carts {

namespace {

constexpr const char* kBackToPlace = "tool_back_to_place.mp3";
constexpr double kReturnSeconds = 0.25;
constexpr float kHintRotation = 180;
constexpr int kBob = 2;
constexpr int kSway = 1;
constexpr int kDetectorZ = 11;

Node* findNamed(Node* root, const char* name) {
  for (Node* child : root->getChildren()) {
    if (child->getName() == name) return child;
    if (Node* below = findNamed(child, name)) return below;
  }
  return nullptr;
}

}  // namespace

// ---- places -------------------------------------------------------------------------------

Node* CookingScene::named(const char* name) const {
  if (!name) return nullptr;
  return findNamed(const_cast<CookingScene*>(this), name);
}

Vec2 CookingScene::at(const Pos& place) const {
  auto coordinate = [this](float value, Unit unit) {
    switch (unit) {
      case Unit::Sx: return value * sx_;
      case Unit::Sy: return value * sy_;
      case Unit::Min: return value * min_;
      case Unit::WorkX: return value * min_ + workOffset_;
      case Unit::Pixels:
      case Unit::None: break;
    }
    return value;
  };
  Vec2 point(coordinate(place.x, place.ux), coordinate(place.y, place.uy));
  if (place.from) {
    if (Node* node = named(place.from)) point += node->getPosition();
  }
  return point;
}

void CookingScene::placeNode(Node* node, const Pos& place) const {
  if (!node || !place.isSet()) return;
  Vec2 point = at(place);
  Node* parent = node->getParent();
  if (!place.isLocal() && parent && parent != this) point = parent->convertToNodeSpace(convertToWorldSpace(point));
  node->setPosition(point);
}

Sprite* CookingScene::addPicture(Node* parent, const char* picture, const Pos& place, float scale, int z,
                                 const char* name) {
  Sprite* sprite = Sprite::create(picture ? picture : "");
  sprite->setScale(scale);
  if (name) sprite->setName(name);
  parent->addChild(sprite, z);
  placeNode(sprite, place);
  return sprite;
}

Sprite* CookingScene::addDetector(const char* picture, const Pos& place, const char* name) {
  Sprite* detector = addPicture(this, picture, place, 1, kDetectorZ, name);
  detector->setScale(sx_, sy_);
  detector->setVisible(false);
  return detector;
}

// ---- the tool table -----------------------------------------------------------------------

Node* CookingScene::toolNode(const Tool& tool) const { return named(tool.node); }

Node* CookingScene::dragNode(const Tool& tool) const { return tool.drag ? named(tool.drag) : toolNode(tool); }

const Tool* CookingScene::heldTool() const {
  if (pickedTool_ < 0) return nullptr;
  // The row that was picked: several rows may set the same picked-tool value.
  if (heldRow_ && heldRow_->number == pickedTool_) return heldRow_;
  for (const Tool& tool : parameters_.tools) {
    if (tool.number == pickedTool_) return &tool;
  }
  return nullptr;
}

bool CookingScene::canPick(const Tool& tool) const { return stepCounter_ == tool.step; }

bool CookingScene::probeHits(const Tool& tool) {
  Node* probe = named(parameters_.probe);
  Node* target = named(tool.target);
  return probe && target && boxesMeet(probe, target);
}

Vec2 CookingScene::worldPoint(const std::vector<Touch*>& touches) const {
  // Only the first touch of an event counts. Touch locations are world coordinates.
  return touches.front()->getLocation();
}

void CookingScene::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
  if (touches.empty()) return;
  touchPoint_ = worldPoint(touches);
  if (isNotesBoardShowing()) return;
  for (const Tool& tool : parameters_.tools) {
    Node* node = toolNode(tool);
    if (!node || !node->getParent() || !canPick(tool)) continue;
    if (node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(touchPoint_))) {
      pick(tool);
      break;  // a scene's steps are distinct: one tool at most
    }
  }
}

void CookingScene::onTouchesMoved(const std::vector<Touch*>& touches, Event*) {
  if (touches.empty()) return;
  touchPoint_ = worldPoint(touches);
  FC_LOG("Move: X= %f  and  Y=%f", double(touchPoint_.x), double(touchPoint_.y));
  const Tool* tool = heldTool();
  if (!tool) return;
  if (Node* drag = dragNode(*tool); drag && drag->getParent()) {
    drag->setPosition(drag->getParent()->convertToNodeSpace(touchPoint_ + at(tool->dragOffset)));
  }
  if (Node* probe = named(parameters_.probe); probe && probe->getParent()) {
    probe->setPosition(probe->getParent()->convertToNodeSpace(touchPoint_ + at(tool->probeOffset)));
  }
  if (probeHits(*tool)) hit(*tool);
}

void CookingScene::onTouchesEnded(const std::vector<Touch*>& touches, Event*) {
  if (!touches.empty()) touchPoint_ = worldPoint(touches);
  if (const Tool* tool = heldTool()) release(*tool, true);
  pickedTool_ = -1;
}

void CookingScene::pick(const Tool& tool) {
  pickedTool_ = tool.number;
  heldRow_ = &tool;
  if (parameters_.pickSound) audio().playEffect(parameters_.pickSound);
  liftedFrom_.clear();
  if (tool.lifted) {
    if (auto* sprite = dynamic_cast<Sprite*>(toolNode(tool))) {
      liftedFrom_ = sprite->getPictureName();
      sprite->setPicture(tool.lifted);
    }
  }
  if (tool.hints.held.isSet()) {
    pointHint(tool.hints.held);
  } else {
    hideHint();
  }
  onToolPicked(tool);
}

void CookingScene::hit(const Tool& tool) {
  pickedTool_ = -1;  // first, so that switching touch off lets go of nothing
  liftedFrom_.clear();
  TouchStatus(false);
  if (tool.hit.sound && std::string_view(tool.hit.sound) == kPraise) {
    onFeedBackSound();
  } else if (tool.hit.sound) {
    audio().playEffect(tool.hit.sound);
  }
  hideHint();
  placeNode(dragNode(tool), tool.hit.useAt);
  useTool(tool);
  if (tool.hit.counter != kNone) stepCounter_ = tool.hit.counter;
  if (tool.hit.tick != kNone) showTick(tool.hit.tick);
}

void CookingScene::release(const Tool& tool, bool restoreTouch) {
  pickedTool_ = -1;
  // Let go by a popup or a menu button: the sounds of what turned touch off keep playing.
  if (restoreTouch) audio().stopAllEffects();
  audio().playEffect(kBackToPlace);
  if (!liftedFrom_.empty()) {
    if (auto* sprite = dynamic_cast<Sprite*>(toolNode(tool))) sprite->setPicture(liftedFrom_);
    liftedFrom_.clear();
  }
  hideHint();
  if (restoreTouch) TouchStatus(false);
  onToolReleased(tool);
  Node* drag = dragNode(tool);
  if (!drag || !tool.home.isSet()) {
    if (restoreTouch) TouchStatus(true);
    return;
  }
  Vec2 home = at(tool.home);
  if (!tool.home.isLocal() && drag->getParent() && drag->getParent() != this) {
    home = drag->getParent()->convertToNodeSpace(convertToWorldSpace(home));
  }
  const Tool* row = &tool;  // rows are the scene's constant table
  drag->runAction(act::sequence({
      act::moveTo(kReturnSeconds, home),
      parameters_.hintWaitAfterReturn > 0 ? act::delay(parameters_.hintWaitAfterReturn) : nullptr,
      act::call([this, row] {
        const Pos hint = hintAfterRelease(*row);
        if (hint.isSet()) pointHint(hint);
      }),
      restoreTouch ? callTouchStatus(true) : nullptr,
  }));
}

void CookingScene::letGoOfHeldTool() {
  if (const Tool* tool = heldTool()) release(*tool, false);
}

// ---- hint hands, entrances, completion ------------------------------------------------------

void CookingScene::pointHint(Vec2 place) { ArrowMove(hintHand(parameters_.hintHand), place, kHintRotation, kBob); }

void CookingScene::hideHint() {
  if (Sprite* hand = hintHand(parameters_.hintHand)) {
    hand->stopAllActions();
    hand->setVisible(false);
  }
}

void CookingScene::ArrowMove(Sprite* hand, Vec2 place, float rotation, int mode) {
  if (!hand) return;
  hand->setVisible(true);
  hand->stopAllActions();
  hand->setPosition(place);
  hand->setRotation(rotation);
  const float x = place.x, y = place.y;
  if (mode == kSway) {
    float distance = parameters_.swayDistance;
    if (parameters_.swayUnit == Unit::Sx) distance *= sx_;
    if (parameters_.swayUnit == Unit::Min) distance *= min_;
    const double leg = parameters_.swayLeg;
    hand->runAction(act::repeatForever(act::sequence({
        act::moveTo(leg, Vec2(x - distance, y)),
        act::moveTo(leg, Vec2(x, y)),
        act::moveTo(leg, Vec2(x + distance, y)),
        act::moveTo(leg, Vec2(x, y)),
    })));
  } else if (mode == kBob) {
    hand->runAction(act::repeatForever(act::sequence({
        act::moveTo(0.2, Vec2(x, y - 10)),
        act::moveTo(0.2, Vec2(x, y)),
        act::moveTo(0.2, Vec2(x, y + 10)),
    })));
  }
}

void CookingScene::runEntrance(Node* node, const Pos& home, int hintTask, double wait) {
  if (!node) return;
  Vec2 target = at(home);
  if (!home.isLocal() && node->getParent() && node->getParent() != this) {
    target = node->getParent()->convertToNodeSpace(convertToWorldSpace(target));
  }
  node->runAction(act::sequence({
      wait > 0 ? act::delay(wait) : nullptr,
      act::moveTo(1, target),
      callDelaySound(kCueToolEnters),
      callDelayTask(hintTask),
      callTouchStatus(true),
  }));
}

void CookingScene::runCompletion() {
  const Completion& c = parameters_.completion;
  MenuItemImage* next = nextButton_;
  next->setEnabled(true);
  next->runAction(act::sequence({
      c.leadIn > 0 ? act::delay(c.leadIn) : nullptr,
      act::call([this, c] { DelayParticle(c.ribbons, backdrop_, Vec2(0, 0)); }),
      act::delay(1),
      act::show(),
      act::call([this, c, next] { DelayParticle(c.atNext, next, centreOf(next)); }),
      callTouchStatus(true),
      act::call([this] { onFeedBackSound(); }),
  }));
}

// ---- the showcase ---------------------------------------------------------------------------

void CookingScene::addShowcaseItems(std::span<const ShowcaseItem> items) {
  for (const ShowcaseItem& item : items) {
    Sprite* sprite = Sprite::create(item.picture);
    sprite->setPosition(item.at.x * sx_, item.at.y * sy_);
    sprite->setScale(0);
    addChild(sprite);
    items_.push_back(sprite);
  }
}

SkeletonAnimation* CookingScene::addStoryGirl() {
  storyGirl_ = SkeletonAnimation::createWithJsonFile("story_girl.json", "story_girl.atlas", 1);
  storyGirl_->setScale(0.61f * min_);
  storyGirl_->setPosition(1024 * sx_, -477 * sy_);
  storyGirl_->setVisible(false);
  if (parameters_.storyGirl == StoryGirlPlace::OnNotesBoard && board_) {
    board_->addChild(storyGirl_, 1);
  } else {
    addChild(storyGirl_, 50);  // the notes board's level: above it, below the popups
  }
  return storyGirl_;
}

void CookingScene::scheduleRandomScale() {
  schedule([this](float) { RandomScale(); }, 1.5f, "RandomScale");
}

void CookingScene::RandomScale() {
  const int k = randomInt(0, 6);
  if (k >= int(items_.size())) return;
  items_[std::size_t(k)]->runAction(
      act::sequence({act::delay(0), act::scaleTo(0.7, 0.9f * min_), act::scaleTo(0.7, min_)}));
}

}  // namespace carts
