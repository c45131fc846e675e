/*
 * Renders a draw list into an off-screen target and returns its pixels as an image; a node is
 * first visited into a list of its own.
 */
#include "platform/draw/Screenshot.h"

#include "platform/draw/Renderer.h"

namespace platform {

Image renderToImage(const DrawList& list, int width, int height, Color4F background) {
  if (width < 1 || height < 1) return Image();
  RenderTarget target(width, height);
  RenderOptions options;
  options.background = background;
  Renderer::render(list, target, options);
  return target.toImage();
}

Image renderNodeToImage(Node* node, int width, int height, Color4F background) {
  DrawList list;
  if (node) {
    DrawState parent;
    // Starting from the parent's world transform keeps the node's own world position.
    if (Node* p = node->getParent()) parent.world = p->nodeToWorldTransform();
    node->visit(list, parent);
  }
  return renderToImage(list, width, height, background);
}

}  // namespace platform
