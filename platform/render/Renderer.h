#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/WindowSettings.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameTimes.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Screenshot.h"

namespace engine {

class Camera;
class Engine;
class GlBackend;
class SdlWindow;
struct FramePixels;

// The engine module that shows the loaded scenes in a window:
//
//   auto& renderer = engine.Module<Renderer>();
//   if (!renderer.CreateWindow(settings)) ...     // no window: a headless run
//   renderer.RequestScreenshot({"shot.png", 120});
//   ... engine.Tick(dt) ...; stop when renderer.quitRequested()
//   renderer.FinishScreenshots();
//
// Without CreateWindow it does nothing at all: no window, no GL call. Once the
// window is open it pumps the window's events in the engine's Input phase
// (forwarding focus changes to Engine::SendApplicationFocus) and draws in the
// Render phase: the active mesh renderers, blob shadows and particles of every
// loaded scene, through every enabled camera in drawing order (Camera::DrawOrder),
// each in its rectangle of the frame, then the UI (UIDrawListBuilder's list for
// the window's size) over them, in the same frame that screenshots read.
class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Opens the window and sets up the GL side; hooks into the current engine when
  // there is one. False (reasons in the log) when no window or context could be made.
  bool CreateWindow(const WindowSettings& settings = {});
  void DestroyWindow();
  bool hasWindow() const { return backend_ != nullptr; }
  // Null while there is no window. Add listeners here (input).
  SdlWindow* window() const { return window_.get(); }
  bool isGles() const;

  // Delivers the window's pending events (run by the Input phase hook).
  void PumpEvents();
  bool quitRequested() const;

  // Simulates the particles, draws one frame (the scene, then the UI), writes a
  // screenshot asked for this frame and presents the frame (run by the Render
  // phase hook).
  void RenderFrame();

  // Draws over every frame, after the scene and before the frame is presented
  // (the debug panel). Overlays draw in the order they were added, into the
  // window's own framebuffer, so screenshots and ReadFrame never show them.
  // `release` runs once, with the context current, if the window closes while
  // the overlay is still added (free its GL objects there). Returns an id for
  // RemoveOverlay; 0 when there is no window.
  int AddOverlay(std::function<void()> draw, std::function<void()> release = {});
  void RemoveOverlay(int id);

  // The last frame drawn, or false when none has been or it went straight into
  // the window (RenderSettings::drawIntoWindow).
  bool ReadFrame(FramePixels& out) const;
  // What the window is about to show, overlays drawn so far included: for an
  // overlay's draw only (before the frame is presented, the back buffer holds it).
  bool ReadWindowBeforePresent(FramePixels& out) const;
  // PNG of the last frame drawn.
  bool SaveScreenshot(const std::string& path) const;
  // Writes a PNG of frame N once it is drawn, or of the last frame at FinishScreenshots.
  void RequestScreenshot(ScreenshotRequest request);
  // Ends the request: writes a last-frame screenshot now. False when the request
  // was not fulfilled (its frame never came, or the file could not be written).
  bool FinishScreenshots();

  RenderSettings& settings() { return settings_; }
  const RenderStats& lastFrameStats() const;
  // Waits for the GL to finish drawing (benchmarks).
  void FinishGpuWork();
  // Every presented frame's time; the app reports its pacing sleeps here.
  FrameTimes& frameTimes() { return frameTimes_; }

 private:
  class EventForwarder;
  struct Overlay {
    int id;
    std::function<void()> draw;
    std::function<void()> release;
  };

  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<GlBackend> backend_;
  std::unique_ptr<EventForwarder> forwarder_;
  Engine* engine_ = nullptr;
  int inputHook_ = 0;
  int renderHook_ = 0;
  int suspendedHook_ = 0;
  RenderSettings settings_;
  std::vector<DrawList> drawLists_;  // one per camera, kept from frame to frame
  std::vector<Camera*> cameras_;     // the drawing order, kept from frame to frame
  std::vector<Overlay> overlays_;
  int nextOverlayId_ = 1;
  std::optional<ScreenshotRequest> screenshot_;
  std::optional<bool> screenshotResult_;  // once the request was served
  FrameTimes frameTimes_;
};

}  // namespace engine
