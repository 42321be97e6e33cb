/*
 * Gathers the graphics of the canvases into one list of triangles. Each call empties the builder's
 * own list, then walks the registry's canvases in draw order with a single emitter. The emitter's
 * writer appends to that same list, so the order of the walk is the order of painting.
 */
#include "platform/ui/UIDrawListBuilder.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIGeometryWriter.h"
#include "platform/ui/UITreeWalk.h"

namespace engine {
namespace {

class GraphicEmitter : public UINodeVisitor {
 public:
  explicit GraphicEmitter(UIDrawList& list) : writer_(list) {}

  void VisitNode(const UINode& node) override {
    if (node.alpha <= 0.0f) return;  // unseen, as is all below it: alphas only multiply
    for (const auto& component : node.object->components()) {
      auto* graphic = dynamic_cast<Graphic*>(component.get());
      if (!graphic || graphic->IsDestroyed() || !graphic->isActiveAndEnabled()) continue;
      // Each graphic is an element of its own, so dropping one in EndElement leaves the object's
      // others in place.
      writer_.BeginElement(node.frame, node.alpha);
      graphic->Emit(writer_, node.frame.rect);
      writer_.EndElement();
    }
  }

 private:
  UIGeometryWriter writer_;
};

}  // namespace

const UIDrawList& UIDrawListBuilder::BuildDrawList(int screenWidth, int screenHeight) {
  list_.Clear();
  list_.screenWidth = screenWidth;
  list_.screenHeight = screenHeight;
  const glm::vec2 screen(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
  GraphicEmitter emitter(list_);
  for (Canvas* canvas : Engine::Current().Module<CanvasRegistry>().DrawOrder()) WalkCanvas(*canvas, screen, emitter);
  // A picture set with no triangles after it leaves an empty run. SetTexture reuses such a run, so
  // only the last can be empty.
  if (!list_.commands.empty() && list_.commands.back().indexCount == 0) list_.commands.pop_back();
  return list_;
}

}  // namespace engine
