// The cooking scene frame's step engine: places, the sprite table, picks, drags, fills,
// hits and releases by the scene's tool table, the hint hands, entrances, timed picture
// sequences and the completion sequence. The showcase's show is in CookingScene_Showcase.cpp.

#include "carts/frame/CookingScene.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "app/SoundSwitch.h"
#include "carts/frame/FrameTables.h"
#include "carts/frame/NodeBoxes.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/NodeGrid.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Sprite.h"
#include "platform/input/Touch.h"
#include "platform/log/Log.h"
#include "platform/ui/Menu.h"

using namespace platform;

namespace carts {

namespace {

// Modes of ArrowMove, which moves the hand only for these two values. Any other mode leaves it
// shown, placed and turned, but standing still.
constexpr int kBob = 2;
constexpr int kSway = 1;

// Searches depth first: a child is tested before what lies below it, and its whole subtree before
// its next sibling. When two nodes share a name, the first in that order wins. The root itself is
// not tested.
Node* findNamed(Node* root, const char* name) {
  for (Node* child : root->getChildren()) {
    if (child->getName() == name) return child;
    if (Node* below = findNamed(child, name)) return below;
  }
  return nullptr;
}

// Null equals nothing here, not even another null, so two rows without a node name do not count as
// the same tool.
bool sameName(const char* a, const char* b) { return a && b && std::string_view(a) == b; }

}  // namespace

// ---- places -------------------------------------------------------------------------------

Node* CookingScene::named(const char* name) const {
  if (!name) return nullptr;
  return findNamed(const_cast<CookingScene*>(this), name);
}

// Turns a table place into a point, each coordinate by its own unit. With a `from` node at (100,
// 50), an x of 10 in Pixels gives 110. In Content units the value is a fraction of that node's
// size, so 0.5 of a width of 200 gives 100, in the node's own coordinates and without its position
// added. The x unit alone decides whether the position is added.
Vec2 CookingScene::at(const Pos& place) const {
  const Node* from = named(place.from);
  auto coordinate = [this, from, &place](float value, Unit unit, bool across) {
    switch (unit) {
      case Unit::Sx: return value * scale_.sx;
      case Unit::Sy: return value * scale_.sy;
      case Unit::Min: return value * scale_.min;
      case Unit::Centred: return scale_.centredX(value, place.centre);
      case Unit::Content: {
        const Size size = from ? from->getContentSize() : Size();
        return value * (across ? size.width : size.height);
      }
      case Unit::Pixels:
      case Unit::None: break;
    }
    return value;
  };
  Vec2 point(coordinate(place.x, place.ux, true), coordinate(place.y, place.uy, false));
  if (from && place.ux != Unit::Content) point += from->getPosition();
  return point;
}

// Places are reckoned in the scene's coordinates, but a position is read in the parent's, so a
// node deeper in the tree needs the conversion through world space. Local places and direct
// children of the scene skip it. The node must already have its parent, or the point comes back
// unconverted.
Vec2 CookingScene::placeFor(const Node* node, const Pos& place) const {
  Vec2 point = at(place);
  const Node* parent = node->getParent();
  if (!place.isLocal() && parent && parent != this) point = parent->convertToNodeSpace(convertToWorldSpace(point));
  return point;
}

// An unset place leaves the node where it stands.
void CookingScene::placeNode(Node* node, const Pos& place) const {
  if (node && place.isSet()) node->setPosition(placeFor(node, place));
}

Sprite* CookingScene::addPicture(Node* parent, const char* picture, const Pos& place, float scale, int z,
                                 const char* name) {
  Sprite* sprite = Sprite::create(picture ? picture : "");
  sprite->setScale(scale);
  if (name) sprite->setName(name);
  parent->addChild(sprite, z);
  // Comes after addChild because placeFor converts into the parent's coordinates.
  placeNode(sprite, place);
  return sprite;
}

// ---- the sprite table ---------------------------------------------------------------------

void CookingScene::buildSprites(std::span<const SpriteRow> rows) {
  // Only the three scale units change a factor; with any other unit the row's number is used as it
  // is.
  auto factor = [this](float value, Unit unit) {
    switch (unit) {
      case Unit::Sx: return value * scale_.sx;
      case Unit::Sy: return value * scale_.sy;
      case Unit::Min: return value * scale_.min;
      default: return value;
    }
  };
  for (const SpriteRow& row : rows) {
    // The parent is looked up in the tree as built so far, so a row must come after the row that
    // creates its parent. A row whose parent is not found is logged and left out, and the rest of
    // the table goes on.
    Node* parent = row.parent ? named(row.parent) : this;
    if (!parent) {
      FC_WARN("sprite table: %s has no parent %s", row.name ? row.name : "(unnamed)", row.parent);
      continue;
    }
    Node* node = nullptr;
    switch (row.kind) {
      case NodeKind::Picture: {
        Sprite* sprite = Sprite::create(row.picture ? row.picture : "");
        sprite->setAnchorPoint(row.anchor);
        sprite->setOpacity(row.opacity);
        node = sprite;
        break;
      }
      case NodeKind::Grid: node = NodeGrid::create(); break;
      case NodeKind::Group: node = Node::create(); break;
      case NodeKind::Gauge: {
        ProgressBar* bar = ProgressBar::create(row.picture ? row.picture : "");
        bar->setType(ProgressBar::Type::Bar);
        bar->setBarChangeRate(Vec2(0, 1));
        bar->setMidpoint(Vec2(1, 0));
        bar->setPercentage(0);
        node = bar;
        break;
      }
    }
    if (row.name) node->setName(row.name);
    node->setScale(factor(row.scale.x, row.scale.ux), factor(row.scale.y, row.scale.uy));
    node->setRotation(row.rotation);
    node->setTag(row.tag);
    node->setVisible(row.shown);
    parent->addChild(node, row.z);
    placeNode(node, row.at);
  }
}

// ---- the tool table -----------------------------------------------------------------------

Node* CookingScene::toolNode(const Tool& tool) const { return named(tool.node); }

// The tool's own node stands in only when the row names no drag node. A drag name that is not in
// the tree gives null, not the tool's node.
Node* CookingScene::dragNode(const Tool& tool) const { return tool.drag ? named(tool.drag) : toolNode(tool); }

// Finds the row that governs the tool in hand, or null when nothing is held. heldRow_ is not
// cleared on release, so it counts only while its number equals pickedTool_; otherwise the first
// row with that number is taken. If number 3 was picked at step 5 and the counter is now 6, the
// row with number 3, step 6 and the same node is returned, and the picked row when there is none.
const Tool* CookingScene::heldTool() const {
  if (pickedTool_ < 0) return nullptr;
  // The row that was picked: several rows may set the same picked-tool value.
  const Tool* row = heldRow_ && heldRow_->number == pickedTool_ ? heldRow_ : nullptr;
  for (const Tool& tool : parameters_.tools) {
    if (row) break;
    if (tool.number == pickedTool_) row = &tool;
  }
  if (!row || row->step == stepCounter_) return row;
  // The step moved on while the tool is held: its row for the step now reached holds.
  for (const Tool& tool : parameters_.tools) {
    if (tool.number == row->number && tool.step == stepCounter_ && sameName(tool.node, row->node)) return &tool;
  }
  return row;
}

bool CookingScene::isFilled(const char* node) const {
  return node && std::find(filled_.begin(), filled_.end(), node) != filled_.end();
}

void CookingScene::setFilled(const char* node, bool filled) {
  // Leaving when nothing would change keeps each name in the list once, and guarantees that the
  // erase below finds an entry to remove.
  if (!node || isFilled(node) == filled) return;
  if (filled) {
    filled_.emplace_back(node);
  } else {
    filled_.erase(std::find(filled_.begin(), filled_.end(), node));
  }
}

// A two-stage tool has two sets of hints: those of its source while it is empty, its own once it
// is filled. The answer therefore changes as soon as setFilled runs, and a tool without a source
// uses its own throughout.
const Hints& CookingScene::hintsOf(const Tool& tool) const {
  return tool.source.node && !isFilled(tool.node) ? tool.source.empty : tool.hints;
}

Pos CookingScene::hintAfterRelease(const Tool& tool) const { return hintsOf(tool).waiting; }

bool CookingScene::canPick(const Tool& tool) const { return stepCounter_ == tool.step; }

// A missing probe or target counts as no contact, so a scene without a probe neither fills nor
// hits through this test.
bool CookingScene::probeMeets(const char* node) const {
  Node* probe = named(parameters_.probe);
  Node* target = named(node);
  return probe && target && boxesMeet(probe, target);
}

bool CookingScene::probeHits(const Tool& tool) {
  // An empty two-stage tool does nothing at its target.
  if (tool.source.node && !isFilled(tool.node)) return false;
  return probeMeets(tool.target);
}

// The list must not be empty; the touch handlers check that before they call.
Vec2 CookingScene::worldPoint(const std::vector<Touch*>& touches) const {
  // Only the first touch of an event counts. Touch locations are world coordinates.
  return touches.front()->getLocation();
}

// A touch down writes only the rows marked onDown, a move writes them all. It reads touchPoint_,
// so the handlers store the new point first.
void CookingScene::logTouch(bool down) const {
  for (const TouchLog& log : parameters_.touchLogs) {
    if (down && !log.onDown) continue;
    if (Node* node = named(log.node)) {
      const Vec2 inNode = node->convertToNodeSpace(touchPoint_);
      FC_LOG("%s: X= %f  and  Y=%f", log.label, double(inNode.x), double(inNode.y));
    }
  }
}

void CookingScene::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
  if (touches.empty()) return;
  touchPoint_ = worldPoint(touches);
  logTouch(true);
  if (isNotesBoardShowing()) return;
  for (const Tool& tool : parameters_.tools) {
    Node* node = toolNode(tool);
    if (!node || !node->getParent() || !canPick(tool)) continue;
    // A bounding box is given in the parent's coordinates, so the touch is converted into the
    // parent's space and not into the node's own.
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
  logTouch(false);
  const Tool* tool = heldTool();
  if (!tool) return;
  if (followsFinger(*tool)) {
    if (Node* drag = dragNode(*tool); drag && drag->getParent()) {
      // The offset is added to the finger's point in world coordinates, before the conversion into
      // the parent's space.
      drag->setPosition(drag->getParent()->convertToNodeSpace(touchPoint_ + at(tool->dragOffset)));
    }
    if (Node* probe = named(parameters_.probe); probe && probe->getParent()) {
      probe->setPosition(probe->getParent()->convertToNodeSpace(touchPoint_ + at(tool->probeOffset)));
    }
  }
  // Filling is tested before hitting, and after the probe has moved, so both tests see the newest
  // position. If the probe meets source and target in one move, the tool is filled and then used
  // at once.
  if (tool->source.node && !isFilled(tool->node) && probeMeets(tool->source.node)) fill(*tool);
  if (probeHits(*tool)) hit(*tool);
}

void CookingScene::onTouchesEnded(const std::vector<Touch*>& touches, Event*) {
  if (!touches.empty()) touchPoint_ = worldPoint(touches);
  // After a hit pickedTool_ is already -1, so lifting the finger finds no held tool and releases
  // nothing.
  if (const Tool* tool = heldTool()) release(*tool, true);
  pickedTool_ = -1;
}

void CookingScene::playToolSound(const char* sound) {
  // kPraise is a marker and not a sound to play by name. It is compared by its text and sends the
  // call to the scene's praise; null stays silent.
  if (sound && std::string_view(sound) == kPraise) {
    onFeedBackSound();
  } else if (sound) {
    audio().playEffect(sound);
  }
}

void CookingScene::pick(const Tool& tool) {
  pickedTool_ = tool.number;
  heldRow_ = &tool;
  // Remembered before the finger moves the node, because a release with fromPick sends it back to
  // this point.
  if (Node* drag = dragNode(tool)) pickedAt_ = drag->getPosition();
  // Stopping comes before the pick sound, which would otherwise be cut off as well.
  if (tool.pickStopsEffects) audio().stopAllEffects();
  if (parameters_.pickSound) audio().playEffect(parameters_.pickSound);
  // Cleared on every pick, so that release cannot put back a picture saved for an earlier tool. It
  // also stays empty when the tool's node is not a sprite.
  liftedFrom_.clear();
  if (tool.lifted) {
    if (auto* sprite = dynamic_cast<Sprite*>(toolNode(tool))) {
      liftedFrom_ = sprite->getPictureName();
      sprite->setPicture(tool.lifted);
    }
  }
  const Hints& hints = hintsOf(tool);
  if (hints.held.isSet()) {
    hints.heldSways ? swayHint(hints.held) : pointHint(hints.held);
  } else {
    hideHint();
  }
  onToolPicked(tool);
}

void CookingScene::fill(const Tool& tool) {
  playToolSound(tool.source.sound);
  if (Node* load = named(tool.source.shows)) load->setVisible(true);
  hideHint();
  // From here on hintsOf gives the tool's own hints and probeHits lets it work at its target. The
  // scene's hook runs last and so finds the tool filled.
  setFilled(tool.node, true);
  if (Node* taken = named(tool.source.shrinks)) taken->setScale(tool.source.shrinkTo);
  onToolFilled(tool);
}

void CookingScene::hit(const Tool& tool) {
  pickedTool_ = -1;  // first, so that switching touch off lets go of nothing
  // Forgetting the saved picture means a tool that was used keeps its lifted picture; only release
  // puts the old one back.
  liftedFrom_.clear();
  if (tool.hit.keepsMenu) {
    setTouchListener(false);
  } else {
    TouchStatus(false);
  }
  playToolSound(tool.hit.sound);
  hideHint();
  placeNode(dragNode(tool), tool.hit.useAt);
  setFilled(tool.node, false);  // a two-stage tool's load is used up
  // Runs while stepCounter_ still holds the step of the hit. The row's counter is written
  // afterwards, so it replaces a value set in here unless it is kNone.
  useTool(tool);
  if (tool.hit.counter != kNone) stepCounter_ = tool.hit.counter;
  if (tool.hit.tick != kNone) showTick(tool.hit.tick);
}

// Ends a hold without a hit. ByScene leaves the way back to returnTool, Stays leaves the node
// where it was dropped and only renews the hint, and the other rules send it home. The held tool
// is cleared first, so that switching touch off further down finds nothing to release again. When
// the finger did not let go, this code leaves touch as it is.
void CookingScene::release(const Tool& tool, bool byFinger) {
  pickedTool_ = -1;
  const LetGo& letGo = tool.release;
  // Let go by a popup or a menu button: the sounds of what turned touch off keep playing.
  if (byFinger && letGo.stopsEffects) audio().stopAllEffects();
  if (letGo.sound) audio().playEffect(letGo.sound);
  if (!liftedFrom_.empty()) {
    if (auto* sprite = dynamic_cast<Sprite*>(toolNode(tool))) sprite->setPicture(liftedFrom_);
    liftedFrom_.clear();
  }
  if (letGo.rule == Release::ByScene) {
    onToolReleased(tool);
    returnTool(tool, byFinger);
    return;
  }
  if (letGo.rule == Release::Stays) {
    onToolReleased(tool);
    const Pos hint = hintAfterRelease(tool);
    if (hint.isSet()) {
      hintsOf(tool).waitingSways ? swayHint(hint) : pointHint(hint, hintsOf(tool).waitingTurn);
    } else {
      hideHint();
    }
    return;
  }
  hideHint();
  // With the Home rule touch is off during the flight, so no other tool can be picked until the
  // sequence below ends. Other rules that get this far leave it as it is.
  if (byFinger && letGo.rule == Release::Home) TouchStatus(false);
  onToolReleased(tool);
  Node* drag = dragNode(tool);
  if (!drag || !(tool.home.isSet() || letGo.fromPick)) {
    // Nothing will fly, so touch has to come back here and not at the end of a sequence.
    if (byFinger) TouchStatus(true);
    return;
  }
  const Vec2 home = letGo.fromPick ? pickedAt_ : placeFor(drag, tool.home);
  if (letGo.scale != kKeepScale) {
    // A scaleSeconds of 0 means the scaling lasts as long as the flight: with seconds 0.3 it takes
    // 0.3 s.
    drag->runAction(act::scaleTo(letGo.scaleSeconds > 0 ? letGo.scaleSeconds : letGo.seconds, letGo.scale));
  }
  if (letGo.upright) drag->runAction(act::rotateTo(letGo.seconds, 0));
  const Tool* row = &tool;  // rows are the scene's constant table
  // Null stands for a step that is not wanted. Touch returns as the last step, after the flight,
  // the wait and the hint, so stopping the drag node's actions midway would also drop that step.
  drag->runAction(act::sequence({
      act::moveTo(letGo.seconds, home),
      parameters_.hintWaitAfterReturn > 0 ? act::delay(parameters_.hintWaitAfterReturn) : nullptr,
      act::call([this, row] {
        // The hint is worked out on arrival and not at release, so a fill state changed during the
        // flight still counts.
        const Pos hint = hintAfterRelease(*row);
        if (!hint.isSet()) return;
        hintsOf(*row).waitingSways ? swayHint(hint) : pointHint(hint, hintsOf(*row).waitingTurn);
      }),
      byFinger ? callTouchStatus(true) : nullptr,
  }));
}

void CookingScene::letGoOfHeldTool() {
  if (const Tool* tool = heldTool()) release(*tool, false);
}

// ---- hint hands, entrances, picture sequences, completion ------------------------------------

void CookingScene::pointHint(Vec2 place, HintTurn turn) {
  ArrowMove(hintHand(parameters_.hintHand), place, hintRotation(turn), kBob);
}

void CookingScene::swayHint(Vec2 place) { ArrowMove(hintHand(parameters_.hintHand), place, hintRotation(kHintTurnedOver), kSway); }

void CookingScene::hideHint() {
  if (Sprite* hand = hintHand(parameters_.hintHand)) {
    // The hand's movement repeats forever, so it has to be stopped and not just hidden.
    hand->stopAllActions();
    hand->setVisible(false);
  }
}

void CookingScene::ArrowMove(Sprite* hand, Vec2 place, float rotation, int mode) {
  if (!hand) return;
  hand->setVisible(true);
  // Ends the earlier loop, which would otherwise go on pulling the hand towards its old place.
  hand->stopAllActions();
  hand->setPosition(place);
  hand->setRotation(rotation);
  const float x = place.x, y = place.y;
  if (mode == kSway) {
    float distance = parameters_.swayDistance;
    if (parameters_.swayUnit == Unit::Sx) distance *= scale_.sx;
    if (parameters_.swayUnit == Unit::Min) distance *= scale_.min;
    std::array<double, 4> legs = parameters_.swayLegs;
    // One positive leg is enough for the four times to be used as given, zeros included. If none
    // is positive, swayLeg fills them all: 0.5 makes a round of 2 s.
    if (std::none_of(legs.begin(), legs.end(), [](double seconds) { return seconds > 0; })) legs.fill(parameters_.swayLeg);
    hand->runAction(act::repeatForever(act::sequence({
        act::moveTo(legs[0], Vec2(x - distance, y)),
        act::moveTo(legs[1], Vec2(x, y)),
        act::moveTo(legs[2], Vec2(x + distance, y)),
        act::moveTo(legs[3], Vec2(x, y)),
    })));
  } else if (mode == kBob) {
    // For a y of 300 the hand goes to 290, 300 and 310, 0.2 s each, and the next round starts with
    // the way from 310 straight to 290.
    hand->runAction(act::repeatForever(act::sequence({
        act::moveTo(0.2, Vec2(x, y - 10)),
        act::moveTo(0.2, Vec2(x, y)),
        act::moveTo(0.2, Vec2(x, y + 10)),
    })));
  }
}

void CookingScene::levelOpening() {
  if (!parameters_.opening.node) return;
  // Touch stays off while the tool comes in; the last step of the entrance's sequence turns it on.
  setTouchListener(false);
  runEntrance(parameters_.opening);
}

void CookingScene::runEntrance(const Entrance& entrance) {
  Node* node = named(entrance.node);
  if (!node) return;
  // The cue sounds either now or on arrival. With cueAtStart the row's own cue is not used.
  if (entrance.cueAtStart) DelaySound(kCueToolEnters);
  Action* wait = entrance.wait > 0 ? act::delay(entrance.wait) : nullptr;
  node->runAction(act::sequence({
      wait,
      act::moveTo(entrance.seconds, placeFor(node, entrance.home)),
      entrance.cueAtStart || entrance.cue == kNone ? nullptr : callDelaySound(entrance.cue),
      !entrance.hint.isSet() ? nullptr
      : entrance.hintSways  ? callSwayHint(entrance.hint)
                            : callPointHint(entrance.hint, entrance.hintTurn),
      callTouchStatus(true),
  }));
  // The companion shares the wait and the travel time, so both arrive together, but cue, hint and
  // touch belong to the main node's sequence alone.
  if (Node* companion = named(entrance.alongside)) {
    companion->runAction(act::sequence({
        entrance.wait > 0 ? act::delay(entrance.wait) : nullptr,
        act::moveTo(entrance.seconds, placeFor(companion, entrance.alongsideTo)),
    }));
  }
}

// Builds the sequence without running it. Each picture follows its own interval, so three pictures
// at 0.5 s appear at 0.5, 1.0 and 1.5 s. onPicture gets the index from 0, after the picture is
// set. The action holds a reference to the sprite but only pointers to the names, so the strings
// must outlive it.
Action* CookingScene::showPictures(Sprite* sprite, std::span<const char* const> pictures, double interval,
                                   std::function<void(int)> onPicture) {
  std::vector<Action*> steps;
  const RefPtr<Sprite> shown(sprite);
  for (std::size_t k = 0; k < pictures.size(); ++k) {
    steps.push_back(act::delay(interval));
    steps.push_back(act::call([shown, picture = pictures[k], onPicture, k] {
      shown->setPicture(picture);
      if (onPicture) onPicture(int(k));
    }));
  }
  return act::sequence(steps);
}

void CookingScene::runPictures(Sprite* sprite, std::span<const char* const> pictures, double interval, Action* then) {
  // Without a sprite nothing runs, `then` included.
  if (!sprite) return;
  sprite->runAction(act::sequence({showPictures(sprite, pictures, interval), then}));
}

// Null asks for the scene's next button. The result may be null, which the callers check.
MenuItem* CookingScene::completionButton(const char* name) const {
  if (!name) return nextButton_;
  auto* button = named<MenuItem>(name);
  if (!button) FC_WARN("completion: no menu item named %s", name);
  return button;
}

void CookingScene::runCompletion(const CompletionPlace& place) {
  const Completion& c = parameters_.completion;
  MenuItem* button = completionButton(place.button);
  if (!button) return;
  // A named carrier takes the shared ribbons in place of the backdrop (a scene's own ribbons
  // effect is handed it as its node).
  const RefPtr<Node> carrier(named(place.ribbonsOn));
  // With a wrong name the ribbons fall on the backdrop and the completion still runs.
  if (place.ribbonsOn && !carrier) FC_WARN("completion: no node named %s for the ribbons", place.ribbonsOn);
  button->setEnabled(true);
  // With a leadIn of 0.5 the ribbons start at 0.5 s and the button appears at 1.5 s, followed at
  // once by its effect, touch and the praise. The settings are copied into the steps, so a later
  // change to parameters_ does not reach them.
  button->runAction(act::sequence({
      c.leadIn > 0 ? act::delay(c.leadIn) : nullptr,
      act::call([this, c, carrier] {
        if (!carrier) {
          DelayParticle(c.ribbons, backdrop_, Vec2(0, 0));
        } else if (c.ribbons == kEffectRibbons && !effectRow(kEffectRibbons)) {
          dropRibbons(carrier.get());
        } else {
          DelayParticle(c.ribbons, carrier.get(), Vec2(0, 0));
        }
      }),
      act::delay(1),
      act::show(),
      act::call([this, c, button] { DelayParticle(c.atNext, button, centreOf(button)); }),
      c.touchOn ? callTouchStatus(true) : nullptr,
      act::call([this] { onFeedBackSound(); }),
  }));
}

// The same ending without ribbons or waits. It turns touch on whatever the completion's touchOn
// says.
void CookingScene::runShortCompletion(const char* name) {
  MenuItem* button = completionButton(name);
  if (!button) return;
  const int atNext = parameters_.completion.atNext;
  button->setEnabled(true);
  button->runAction(act::sequence({
      act::show(),
      act::call([this, atNext, button] { DelayParticle(atNext, button, centreOf(button)); }),
      callTouchStatus(true),
      act::call([this] { onFeedBackSound(); }),
  }));
}

void CookingScene::runShortCompletion(AdCall banner, const char* name) {
  switchBanner(banner);
  runShortCompletion(name);
}

}  // namespace carts
