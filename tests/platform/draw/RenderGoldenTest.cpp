// Pixels drawn into small render textures, case by case.

#include <gtest/gtest.h>

#include <functional>

#include "DrawTestSupport.h"
#include "platform/draw/Renderer.h"
#include "platform/draw/RenderTexture.h"
#include "platform/draw/Sprite.h"

using namespace platform;
using namespace draw_test;

namespace {

// Rows count down from the top while nodes are placed with y up, so in the 8 x 8 canvas world row
// r is pixel row 7 - r.
struct Expect {
  int x, y;  // pixel, (0, 0) top-left
  Color4B colour;
};

// One drawing and the pixels it must leave. The textures are lent for the call and belong to the
// test.
struct GoldenCase {
  const char* name;
  Color4F clear;
  // Draws into the 8 x 8 canvas (between begin and end, or as it likes).
  std::function<void(RenderTexture&, Texture* colours, Texture* white)> draw;
  // Only these pixels are compared, so a case also lists neighbours that must stay untouched.
  std::vector<Expect> expected;
};

Sprite* spriteAt(Texture* texture, float x, float y) {
  Sprite* s = Sprite::createWithTexture(texture);
  s->setPosition(x, y);
  return s;
}

// Nothing is cleared here, so repeated calls on one canvas add to the same picture.
void drawOne(RenderTexture& rt, Node* node) {
  rt.begin();
  rt.visitNode(node);
  rt.end();
}

constexpr Color4F kTransparent{0, 0, 0, 0};
constexpr Color4F kOpaqueBlack{0, 0, 0, 1};

std::vector<GoldenCase> goldenCases() {
  return {
      {"anchor at the centre by default", kTransparent,
       [](RenderTexture& rt, Texture* c, Texture*) { drawOne(rt, spriteAt(c, 4, 4)); },
       {{3, 3, kRed}, {4, 3, kGreen}, {3, 4, kBlue}, {4, 4, kWhite}, {2, 3, kClear}, {5, 4, kClear}}},
      {"anchor bottom-left, y up", kTransparent,
       [](RenderTexture& rt, Texture* c, Texture*) {
         // The sprite covers world rows 2 and 3, which are pixel rows 5 and 4; its red top row is
         // therefore expected at row 4.
         Sprite* s = spriteAt(c, 2, 2);
         s->setAnchorPoint(Vec2(0, 0));
         drawOne(rt, s);
       },
       {{2, 4, kRed}, {3, 4, kGreen}, {2, 5, kBlue}, {3, 5, kWhite}, {2, 3, kClear}, {2, 6, kClear}}},
      {"scale 2 covers four times the pixels", kTransparent,
       [](RenderTexture& rt, Texture* c, Texture*) {
         Sprite* s = spriteAt(c, 0, 0);
         s->setAnchorPoint(Vec2(0, 0));
         // Only the outer corners are checked. Their centres lie a quarter texel from the
         // picture's edge, outside the first texel centre, so they stay pure while pixels further
         // in are mixed.
         s->setScale(2);
         drawOne(rt, s);
       },
       {{0, 4, kRed}, {3, 4, kGreen}, {0, 7, kBlue}, {3, 7, kWhite}, {4, 4, kClear}, {0, 3, kClear}}},
      {"a node that is not the canvas's child keeps its world transform", kTransparent,
       [](RenderTexture& rt, Texture* c, Texture*) {
         // The parent is never visited, yet its transform must count: the dish's 2 x 2 box doubles
         // to 4 x 4 and starts at (2, 2), covering columns and rows 2 to 5.
         RefPtr<Node> table(Node::create());
         table->setPosition(2, 2);
         table->setScale(2);
         Sprite* dish = spriteAt(c, 0, 0);
         dish->setAnchorPoint(Vec2(0, 0));
         table->addChild(dish);
         drawOne(rt, dish);  // the dish alone, where its parent puts it
       },
       {{2, 2, kRed}, {5, 2, kGreen}, {2, 5, kBlue}, {5, 5, kWhite}, {1, 2, kClear}, {6, 5, kClear},
        {2, 1, kClear}, {5, 6, kClear}}},
      {"rotation 90 degrees clockwise", kTransparent,
       [](RenderTexture& rt, Texture* c, Texture*) {
         Sprite* s = spriteAt(c, 4, 4);
         // The top-left texel moves to the top right, so red is expected at (4, 3).
         s->setRotation(90);
         drawOne(rt, s);
       },
       {{3, 3, kBlue}, {4, 3, kRed}, {4, 4, kGreen}, {3, 4, kWhite}, {2, 3, kClear}, {5, 4, kClear}}},
      {"flip x mirrors the columns", kTransparent,
       [](RenderTexture& rt, Texture* c, Texture*) {
         Sprite* s = spriteAt(c, 4, 4);
         // The mirroring happens inside the sprite's own box, so the sprite still covers columns 3
         // and 4.
         s->setFlippedX(true);
         drawOne(rt, s);
       },
       {{3, 3, kGreen}, {4, 3, kRed}, {3, 4, kWhite}, {4, 4, kBlue}}},
      {"flip y mirrors the rows", kTransparent,
       [](RenderTexture& rt, Texture* c, Texture*) {
         Sprite* s = spriteAt(c, 4, 4);
         s->setFlippedY(true);
         drawOne(rt, s);
       },
       {{3, 3, kBlue}, {4, 3, kWhite}, {3, 4, kRed}, {4, 4, kGreen}}},
      {"source rectangle picks one texel", kTransparent,
       [](RenderTexture& rt, Texture* c, Texture*) {
         // Source rectangles count texels from the top left, so (1, 0) is green. At world row 5 it
         // lands on pixel row 7 - 5 = 2.
         Sprite* s = Sprite::createWithTexture(c, Rect(1, 0, 1, 1));
         s->setAnchorPoint(Vec2(0, 0));
         s->setPosition(5, 5);
         drawOne(rt, s);
       },
       {{5, 2, kGreen}, {4, 2, kClear}, {5, 3, kClear}}},
      {"opacity over opaque black", kOpaqueBlack,
       [](RenderTexture& rt, Texture*, Texture* w) {
         Sprite* s = spriteAt(w, 4, 4);
         // White at 128 of 255 adds 128 to black's 0, while alpha fills up to 255 again: 128 +
         // 127.
         s->setOpacity(128);
         drawOne(rt, s);
       },
       {{4, 4, Color4B{128, 128, 128, 255}}, {1, 1, kBlack}}},
      {"tint multiplies the colour", kTransparent,
       [](RenderTexture& rt, Texture* c, Texture*) {
         Sprite* s = spriteAt(c, 4, 4);
         // The tint leaves alpha alone: red is halved to 128, and blue times 0 becomes opaque
         // black, not a hole.
         s->setColor(Color3B{128, 255, 0});
         drawOne(rt, s);
       },
       {{3, 3, Color4B{128, 0, 0, 255}}, {4, 3, kGreen}, {3, 4, Color4B{0, 0, 0, 255}},
        {4, 4, Color4B{128, 255, 0, 255}}}},
      {"later children draw on top, negative z below the parent", kTransparent,
       [](RenderTexture& rt, Texture* c, Texture* w) {
         Sprite* parent = spriteAt(w, 4, 4);
         Sprite* under = Sprite::createWithTexture(c, Rect(0, 0, 1, 1));  // red
         under->setPosition(1, 1);
         under->setScale(2);
         parent->addChild(under, -1);
         Sprite* over = Sprite::createWithTexture(c, Rect(0, 1, 1, 1));  // blue
         // A child's position counts from its parent's lower-left corner. The parent, centred on
         // (4, 4), starts at (3, 3), so (1, 1) is world (4, 4), which is pixel (4, 3).
         over->setPosition(1, 1);
         over->setAnchorPoint(Vec2(0, 0));
         parent->addChild(over, 2);
         drawOne(rt, parent);
       },
       // parent (white) covers 3..4; under (red, 2x2 centred on the parent's centre) is hidden;
       // over (blue) sits on the parent's top-right pixel.
       {{3, 4, kWhite}, {4, 3, kBlue}, {3, 3, kWhite}}},
      {"global z beats tree order", kTransparent,
       [](RenderTexture& rt, Texture* c, Texture*) {
         Node* root = Node::create();
         Sprite* red = Sprite::createWithTexture(c, Rect(0, 0, 1, 1));
         red->setPosition(4, 4);
         red->setScale(4);
         // Both squares cover the same 4 x 4 pixels. Blue has the higher local z and would win in
         // tree order, so red can only show through its global z.
         red->setGlobalZOrder(1);
         Sprite* blue = Sprite::createWithTexture(c, Rect(0, 1, 1, 1));
         blue->setPosition(4, 4);
         blue->setScale(4);
         root->addChild(red, 0);
         root->addChild(blue, 5);
         drawOne(rt, root);
       },
       {{3, 3, kRed}, {5, 5, kRed}}},
      {"the eraser cuts a hole and adds no colour", kOpaqueBlack,
       [](RenderTexture& rt, Texture*, Texture* w) {
         rt.clear(Color4F{1, 1, 1, 1});
         Sprite* hole = spriteAt(w, 4, 4);
         // The red tint must leave no trace, since the eraser uses only the sprite's alpha.
         hole->setColor(Color3B{255, 0, 0});
         hole->setBlendMode(BlendMode::Eraser);
         drawOne(rt, hole);
         Sprite* half = spriteAt(w, 1, 1);
         // The erased share is 128 of 255, so 127 is left in all four channels; alpha shrinks with
         // the colour because pixels are premultiplied.
         half->setOpacity(128);
         half->setBlendMode(BlendMode::Eraser);
         drawOne(rt, half);
       },
       {{3, 3, kClear}, {4, 4, kClear}, {5, 4, kWhite}, {0, 7, Color4B{127, 127, 127, 127}}}},
      {"additive adds onto what is there", kTransparent,
       [](RenderTexture& rt, Texture* c, Texture*) {
         // Half red is stored as 128. The green texel then adds 255 to green and to alpha, and
         // alpha stops at 255 instead of wrapping.
         rt.clear(Color4F{0.5f, 0, 0, 1});
         Sprite* green = Sprite::createWithTexture(c, Rect(1, 0, 1, 1));
         green->setAnchorPoint(Vec2(0, 0));
         green->setPosition(4, 4);
         green->setBlendMode(BlendMode::Additive);
         drawOne(rt, green);
       },
       {{4, 3, Color4B{128, 255, 0, 255}}, {0, 0, Color4B{128, 0, 0, 255}}}},
      {"no clear: drawings build up", kTransparent,
       [](RenderTexture& rt, Texture* c, Texture*) {
         // The first sprite fills the top-left corner and must survive the second begin and end,
         // which draw in the opposite corner.
         drawOne(rt, spriteAt(c, 1, 7));
         drawOne(rt, spriteAt(c, 7, 1));
       },
       {{0, 0, kRed}, {7, 7, kWhite}, {4, 4, kClear}}},
      {"clip rectangle limits a command", kTransparent,
       [](RenderTexture& rt, Texture*, Texture* w) {
         DrawCommand cmd;
         cmd.texture = w;
         cmd.sourceRect = Rect(0, 0, 2, 2);
         // The 2 x 2 texels are stretched over the whole canvas, so the clip alone decides what
         // stays clear. World rows 2 to 5 are pixel rows 5 to 2.
         cmd.quadSize = Size(8, 8);
         cmd.clipped = true;
         cmd.clip = Rect(2, 2, 3, 4);  // world: columns 2..4, world rows 2..5
         DrawList list;
         list.add(cmd);
         Renderer::render(list, rt.target());
       },
       {{2, 2, kWhite}, {4, 5, kWhite}, {1, 3, kClear}, {5, 3, kClear}, {2, 1, kClear}, {2, 6, kClear}}},
      {"solid rotated quad", kTransparent,
       [](RenderTexture& rt, Texture*, Texture*) {
         Node* n = Node::create();  // the command only needs a transform
         n->setPosition(4, 4);
         n->setRotation(45);
         DrawCommand cmd;
         cmd.color = Color4B{0, 0, 255, 255};
         cmd.quadSize = Size(4, 4);
         AffineTransform centre;
         // A command's quad starts at its origin, so it is shifted by half its size first and
         // turned about its middle afterwards. The corners then reach about 2.8 from (4, 4), which
         // leaves (1, 1) and (6, 6) clear.
         centre.tx = -2;
         centre.ty = -2;
         cmd.transform = n->nodeToParentTransform() * centre;
         DrawList list;
         list.add(cmd);
         Renderer::render(list, rt.target());
       },
       {{3, 3, kBlue}, {4, 4, kBlue}, {1, 1, kClear}, {6, 6, kClear}}},
      {"custom command draws a seamless textured mesh", kTransparent,
       [](RenderTexture& rt, Texture* c, Texture*) {
         DrawCommand cmd;
         // The lambda captures this reference by value, so the texture lives as long as the
         // command that draws it.
         RefPtr<Texture> texture = c;
         cmd.custom = [texture](RenderTarget& target, const DrawCommand&) {
           // Two triangles: world (2,2)-(6,6), texels (0,0)-(2,2), top-left texel at the top.
           using V = RenderTarget::Vertex;
           // Positions have y up but texels count down, so the upper corners at y = 6 take texel
           // row 0.
           std::vector<V> mesh = {V{{2, 6}, {0, 0}}, V{{6, 6}, {2, 0}}, V{{6, 2}, {2, 2}},
                                  V{{2, 6}, {0, 0}}, V{{6, 2}, {2, 2}}, V{{2, 2}, {0, 2}}};
           // Pixel (3, 3) samples texel position (0.75, 0.75), a quarter of the way from red
           // towards its neighbours. Red and white weigh 0.5625 + 0.0625, giving 159; green and
           // white weigh 0.1875 + 0.0625, giving 63, and blue does the same.
           target.drawTriangles(texture.get(), mesh, Color4B{255, 255, 255, 255});
           // Without a texture the texel coordinates are not needed. The unit square at the origin
           // is pixel (0, 7).
           std::vector<V> dot = {V{{0, 0}, {}}, V{{1, 0}, {}}, V{{1, 1}, {}}, V{{0, 0}, {}}, V{{1, 1}, {}}, V{{0, 1}, {}}};
           target.drawTriangles(nullptr, dot, Color4B{0, 0, 255, 255});
         };
         DrawList list;
         list.add(cmd);
         Renderer::render(list, rt.target());
       },
       {{2, 2, kRed}, {5, 2, kGreen}, {2, 5, kBlue}, {5, 5, kWhite}, {1, 1, kClear}, {6, 6, kClear},
        // on the shared diagonal: bilinear mixes, fully opaque (no seam)
        {3, 3, Color4B{159, 63, 63, 255}}, {4, 4, Color4B{159, 191, 191, 255}}, {0, 7, kBlue}, {1, 7, kClear}}},
  };
}

class RenderGoldenTest : public DrawFixture {};

TEST_F(RenderGoldenTest, Cases) {
  RefPtr<Texture> colours = Texture::createFromImage(quadColours(), "colours");
  RefPtr<Texture> white = Texture::createFromImage(solidImage(2, 2, kWhite), "white");
  for (const auto& c : goldenCases()) {
    // Each case gets a new canvas, so no drawing leaks into the next, while the two textures are
    // shared by all.
    RefPtr<RenderTexture> rt = RenderTexture::create(8, 8);
    rt->clear(c.clear);
    c.draw(*rt, colours.get(), white.get());
    for (const auto& e : c.expected) {
      EXPECT_EQ(rt->pixel(e.x, e.y), e.colour) << c.name << " at " << e.x << "," << e.y;
    }
    // Lets go of the autoreleased objects case by case, so they do not pile up until the teardown.
    AutoreleasePool::drain();
  }
}

TEST_F(RenderGoldenTest, SavedPictureDecodesWithSameSizeAndAlpha) {
  RefPtr<RenderTexture> rt = RenderTexture::create(6, 3);
  rt->clear(Color4F{0, 0, 0, 0});
  RefPtr<Texture> half = Texture::createFromImage(solidImage(2, 1, Color4B{0, 100, 0, 128}));
  Sprite* s = Sprite::createWithTexture(half.get());
  s->setAnchorPoint(Vec2(0, 0));
  // The canvas is 3 high, so world row 2 is the top pixel row and the sprite fills columns 1 and 2
  // of row 0.
  s->setPosition(1, 2);
  drawOne(*rt, s);
  ASSERT_TRUE(rt->saveToFile("dish.png", ImageFormat::PNG));
  auto decoded = Image::decodeFile(writable_.file("dish.png"));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 6);
  EXPECT_EQ(decoded->height, 3);
  EXPECT_EQ(decoded->pixel(1, 0).a, 128);
  // Saving divides by alpha and loading multiplies again: 100 at alpha 128 is stored as about 199,
  // and the way back may miss by one.
  EXPECT_NEAR(decoded->pixel(1, 0).g, 100, 1);
  EXPECT_EQ(decoded->pixel(0, 0), kClear);
  EXPECT_EQ(decoded->pixel(1, 1), kClear);

