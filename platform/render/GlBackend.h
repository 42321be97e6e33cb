#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/render/RenderStats.h"
#include "platform/render/ShaderSource.h"

namespace engine {

struct DrawList;
struct FramePixels;
struct UIDrawList;

// The OpenGL side of the renderer: shaders, meshes, the frame's target and the
// passes. It draws a frame either into a target of its own, which Present copies
// to the window and which keeps the frame for reading back after that, or
// straight into the window's back buffer (no copy, nothing to read back).
// Needs a current GL 3.3 core or ES 3.0 context for its whole life.
class GlBackend {
 public:
  explicit GlBackend(GlslDialect dialect);
  ~GlBackend();
  GlBackend(const GlBackend&) = delete;
  GlBackend& operator=(const GlBackend&) = delete;

  // False when a shader or the frame target could not be made; error() says why.
  bool ok() const;
  const std::string& error() const;

  // Starts a frame of this size: clears it all with the list's colour, then
  // draws the list in its viewport. `intoWindow` draws into the window's back
  // buffer when it has a depth buffer (canDrawIntoWindow), else into the target.
  void Draw(const DrawList& list, glm::ivec2 pixels, bool intoWindow = false);
  bool canDrawIntoWindow() const;
  // Draws one more camera's list over the frame Draw started, in the list's
  // viewport only, after clearing the depth there (and the colour, if it asks).
  void DrawOver(const DrawList& list);
  // Draws the UI over the frame Draw made, in the same target (so it is read back
  // and presented with it).
  void DrawUi(const UIDrawList& list);
  // Copies the last frame to the window's back buffer (of this size), unless it
  // was drawn there.
  void Present(glm::ivec2 windowPixels);
  // The last frame drawn; false before the first and when it went straight into the window.
  bool ReadFrame(FramePixels& out) const;
  // The window's back buffer at the frame's size (before it is presented: an overlay's view).
  bool ReadWindow(FramePixels& out) const;
  // Marks the end of a frame handed to the window. The next Draw waits until the
  // GL has drawn that frame, so at most one frame is queued behind the one being
  // made (a software GL would otherwise queue many, each holding its own memory).
  void EndFrame();
  // Waits for the GL to finish the work handed to it.
  void Finish();
  const RenderStats& stats() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
