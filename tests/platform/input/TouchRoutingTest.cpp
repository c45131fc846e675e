// Which listener receives which part of a touch: claiming and all-at-once listeners of
// several layers, enable switches, scene-graph priority and the fade's input block.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/input/EventDispatcher.h"

namespace platform {
namespace {

// How a test layer answers touches; addLayer turns the role into a listener. Claimer, Sharer and
// Refuser all become a SingleTouchListener and differ in two answers: whether onTouchBegan claims
// the touch, and whether a claimed touch is swallowed so that listeners behind do not see it.
// Multi becomes a MultiTouchListener, which claims nothing and simply receives.
enum class Role {
  Multi,      // all-at-once listener
  Claimer,    // claiming listener that claims every touch and swallows it
  Sharer,     // claiming listener that claims every touch without swallowing
  Refuser,    // claiming listener that claims nothing
};

// Describes one layer and its listener. Layers are added in the order of the case's list, which
// matters when two have the same z: the later one is in front.
struct LayerSetup {
  std::string name;
  Role role;
  int z = 0;
  bool enabled = true;
  bool visible = true;
  // When false, the layer gets its listener but no parent, so it is not reachable from the root
  // handed to the dispatcher.
  bool inScene = true;
};

// One step of a case: a touch event, or a change of a listener between events.
struct Step {
  // Block is a switch: the first one starts the fade's input block and the next one ends it.
  enum Kind { Down, Move, Up, Cancel, Disable, Enable, Remove, Block } kind;
  std::string layer = {};  // Disable / Enable / Remove
  // Ties the steps of one finger together; a second touch in the same case needs another id.
  int id = 1;
};

// The expected list is compared as a whole, so a delivery too many fails a case just as an absent
// one does.
struct RoutingCase {
  const char* name;
  std::vector<LayerSetup> layers;
  std::vector<Step> steps;
  std::vector<std::string> expected;  // "LAYER PHASE IDS" in delivery order
};

std::ostream& operator<<(std::ostream& out, const RoutingCase& c) { return out << c.name; }

// Joins the ids with commas in the order given, as "1,2", so a log line shows which touches
// arrived together in one call.
std::string idsOf(const std::vector<Touch*>& touches) {
  std::string ids;
  for (Touch* t : touches) ids += (ids.empty() ? "" : ",") + std::to_string(t->getId());
  return ids;
}

// A small scene graph with its own dispatcher, without a running scene or frame loop. Tests add
// layers, send touches and compare log_, to which the layers' callbacks append.
class Layers : public ::testing::Test {
 protected:
  // The root has no parent to hold it, so it is retained here until TearDown. No runner is at
  // work, so onEnter is called by hand.
  void SetUp() override {
    root_ = Node::create();
    root_->retain();
    root_->onEnter();
  }
  // Everything is taken down while dispatcher_ still exists, because a destroyed node also removes
  // its listeners from it. The drain comes last, so that objects still held by the pool go now and
  // not in a later test.
  void TearDown() override {
    dispatcher_.removeAllListeners();
    root_->onExit();
    root_->release();
    for (Node* n : loose_) n->release();
    AutoreleasePool::drain();
  }

