// The node tree, its geometry, drawing order and the life of its actions and schedules.

#include <cmath>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "platform/core/DrawList.h"
#include "platform/draw/Texture.h"

namespace coretest {
namespace {

// Exercises nodes through their public calls and steps the shared runner whenever time has to
// pass. Tree, geometry and drawing tests work on detached nodes, and drawing is observed by
// visiting the tree with a list that collects commands. Action and schedule tests count ticks and
// positions after a known number of 1/60 s frames. Nodes from create() are autoreleased, so a test
// holds the root in a RefPtr and lets the tree own the rest.
class NodeTest : public CoreTest {};

TEST_F(NodeTest, ChildrenByTagAndNameAndParent) {
  RefPtr<Node> root(Node::create());
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  EXPECT_EQ(a->getTag(), kInvalidTag);
  c->setTag(9);
  root->addChild(a, -3, 500);
  root->addChild(b, 2, std::string("board"));
  root->addChild(c);  // keeps its own tag
  EXPECT_EQ(root->getChildByTag(500), a);
  EXPECT_EQ(root->getChildByTag(9), c);
  EXPECT_EQ(root->getChildByName("board"), b);
  // b was added by name and never given a tag, yet asking for the invalid tag must find nothing
  // rather than the first untagged child.
  EXPECT_EQ(root->getChildByTag(kInvalidTag), nullptr);
  EXPECT_EQ(b->getParent(), root.get());
  EXPECT_EQ(a->getLocalZOrder(), -3);

  // A child that already has a parent is not added again.
  RefPtr<Node> other(Node::create());
  // The refused add must leave both sides untouched: a keeps its old parent and other stays empty.
  other->addChild(a);
  EXPECT_EQ(a->getParent(), root.get());
  EXPECT_EQ(other->getChildrenCount(), 0u);
  // Nor can a node become a child of its own descendant.
  a->addChild(root.get());
  EXPECT_EQ(a->getChildrenCount(), 0u);

  root->removeChildByTag(500);
  EXPECT_EQ(root->getChildByTag(500), nullptr);
  // b and c remain; removing by tag must take out only the matching child.
  EXPECT_EQ(root->getChildrenCount(), 2u);
  root->removeChildByName("board");
  EXPECT_EQ(root->getChildrenCount(), 1u);
  root->removeChildByTag(12345);  // nothing there: no effect
  EXPECT_EQ(root->getChildrenCount(), 1u);
}

TEST_F(NodeTest, CreateReturnsNullWhenInitFails) {
  // Both ways of building are covered: createObject called directly, and sceneWith, which has to
  // pass the failure on instead of wrapping a null layer in a scene.
  struct Failing : Node {
    bool init() override { return false; }
  };
  struct FailingLayer : Layer {
    static FailingLayer* create() { return createObject<FailingLayer>(); }
    bool init() override { return false; }
  };
  EXPECT_EQ(createObject<Failing>(), nullptr);
  EXPECT_EQ(sceneWith<FailingLayer>(), nullptr);
  // A failed init must not leave the half-built object, or a scene made for it, waiting in the
  // autorelease pool.
  EXPECT_EQ(AutoreleasePool::pending(), 0u);
}

// ---- bounding boxes ------------------------------------------------------------------------

struct BoxCase {
  // One row of the table below. The flip flag is applied to both axes, and expected is the
  // axis-aligned box in the parent's coordinates.
  const char* name;
  Size size;
  Vec2 anchor, position;
  float scaleX, scaleY, rotation;
  bool flipped, visible;
  Rect expected;
};

TEST_F(NodeTest, BoundingBoxIsTheOwnContentRectInParentSpace) {
  // The anchor is the fixed point that lands on the position. With separate scales, 100x50 becomes
  // 200x25, and the centred anchor at (0, 0) puts the origin at (-100, -12.5). Turning 90 degrees
  // clockwise about the corner sends (100, 0) to (0, -100) and (0, 50) to (50, 0), giving origin
  // (0, -100) and size 50x100. At 45 degrees the side grows to 100 times the root of 2.
  const BoxCase cases[] = {
      {"plain", {100, 50}, {0, 0}, {10, 20}, 1, 1, 0, false, true, {10, 20, 100, 50}},
      {"centred anchor", {100, 50}, {0.5f, 0.5f}, {100, 100}, 1, 1, 0, false, true, {50, 75, 100, 50}},
      {"top-right anchor", {100, 50}, {1, 1}, {0, 0}, 1, 1, 0, false, true, {-100, -50, 100, 50}},
      {"separate scales", {100, 50}, {0.5f, 0.5f}, {0, 0}, 2, 0.5f, 0, false, true, {-100, -12.5f, 200, 25}},
      {"mirrored by scale", {100, 50}, {0, 0}, {0, 0}, -1, 1, 0, false, true, {-100, 0, 100, 50}},
      {"90 clockwise around the centre", {100, 50}, {0.5f, 0.5f}, {0, 0}, 1, 1, 90, false, true, {-25, -50, 50, 100}},
      {"90 clockwise around the corner", {100, 50}, {0, 0}, {0, 0}, 1, 1, 90, false, true, {0, -100, 50, 100}},
      {"45 degrees", {100, 100}, {0.5f, 0.5f}, {0, 0}, 1, 1, 45, false, true,
       {-70.710678f, -70.710678f, 141.421356f, 141.421356f}},
      {"flipped and hidden change nothing", {100, 50}, {0.5f, 0.5f}, {100, 100}, 1, 1, 0, true, false, {50, 75, 100, 50}},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<Node> n(Node::create());
    n->setContentSize(c.size);
    n->setAnchorPoint(c.anchor);
    n->setPosition(c.position);
    n->setScale(c.scaleX, c.scaleY);
    n->setRotation(c.rotation);
    n->setFlippedX(c.flipped);
    n->setFlippedY(c.flipped);
    n->setVisible(c.visible);
    // The child lies far outside the expected box, so counting it would make the result wrong by
    // thousands, well past the tolerance.
    Node* far = Node::create();
    far->setContentSize(Size(10, 10));
    far->setPosition(5000, 5000);
    n->addChild(far);  // children do not count
    Rect box = n->getBoundingBox();
    // Rotation goes through sine and cosine, so the comparison allows a small rounding error
    // instead of asking for equality.
    EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3);
    EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3);
    EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3);
    EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3);
  }
}

