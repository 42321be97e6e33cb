/*
 * Turns the geometry of one element at a time into screen-space vertices, indices and draw
 * commands in a shared list. BeginElement notes how long the list's buffers are, the Add methods
 * append to them, and EndElement either keeps the additions or cuts the buffers back to those
 * marks. Calls therefore come as BeginElement, drawing, EndElement, without nesting, as there is
 * one set of marks.
 */
#include "platform/ui/UIGeometryWriter.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UIDrawList.h"

namespace engine {

void UIGeometryWriter::BeginElement(const UIFrame& frame, float alpha) {
  frame_ = frame;
  screenSpace_ = !frame.canvas || frame.canvas->renderMode == RenderMode::ScreenSpaceOverlay;
  // glm matrices are column-major: columns 0 and 1 are the images of the x and y axes, column 3
  // that of the origin.
  alongX_ = glm::vec2(frame.toWorld[0]);
  alongY_ = glm::vec2(frame.toWorld[1]);
  origin_ = glm::vec2(frame.toWorld[3]);
  alpha_ = alpha;
  hidden_ = false;
  seen_ = false;
  vertexMark_ = list_.vertices.size();
  indexMark_ = list_.indices.size();
  commandMark_ = list_.commands.size();
  // An element may extend the run already open. Cutting the commands back cannot undo that, so the
  // run's count is kept too.
  lastCommandCount_ = list_.commands.empty() ? 0 : list_.commands.back().indexCount;
}

void UIGeometryWriter::EndElement() {
  if (!hidden_ && seen_) return;
  // Part of it is behind the camera, or all of it is see-through: none of it is drawn.
  list_.vertices.resize(vertexMark_);
  list_.indices.resize(indexMark_);
  list_.commands.resize(commandMark_);
  if (!list_.commands.empty()) list_.commands.back().indexCount = lastCommandCount_;
  hidden_ = false;
}

void UIGeometryWriter::SetTexture(const std::shared_ptr<const Sprite>& texture) {
  if (!list_.commands.empty() && list_.commands.back().texture == texture) return;
  if (!list_.commands.empty() && list_.commands.back().indexCount == 0) {
    list_.commands.back().texture = texture;  // an empty run takes the new picture
    return;
  }
  UIDrawCommand command;
  command.texture = texture;
  command.firstIndex = static_cast<std::uint32_t>(list_.indices.size());
  list_.commands.push_back(std::move(command));
}

std::uint32_t UIGeometryWriter::AddVertex(glm::vec2 local, glm::vec2 uv, glm::vec4 color) {
  glm::vec2 position = origin_ + alongX_ * local.x + alongY_ * local.y;
  // The canvas is not null here, since BeginElement treats a frame without one as screen space.
  if (!screenSpace_) {
    const glm::vec3 world(frame_.toWorld * glm::vec4(local, 0.0f, 1.0f));
    glm::vec3 screen;
    if (frame_.canvas->WorldToScreenPoint(world, screen)) {
      position = glm::vec2(screen);
    } else {
      // The vertex is still written, so the indices returned to the graphic stay consistent until
      // EndElement drops them all.
      hidden_ = true;
    }
  }
  // For example, a colour alpha of 0.5 in an element of alpha 0.5 is written as 0.25.
  color.a *= alpha_;
  seen_ = seen_ || color.a > 0.0f;
  list_.vertices.push_back({position, uv, color});
  return static_cast<std::uint32_t>(list_.vertices.size() - 1);
}

void UIGeometryWriter::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  if (list_.commands.empty()) SetTexture(nullptr);
  list_.indices.insert(list_.indices.end(), {a, b, c});
  list_.commands.back().indexCount += 3;
}

void UIGeometryWriter::AddQuad(const Rect& local, glm::vec2 uvLowerLeft, glm::vec2 uvUpperRight, glm::vec4 color) {
  const std::uint32_t a = AddVertex(local.min(), uvLowerLeft, color);
  const std::uint32_t b = AddVertex({local.x, local.y + local.height}, {uvLowerLeft.x, uvUpperRight.y}, color);
  const std::uint32_t c = AddVertex(local.max(), uvUpperRight, color);
  const std::uint32_t d = AddVertex({local.x + local.width, local.y}, {uvUpperRight.x, uvLowerLeft.y}, color);
  // The corners go round from the lower left by way of the upper left, and both triangles share
  // the diagonal a to c.
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

}  // namespace engine