  // Builds the node, puts it under the root or keeps it loose, and hangs a listener for the role
  // on it. The returned pointer is not retained for the caller.
  Node* addLayer(const LayerSetup& setup) {
    Node* layer = Node::create();
    layer->setName(setup.name);
    layer->setVisible(setup.visible);
    if (setup.inScene) {
      root_->addChild(layer, setup.z);
    } else {
      // Without a parent nothing else would hold the node once the pool drains; TearDown gives
      // this reference back.
      layer->retain();
      loose_.push_back(layer);
    }
    EventListener* listener = nullptr;
    // The callbacks outlive this call, while setup may be a temporary, so they capture a copy of
    // the name.
    const std::string name = setup.name;
    if (setup.role == Role::Multi) {
      auto* multi = MultiTouchListener::create();
      // Makes the callback for one phase, which logs "NAME PHASE IDS". Keeping the bare phase
      // pointer is fine because string literals are passed, and they live as long as the program.
      auto record = [this, name](const char* phase) {
        return [this, name, phase](const std::vector<Touch*>& touches, Event*) {
          log_.push_back(name + " " + phase + " " + idsOf(touches));
        };
      };
      multi->onTouchesBegan = record("began");
      multi->onTouchesMoved = record("moved");
      multi->onTouchesEnded = record("ended");
      multi->onTouchesCancelled = record("cancelled");
      listener = multi;
    } else {
      auto* single = SingleTouchListener::create();
      // A Refuser is the one single-touch role that answers no. Swallowing is a separate switch,
      // so a Sharer claims the touch and still lets the listeners behind see it.
      const bool claims = setup.role != Role::Refuser;
      single->setSwallowTouches(setup.role == Role::Claimer);
      // Logs before answering, so a Refuser also leaves a "began" line. The log thus shows who was
      // asked, and not only who took the touch.
      single->onTouchBegan = [this, name, claims](Touch* t, Event*) {
        log_.push_back(name + " began " + std::to_string(t->getId()));
        return claims;
      };
      auto record = [this, name](const char* phase) {
        return [this, name, phase](Touch* t, Event*) {
          log_.push_back(name + " " + phase + " " + std::to_string(t->getId()));
        };
      };
      single->onTouchMoved = record("moved");
      single->onTouchEnded = record("ended");
      single->onTouchCancelled = record("cancelled");
      listener = single;
    }
    // Set before registering, so a listener that starts disabled is not enabled for a moment in
    // the dispatcher.
    listener->setEnabled(setup.enabled);
    dispatcher_.addListener(listener, layer);
    // Steps and tests find a listener by its layer's name, so names must be unique within a test;
    // a second listener of the same name would replace the first in the map.
    listeners_[name] = listener;
    return layer;
  }

  // Dispatches at once, without the queue that post and runInputPhase use. The log can therefore
  // be checked straight after the call.
  void touch(TouchPhase phase, int id, Vec2 at = Vec2(100, 100), bool blocked = false) {
    dispatcher_.dispatch(InputEvent::touch(phase, id, at), root_, blocked);
  }