TEST_F(NodeTest, LayerScalesAroundItsCentreButSitsByItsCorner) {
  Layer* layer = Layer::create();
  RefPtr<Node> keep(layer);
  EXPECT_EQ(layer->getContentSize(), Size(1024, 768));
  // The position (0, 0) places the lower left corner, even though scaling pivots about the centre.
  EXPECT_EQ(layer->getBoundingBox(), Rect(0, 0, 1024, 768));
  layer->setScale(0.5f);
  // Halving about the centre (512, 384) gives 512x384, and the corner moves to 512 - 256 = 256 and
  // 384 - 192 = 192.
  EXPECT_EQ(layer->getBoundingBox(), Rect(256, 192, 512, 384));
}

// ---- conversions ---------------------------------------------------------------------------

TEST_F(NodeTest, WorldAndNodeSpaceRoundTrip) {
  RefPtr<Node> root(Node::create());
  Node* mid = Node::create();
  Node* leaf = Node::create();
  root->addChild(mid);
  mid->addChild(leaf);
  // Position, uniform scale and rotation on the middle node make sure the conversions combine
  // every ancestor, not only the leaf's own transform.
  mid->setPosition(100, 50);
  mid->setScale(2);
  mid->setRotation(30);
  leaf->setContentSize(Size(40, 20));
  leaf->setAnchorPoint(Vec2(0.5f, 0.5f));
  leaf->setPosition(10, -5);
  // Different X and Y rotations skew the leaf, so its inverse cannot be taken by merely undoing
  // one angle.
  leaf->setRotationX(15);
  leaf->setRotationY(-20);
  // The anchor of the leaf sits at its position in the parent.
  Vec2 anchorWorld = leaf->convertToWorldSpace(Vec2(20, 10));
  Vec2 expected = mid->convertToWorldSpace(Vec2(10, -5));
  EXPECT_NEAR(anchorWorld.x, expected.x, 1e-3);
  EXPECT_NEAR(anchorWorld.y, expected.y, 1e-3);
  for (Vec2 p : {Vec2(0, 0), Vec2(313.5f, -42), Vec2(-1000, 768)}) {
    // Going to node space and back must return the starting point. The tolerance is wider here
    // because single precision errors grow with coordinates as large as 1000.
    Vec2 back = leaf->convertToWorldSpace(leaf->convertToNodeSpace(p));
    EXPECT_NEAR(back.x, p.x, 1e-2);
    EXPECT_NEAR(back.y, p.y, 1e-2);
  }
  // Clockwise: the node's x axis turned by 90 points down.
  RefPtr<Node> turned(Node::create());
  turned->setRotation(90);
  Vec2 axis = turned->convertToWorldSpace(Vec2(1, 0));
  EXPECT_NEAR(axis.x, 0, 1e-6);
  EXPECT_NEAR(axis.y, -1, 1e-6);
}