  ASSERT_TRUE(rt->saveToFile("dish.jpg", ImageFormat::JPEG));
  auto jpeg = Image::decodeFile(writable_.file("dish.jpg"));
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->width, 6);
  // JPEG has no alpha, so even a clear pixel comes back opaque.
  EXPECT_EQ(jpeg->pixel(0, 0).a, 255);

  RefPtr<RenderTexture> same = RenderTexture::createWithFormatOf(*decoded);
  ASSERT_TRUE(same);
  EXPECT_EQ(same->pixelWidth(), 6);
  EXPECT_EQ(same->pixelHeight(), 3);
  EXPECT_EQ(same->pixel(5, 2), kClear);

  // A name that leads out of the writable folder, or an empty one, must be refused with false.
  EXPECT_FALSE(rt->saveToFile("../escape.png"));
  EXPECT_FALSE(rt->saveToFile(""));
}

TEST_F(RenderGoldenTest, RenderTextureShowsItsPictureAsANodeAndThroughASprite) {
  RefPtr<RenderTexture> canvas = RenderTexture::create(4, 4);
  canvas->clear(Color4F{0, 0, 1, 1});
  // As a node the canvas is centred on its position, so its 4 x 4 pixels cover 2 to 5 on the
  // screen.
  canvas->setPosition(4, 4);
  RefPtr<RenderTexture> screen = RenderTexture::create(8, 8);
  drawOne(*screen, canvas.get());
  EXPECT_EQ(screen->pixel(2, 2), kBlue);
  EXPECT_EQ(screen->pixel(5, 5), kBlue);
  EXPECT_EQ(screen->pixel(1, 1), kClear);

  // Drawing into the canvas later is seen through the same texture (no stale copy).
  RefPtr<Texture> white = Texture::createFromImage(solidImage(1, 1, kWhite));
  Sprite* dot = Sprite::createWithTexture(white.get());
  dot->setAnchorPoint(Vec2(0, 0));
  dot->setPosition(0, 3);  // top-left pixel of the canvas
  drawOne(*canvas, dot);
  Sprite* shown = canvas->getSprite();
  shown->setAnchorPoint(Vec2(0, 0));
  shown->setPosition(0, 0);
  // Drawing does not clear, so the canvas shown earlier has to be wiped before the sprite is
  // checked.
  screen->clear(Color4F{0, 0, 0, 0});
  // The 4-high sprite stands on the bottom of the screen and covers rows 4 to 7, so the dot in the
  // canvas's top row must appear at row 4.
  drawOne(*screen, shown);
  EXPECT_EQ(screen->pixel(0, 4), kWhite);  // upright: the canvas's top row is on top
  EXPECT_EQ(screen->pixel(0, 7), kBlue);
}

}  // namespace