  // A dispatcher of the fixture's own, not the shared instance, so listeners and active touches do
  // not leak between tests.
  EventDispatcher dispatcher_;
  Node* root_ = nullptr;
  std::vector<Node*> loose_;
  // Plain pointers that the map does not retain: an entry must not be used once its listener is
  // removed or its layer destroyed.
  std::map<std::string, EventListener*> listeners_;
  std::vector<std::string> log_;
};

// Layers is already a googletest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class Routing : public Layers, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(Routing, DeliversToTheRightListeners) {
  const RoutingCase& c = GetParam();
  for (const LayerSetup& setup : c.layers) addLayer(setup);
  // Held across the steps and handed to each dispatch, so a Block step affects the touches after
  // it until the next Block.
  bool blocked = false;
  for (const Step& step : c.steps) {
    switch (step.kind) {
      case Step::Down: touch(TouchPhase::Began, step.id, Vec2(100, 100), blocked); break;
      case Step::Move: touch(TouchPhase::Moved, step.id, Vec2(110, 105), blocked); break;
      case Step::Up: touch(TouchPhase::Ended, step.id, Vec2(110, 105), blocked); break;
      case Step::Cancel: touch(TouchPhase::Cancelled, step.id, Vec2(110, 105), blocked); break;
      // at throws for a layer name that the case does not have, so a misspelt step fails instead
      // of being skipped.
      case Step::Disable: listeners_.at(step.layer)->setEnabled(false); break;
      case Step::Enable: listeners_.at(step.layer)->setEnabled(true); break;
      case Step::Remove: dispatcher_.removeListener(listeners_.at(step.layer)); break;
      case Step::Block: blocked = !blocked; break;
    }
  }
  EXPECT_EQ(log_, c.expected);
  // Cases must end the touches they begin, and this holds for blocked or undelivered ones too: the
  // dispatcher may not keep a touch whose listeners are gone or disabled.
  EXPECT_EQ(dispatcher_.activeTouchCount(), 0u) << "every touch of a case ends";
}

// The steps name no id, so all three belong to touch 1.
const std::vector<Step> kTap = {{Step::Down}, {Step::Move}, {Step::Up}};

// Claiming listeners are asked first, even those behind an all-at-once listener; within each kind
// the front-most goes first. A listener gets the rest of a touch only if it took part from the
// down and stayed enabled throughout. In the last but one case touch 1 goes down, the block
// starts, and both its move and the down of touch 2 are lost. After the block ends, the up of 1
// and the move and up of 2 still reach nobody, so "scene began 1" is the whole log.
INSTANTIATE_TEST_SUITE_P(
    Cases, Routing,
    ::testing::Values(
        RoutingCase{"MenuClaimerSwallows",
                    {{"scene", Role::Multi, 0}, {"menu", Role::Claimer, 1}},
                    kTap,
                    {"menu began 1", "menu moved 1", "menu ended 1"}},
        RoutingCase{"RefusedTouchReachesTheScene",
                    {{"scene", Role::Multi, 0}, {"menu", Role::Refuser, 1}},
                    kTap,
                    {"menu began 1", "scene began 1", "scene moved 1", "scene ended 1"}},
        RoutingCase{"NonSwallowingClaimerShares",
                    {{"scene", Role::Multi, 0}, {"widget", Role::Sharer, 1}},
                    kTap,
                    {"widget began 1", "scene began 1", "widget moved 1", "scene moved 1",
                     "widget ended 1", "scene ended 1"}},
        RoutingCase{"ClaimersAreAskedBeforeAllAtOnceListenersInFront",
                    {{"menu", Role::Refuser, 0}, {"popup", Role::Multi, 5}},
                    {{Step::Down}, {Step::Up}},
                    {"menu began 1", "popup began 1", "popup ended 1"}},
        RoutingCase{"LayersShareFrontMostFirst",
                    {{"scene", Role::Multi, 0}, {"popup", Role::Multi, 55}, {"banner", Role::Multi, 10}},
                    {{Step::Down}, {Step::Up}},
                    {"popup began 1", "banner began 1", "scene began 1",
                     "popup ended 1", "banner ended 1", "scene ended 1"}},
        RoutingCase{"EqualZLaterChildIsInFront",
                    {{"first", Role::Claimer, 3}, {"second", Role::Claimer, 3}},
                    {{Step::Down}, {Step::Up}},
                    {"second began 1", "second ended 1"}},
        RoutingCase{"DisabledListenerGetsNothing",
                    {{"scene", Role::Multi, 0, false}, {"menu", Role::Claimer, 1, false}},
                    kTap,
                    {}},
        RoutingCase{"DisabledListenerMissesTheRestOfATouch",
                    {{"scene", Role::Multi, 0}},
                    {{Step::Down}, {Step::Disable, "scene"}, {Step::Move}, {Step::Up}},
                    {"scene began 1"}},
        RoutingCase{"ReenabledListenerGetsNothingOfATouchAlreadyDown",
                    {{"scene", Role::Multi, 0}},
                    {{Step::Down}, {Step::Disable, "scene"}, {Step::Enable, "scene"}, {Step::Move},
                     {Step::Up}, {Step::Down, "", 2}, {Step::Up, "", 2}},
                    {"scene began 1", "scene began 2", "scene ended 2"}},
        RoutingCase{"ListenerEnabledMidTouchGetsNothingOfIt",
                    {{"scene", Role::Multi, 0, false}},
                    {{Step::Down}, {Step::Enable, "scene"}, {Step::Move}, {Step::Up}},
                    {}},
        RoutingCase{"DisabledClaimerGetsNoEndAndTheSceneNothing",
                    {{"scene", Role::Multi, 0}, {"menu", Role::Claimer, 1}},
                    {{Step::Down}, {Step::Disable, "menu"}, {Step::Move}, {Step::Up}},
                    {"menu began 1"}},
        RoutingCase{"RemovedListenerGetsNoMore",
                    {{"scene", Role::Multi, 0}, {"popup", Role::Multi, 1}},
                    {{Step::Down}, {Step::Remove, "popup"}, {Step::Up}},
                    {"popup began 1", "scene began 1", "scene ended 1"}},
        RoutingCase{"InvisibleLayerStillReceives",
                    {{"scene", Role::Multi, 0, true, false}},
                    {{Step::Down}, {Step::Up}},
                    {"scene began 1", "scene ended 1"}},
        RoutingCase{"LayerOutsideTheSceneGetsNothing",
                    {{"loose", Role::Multi, 0, true, true, false}, {"loose menu", Role::Claimer, 0, true, true, false}},
                    kTap,
                    {}},
        RoutingCase{"CancelGoesToTheParticipants",
                    {{"scene", Role::Multi, 0}, {"menu", Role::Sharer, 1}},
                    {{Step::Down}, {Step::Cancel}},
                    {"menu began 1", "scene began 1", "menu cancelled 1", "scene cancelled 1"}},
        RoutingCase{"FadeBlocksTouchesAndLosesTheOneDown",
                    {{"scene", Role::Multi, 0}},
                    {{Step::Down}, {Step::Block}, {Step::Move}, {Step::Down, "", 2}, {Step::Block},
                     {Step::Up}, {Step::Move, "", 2}, {Step::Up, "", 2}},
                    {"scene began 1"}},
        RoutingCase{"TouchAfterTheFadeIsDelivered",
                    {{"scene", Role::Multi, 0}},
                    {{Step::Block}, {Step::Down}, {Step::Up}, {Step::Block}, {Step::Down, "", 2}, {Step::Up, "", 2}},
                    {"scene began 2", "scene ended 2"}}),
    [](const ::testing::TestParamInfo<RoutingCase>& info) { return std::string(info.param.name); });

TEST_F(Layers, HigherGlobalZIsInFrontWhateverTheTree) {
  Node* back = addLayer({"back", Role::Claimer, 0});
  addLayer({"front", Role::Claimer, 9});
  // Raised after both listeners were added, so the order has to follow the current value. By local
  // z the layer "front" would win with 9 against 0; global z is compared first, and the swallowed
  // touch then never reaches "front".
  back->setGlobalZOrder(1);
  touch(TouchPhase::Began, 1);
  touch(TouchPhase::Ended, 1);
  EXPECT_EQ(log_, (std::vector<std::string>{"back began 1", "back ended 1"}));
}

TEST_F(Layers, ChildOfAFrontLayerComesBeforeItsParentAndNegativeZChildrenAfter) {
  // All three listeners refuse, so the touch is offered to one after the other and the log shows
  // the complete order.
  Node* layer = addLayer({"layer", Role::Refuser, 0});
  for (auto [name, z] : {std::pair{"above", 1}, std::pair{"below", -1}}) {
    Node* child = Node::create();
    layer->addChild(child, z);
    auto* l = SingleTouchListener::create();
    // The name is copied into a std::string in the capture, since a structured binding cannot be
    // captured directly in C++17.
    l->onTouchBegan = [this, name = std::string(name)](Touch*, Event*) {
      log_.push_back(name);
      return false;
    };
    dispatcher_.addListener(l, child);
  }
  touch(TouchPhase::Began, 1);
  // Nobody claimed the touch, so its end adds nothing to the log and merely closes the touch in
  // the dispatcher.
  touch(TouchPhase::Ended, 1);
  EXPECT_EQ(log_, (std::vector<std::string>{"above", "layer began 1", "below"}));
}

TEST_F(Layers, SeveralTouchBeginsInOneFrameArriveOneEventEach) {
  addLayer({"menu", Role::Sharer, 1});
  addLayer({"scene", Role::Multi, 0});
  // Two posted events stay two: touch 1 passes through both listeners before touch 2 starts, so
  // the log alternates between menu and scene.
  dispatcher_.post(InputEvent::touch(TouchPhase::Began, 1, Vec2(10, 10)));
  dispatcher_.post(InputEvent::touch(TouchPhase::Began, 2, Vec2(20, 20)));
  EXPECT_TRUE(log_.empty()) << "posted input waits for the frame's input phase";
  dispatcher_.runInputPhase(root_, false);
  EXPECT_EQ(log_, (std::vector<std::string>{"menu began 1", "scene began 1", "menu began 2", "scene began 2"}));
  // Both fingers stay down on purpose, because the move below needs them active.
  EXPECT_EQ(dispatcher_.activeTouchCount(), 2u);

  // One platform event moving both fingers reaches an all-at-once listener once.
  log_.clear();
  // A claiming listener gets one call per touch, an all-at-once listener one call with both. So
  // the menu logs 1 and 2 separately, and the scene then logs "1,2".
  InputEvent both{InputEvent::Kind::Touch, TouchPhase::Moved, {{1, Vec2(11, 11)}, {2, Vec2(21, 21)}}, KeyCode::None};
  dispatcher_.dispatch(both, root_);
  EXPECT_EQ(log_, (std::vector<std::string>{"menu moved 1", "menu moved 2", "scene moved 1,2"}));
}

TEST_F(Layers, InputPostedDuringTheInputPhaseWaitsForTheNextFrame) {
  Node* layer = addLayer({"scene", Role::Multi, 0});
  auto* echo = static_cast<MultiTouchListener*>(listeners_.at("scene"));
  // Replaces the recording callback for the down alone, which is why the down is logged as "began
  // 4" and the end still as "scene ended 4".
  echo->onTouchesBegan = [this](const std::vector<Touch*>& t, Event*) {
    log_.push_back("began " + idsOf(t));
    // Posts new input from inside the input phase. If the phase ran until the queue was empty, a
    // listener that keeps posting would never let the frame finish.
    dispatcher_.post(InputEvent::touch(TouchPhase::Ended, t[0]->getId(), t[0]->getLocation()));
  };
  (void)layer;
  dispatcher_.post(InputEvent::touch(TouchPhase::Began, 4, Vec2(1, 1)));
  dispatcher_.runInputPhase(root_, false);
  // The posted up is still waiting: the first phase handled just the event that was there when it
  // began.
  EXPECT_EQ(dispatcher_.pendingEvents(), 1u);
  dispatcher_.runInputPhase(root_, false);
  EXPECT_EQ(log_, (std::vector<std::string>{"began 4", "scene ended 4"}));
}

TEST_F(Layers, TouchKeepsItsStartAndPreviousLocations) {
  addLayer({"scene", Role::Multi, 0});
  std::vector<std::pair<Vec2, Vec2>> seen;  // (previous, start) at each move
  Vec2 lastDelta;
  static_cast<MultiTouchListener*>(listeners_.at("scene"))->onTouchesMoved =
      [&](const std::vector<Touch*>& t, Event*) {
        // The locations are copied at once, because the same touch shows other values by the next
        // move.
        seen.emplace_back(t[0]->getPreviousLocation(), t[0]->getStartLocation());
        lastDelta = t[0]->getDelta();
      };
  touch(TouchPhase::Began, 1, Vec2(10, 20));
  touch(TouchPhase::Moved, 1, Vec2(15, 25));
  touch(TouchPhase::Moved, 1, Vec2(30, 40));
  // The previous location trails by one event, (10,20) and then (15,25), while the start stays
  // (10,20). The last delta is measured from the previous location and not from the start: (30,40)
  // minus (15,25) is (15,15).
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, Vec2(10, 20));
  EXPECT_EQ(seen[1].first, Vec2(15, 25));
  EXPECT_EQ(seen[1].second, Vec2(10, 20));
  EXPECT_EQ(lastDelta, Vec2(15, 15));
}