TEST_F(NodeTest, ConversionIntoACollapsedNodeNeverHits) {
  // A zero on either axis is enough to make the transform impossible to invert, so each axis is
  // also tried alone.
  for (Vec2 scale : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 0)}) {
    RefPtr<Node> parent(Node::create());
    Node* child = Node::create();
    parent->addChild(child);
    parent->setScale(scale.x, scale.y);
    child->setContentSize(Size(100, 100));
    // The child has a normal scale of its own but inherits the collapse from its parent, so it
    // must be unhittable as well.
    for (Node* n : {parent.get(), child}) {
      Vec2 local = n->convertToNodeSpace(Vec2(0, 0));
      // Not-a-number is the answer because comparisons with it are false: even a rectangle two
      // billion units wide then rejects the point, and callers need no special check before
      // hit-testing.
      EXPECT_TRUE(std::isnan(local.x) && std::isnan(local.y));
      EXPECT_FALSE(Rect(-1e9f, -1e9f, 2e9f, 2e9f).containsPoint(local));
    }
  }
}

// ---- drawing -------------------------------------------------------------------------------

// Draws one solid command whose width names the node, so the list tells the order.
class Marker : public Node {
 public:
  static Marker* create(float id) {
    Marker* m = createObject<Marker>();
    m->id_ = id;
    return m;
  }
  // Copies the state handed down by visit() into the command, so a test can read what the node
  // received. The width carries the id, which is why ids must be distinct within a tree.
  void draw(DrawList& list, const DrawState& state) override {
    DrawCommand command;
    command.quadSize = Size(id_, 0);
    command.color = Color4B{state.color.r, state.color.g, state.color.b, state.opacity};
    command.transform = state.world;
    command.globalZ = state.globalZ;
    list.add(std::move(command));
  }

 private:
  float id_ = 0;
};

// Lists the ids in the sequence the list holds them, which for these nodes is the order visit()
// reached them.
std::vector<float> order(const DrawList& list) {
  std::vector<float> ids;
  for (const DrawCommand& c : list.commands()) ids.push_back(c.quadSize.width);
  return ids;
}

const DrawCommand& commandOf(const DrawList& list, float id) {
  for (const DrawCommand& c : list.commands()) {
    if (c.quadSize.width == id) return c;
  }
  // After the failure is recorded a reference still has to be returned, so an empty static command
  // stands in and the test can go on to its other checks.
  static DrawCommand none;
  ADD_FAILURE() << "no command for " << id;
  return none;
}

