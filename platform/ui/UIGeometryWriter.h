#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "platform/ui/Rect.h"
#include "platform/ui/UIFrame.h"

namespace engine {

class Sprite;
struct UIDrawList;

// What a graphic writes its triangles through: points in the element's own space
// become screen pixels (through the camera for a world-space canvas), colours take
// the element's alpha, and triangles that share a picture join one draw command.
class UIGeometryWriter {
 public:
  explicit UIGeometryWriter(UIDrawList& list) : list_(list) {}

  // An element's geometry is kept only if all of it is in front of the camera and
  // some of it is not fully transparent (blending that adds nothing still costs a
  // software rasteriser every pixel it covers).
  void BeginElement(const UIFrame& frame, float alpha);
  void EndElement();

  // The picture of the triangles that follow (null: plain colour).
  void SetTexture(const std::shared_ptr<const Sprite>& texture);
  std::uint32_t AddVertex(glm::vec2 local, glm::vec2 uv, glm::vec4 color);
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // A rectangle of the element's space; uv given at its lower-left and upper-right corners.
  void AddQuad(const Rect& local, glm::vec2 uvLowerLeft, glm::vec2 uvUpperRight, glm::vec4 color);

 private:
  UIDrawList& list_;
  UIFrame frame_;
  bool screenSpace_ = true;
  // On a screen-space canvas a point of the plane lands at origin + x * alongX + y * alongY.
  glm::vec2 origin_{0.0f}, alongX_{1.0f, 0.0f}, alongY_{0.0f, 1.0f};
  float alpha_ = 1.0f;
  bool hidden_ = false;
  bool seen_ = false;  // a corner with some opacity was written
  std::size_t vertexMark_ = 0, indexMark_ = 0, commandMark_ = 0;
  std::uint32_t lastCommandCount_ = 0;
};

}  // namespace engine