TEST_F(Layers, ListenerRemovingItsLayerDuringATouchIsSafe) {
  Node* popup = addLayer({"popup", Role::Multi, 5});
  addLayer({"scene", Role::Multi, 0});
  // The popup leaves the tree while its own callback is running. Delivery must go on to the scene,
  // and the popup must not get the end of the touch.
  static_cast<MultiTouchListener*>(listeners_.at("popup"))->onTouchesBegan =
      [&](const std::vector<Touch*>&, Event*) {
        log_.push_back("popup closes");
        popup->removeFromParent();
      };
  touch(TouchPhase::Began, 1);
  touch(TouchPhase::Ended, 1);
  // Drained after the touches, when no callback of the popup is running any more, so its node can
  // be destroyed here.
  AutoreleasePool::drain();
  EXPECT_EQ(log_, (std::vector<std::string>{"popup closes", "scene began 1", "scene ended 1"}));
}

TEST_F(Layers, StopPropagationEndsDeliveryToLaterListeners) {
  addLayer({"scene", Role::Multi, 0});
  addLayer({"popup", Role::Multi, 1});
  // The popup is in front by its z of 1 and gets the event first; stopping it there keeps the down
  // from the scene, although an all-at-once listener swallows nothing.
  static_cast<MultiTouchListener*>(listeners_.at("popup"))->onTouchesBegan =
      [&](const std::vector<Touch*>&, Event* event) {
        log_.push_back("popup stops");
        event->stopPropagation();
      };
  touch(TouchPhase::Began, 1);
  EXPECT_EQ(log_, (std::vector<std::string>{"popup stops"}));
}