TEST_F(NodeTest, DrawOrderFollowsLocalZAndArrival) {
  RefPtr<Marker> root(Marker::create(1));
  Marker* back = Marker::create(2);
  Marker* first = Marker::create(3);
  Marker* second = Marker::create(4);
  Marker* front = Marker::create(5);
  // Children are added out of z order on purpose, so that arrival order alone cannot give the
  // expected result.
  root->addChild(front, 10);
  root->addChild(first, 0);
  root->addChild(back, -1);
  root->addChild(second, 0);
  Marker* grandchild = Marker::create(6);
  back->addChild(grandchild, -5);  // below its own parent only
  DrawList list;
  root->visit(list, DrawState());
  // Children with negative z are drawn before their parent and the others after it. So back (2)
  // comes before the root (1), and the grandchild (6) at -5 comes before back but stays within
  // back's subtree.
  EXPECT_EQ(order(list), (std::vector<float>{6, 2, 1, 3, 4, 5}));

  // A z change re-sorts: the node goes after the siblings already at that z.
  first->setLocalZOrder(1);
  second->setLocalZOrder(1);
  front->setLocalZOrder(-2);
  list.clear();
  root->visit(list, DrawState());
  // front at -2 now leads, followed by back's subtree at -1, the root, and then the two nodes at z
  // 1 in the order they were changed.
  EXPECT_EQ(order(list), (std::vector<float>{5, 6, 2, 1, 3, 4}));
  // Re-sorting moves entries and must not lose or duplicate any.
  EXPECT_EQ(root->getChildren().size(), 4u);

  // An invisible node hides its whole subtree.
  back->setVisible(false);
  list.clear();
  root->visit(list, DrawState());
  EXPECT_EQ(order(list), (std::vector<float>{5, 1, 3, 4}));
}

TEST_F(NodeTest, DrawStateCarriesTransformOpacityTintAndGlobalZ) {
  RefPtr<Marker> root(Marker::create(1));
  Marker* child = Marker::create(2);
  root->addChild(child);
  root->setPosition(100, 0);
  root->setOpacity(128);
  root->setColor(Color3B{255, 0, 0});
  child->setPosition(0, 10);
  child->setOpacity(128);
  child->setGlobalZOrder(1);

  // In the first pass only the transform is inherited: the root's offset (100, 0) and the child's
  // (0, 10) add up to (100, 10), while opacity, colour and global z remain the child's own.
  DrawList list;
  root->visit(list, DrawState());
  EXPECT_EQ(commandOf(list, 2).color.a, 128);  // no cascade: its own opacity
  EXPECT_EQ(commandOf(list, 2).color.g, 255);
  EXPECT_EQ(commandOf(list, 2).globalZ, 1);
  EXPECT_EQ(commandOf(list, 1).globalZ, 0);
  Vec2 origin = commandOf(list, 2).transform.apply(Vec2(0, 0));
  EXPECT_EQ(origin, Vec2(100, 10));

  root->setCascadeOpacityEnabled(true);
  root->setCascadeColorEnabled(true);
  list.clear();
  root->visit(list, DrawState());
  // With cascading on, the opacities multiply as fractions of 255: 128 * 128 / 255 is 64. Green
  // becomes 255 * 0 / 255 = 0 under the red root.
  EXPECT_EQ(commandOf(list, 2).color.a, 64);
  EXPECT_EQ(commandOf(list, 2).color.g, 0);
  EXPECT_EQ(child->getOpacity(), 128);  // reads back what was set
}

// ---- life of actions and schedules ---------------------------------------------------------

TEST_F(NodeTest, RemovalWithCleanupStopsTheSubtreeWithoutKeepsItGoing) {
  for (bool cleanup : {true, false}) {
    SCOPED_TRACE(cleanup ? "with cleanup" : "without cleanup");
    // No scene is running here; schedules and actions advance with the runner's frames whether or
    // not the node has entered a scene.
    RefPtr<Node> parent(Node::create());
    // The test's own reference keeps the child, and through it the grandchild, alive after
    // removal, so what stops the work is cleanup and not destruction.
    RefPtr<Node> child(Node::create());
    Node* grandchild = Node::create();
    parent->addChild(child.get());
    child->addChild(grandchild);
    int ticks = 0;
    grandchild->schedule([&](float) { ++ticks; }, "tick");
    grandchild->runAction(act::moveBy(1.0, Vec2(60, 0)));
    frames(30);
    parent->removeChild(child.get(), cleanup);
    EXPECT_EQ(child->getParent(), nullptr);
    frames(30);
    // Thirty frames pass before the removal and thirty after it. Cleanup freezes both counts at
    // 30; otherwise the tick count and the one-second move of 60 units both reach 60.
    EXPECT_EQ(ticks, cleanup ? 30 : 60);
    EXPECT_EQ(grandchild->getPositionX(), cleanup ? 30 : 60);
    EXPECT_EQ(grandchild->isScheduled("tick"), !cleanup);
    // Without cleanup the callback is still armed and refers to ticks, a local of this pass, so it
    // is disarmed before that variable goes away.
    grandchild->unscheduleAllCallbacks();
  }
}