TEST_F(Layers, DestroyedNodeTakesItsListenersAlong) {
  Node* layer = Node::create();
  // The parent and the autorelease pool now hold the node. Both references have to go before it is
  // destroyed, hence the removal and the drain below.
  root_->addChild(layer);
  dispatcher_.addListener(MultiTouchListener::create(), layer);
  dispatcher_.addListener(KeyListener::create(), layer);
  // Asserted first, so that the zero at the end proves a removal and not that the listeners were
  // never registered.
  ASSERT_EQ(dispatcher_.listenerCount(), 2u);
  layer->removeFromParent();
  AutoreleasePool::drain();  // the last reference goes: the node is destroyed
  EXPECT_EQ(dispatcher_.listenerCount(), 0u);
}

TEST_F(Layers, KeysGoToEveryEnabledKeyListenerFrontMostFirst) {
  std::vector<std::string> keys;
  // Listed out of z order, so a delivery in order of registration would fail. The disabled
  // listener sits between the other two and must be skipped without stopping the key.
  for (auto [name, z, enabled] : {std::tuple{"scene", 0, true}, std::tuple{"popup", 101, true},
                                  std::tuple{"off", 50, false}}) {
    Node* layer = Node::create();
    root_->addChild(layer, z);
    auto* l = KeyListener::create();
    // The callback copies the name, which changes with each round of the loop, and refers to keys,
    // a local that outlives the dispatches below.
    l->onKeyPressed = [&keys, n = std::string(name)](KeyCode, Event*) { keys.push_back(n + " pressed"); };
    l->onKeyReleased = [&keys, n = std::string(name)](KeyCode code, Event*) {
      keys.push_back(n + (code == KeyCode::Back ? " released back" : " released other"));
    };
    l->setEnabled(enabled);
    dispatcher_.addListener(l, layer);
  }
  dispatcher_.dispatch(InputEvent::keyPressed(KeyCode::Back), root_);
  dispatcher_.dispatch(InputEvent::keyReleased(KeyCode::Back), root_);
  // The second release is sent while input is blocked and must add nothing, so the list ends with
  // the two releases from before.
  dispatcher_.dispatch(InputEvent::keyReleased(KeyCode::Back), root_, /*inputBlocked=*/true);
  EXPECT_EQ(keys, (std::vector<std::string>{"popup pressed", "scene pressed", "popup released back",
                                            "scene released back"}));
}

}  // namespace
}  // namespace platform