TEST_F(NodeTest, DestroyedNodeLeavesNoActionsOrSchedules) {
  bool destroyed = false;
  std::vector<Node*> told;
  // The hook holds a reference to the local vector told, so it has to be removed before the test
  // ends.
  int hook = Node::addDestroyHook([&](Node* n) { told.push_back(n); });
  Node* address = nullptr;
  {
    RefPtr<Node> n(Watched::create(&destroyed));
    address = n.get();
    n->runAction(act::repeatForever(act::delay(1)));
    n->schedule([](float) {}, "k");
    // Running a frame drains the autorelease pool, which leaves the RefPtr as the last owner; an
    // action or schedule that retained the node would keep destroyed from being set.
    frames(1);
  }
  Node::removeDestroyHook(hook);
  EXPECT_TRUE(destroyed);
  // Only the address is compared. The node is already gone and must not be dereferenced.
  EXPECT_EQ(told, std::vector<Node*>{address});
  EXPECT_EQ(runner().getActionManager().getNumberOfRunningActions(), 0u);
  EXPECT_EQ(runner().getScheduler().count(), 0u);
  // Further frames would call into freed memory if a stale entry had survived in either manager.
  frames(2);
}

TEST_F(NodeTest, PausingANodeStopsItsOwnWorkNotItsChildren) {
  RefPtr<Node> parent(Node::create());
  Node* child = Node::create();
  parent->addChild(child);
  int parentTicks = 0, childTicks = 0;
  parent->schedule([&](float) { ++parentTicks; }, "p");
  child->schedule([&](float) { ++childTicks; }, "c");
  parent->runAction(act::moveBy(1.0, Vec2(60, 0)));
  child->runAction(act::moveBy(1.0, Vec2(60, 0)));
  frames(10);
  parent->pause();
  // Actions queued while paused wait too.
  parent->runAction(act::rotateBy(kFrame, 90));
  frames(20);
  // The parent stands at its 10 frames while the child has run all 30; pausing does not descend
  // the tree.
  EXPECT_EQ(parentTicks, 10);
  EXPECT_EQ(childTicks, 30);
  EXPECT_EQ(parent->getPositionX(), 10);
  EXPECT_EQ(child->getPositionX(), 30);
  EXPECT_EQ(parent->getRotation(), 0);
  parent->resume();
  frames(50);
  // The 10 frames before the pause and the 50 after it make up the full second, so the paused 20
  // are neither counted nor caught up.
  EXPECT_EQ(parentTicks, 60);
  EXPECT_EQ(parent->getPositionX(), 60);
  EXPECT_EQ(parent->getRotation(), 90);
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
  Scene* scene = Scene::create();
  Node* a = Node::create();
  scene->addChild(a);
  EXPECT_FALSE(a->isRunning());
  // Being in a scene's tree is not enough: getScene() answers only once that scene is running.
  EXPECT_EQ(a->getScene(), nullptr);
  runner().runWithScene(scene);
  EXPECT_TRUE(a->isRunning());
  EXPECT_EQ(a->getScene(), scene);
  Node* late = Node::create();
  // A node added under a running one enters immediately, without waiting for the next frame.
  a->addChild(late);
  EXPECT_TRUE(late->isRunning());
  // Holds a across its removal, which drops the parent's reference, so its state can still be
  // asked.
  RefPtr<Node> keep(a);
  a->removeFromParent();
  EXPECT_FALSE(a->isRunning());
  EXPECT_FALSE(late->isRunning());
}

}  // namespace
}  // namespace coretest
