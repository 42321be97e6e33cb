/*
 * Runs the window from the engine's frame phases: hooks deliver its events and draw the frame, one
 * draw list per camera, then the UI, then overlays after the frame is presented to the window's
 * framebuffer. CreateWindow stores window and backend in members only once both have succeeded,
 * and DestroyWindow takes them down in an order that keeps the GL context alive until the GL
 * objects are gone. A non-null backend_ is the sign of an open window that drawing, overlays and
 * reading back test. A screenshot is a request plus a result, filled by RenderFrame or, at the
 * latest, by FinishScreenshots.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/app/Window.h"
#include "platform/app/WindowListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameCollector.h"
#include "platform/render/FramePixels.h"
#include "platform/render/GlBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIDrawListBuilder.h"

namespace engine {

// Keeps the Screen's size and the game's focus in step with the window.
class Renderer::EventForwarder : public WindowListener {
 public:
  explicit EventForwarder(Renderer& renderer) : renderer_(renderer) {}
  void OnFocusChanged(bool hasFocus) override {
    if (renderer_.engine_) renderer_.engine_->SendApplicationFocus(hasFocus);
  }
  void OnShownChanged(bool shown) override {
    if (!renderer_.engine_) return;
    renderer_.engine_->SetSuspended(!shown);
    Log::Info(shown ? "window shown: the game goes on" : "window hidden: the game holds");
  }
  void OnResized(int pixelWidth, int pixelHeight) override {
    Screen::width = pixelWidth;
    Screen::height = pixelHeight;
  }

 private:
  Renderer& renderer_;
};

Renderer::Renderer() = default;

Renderer::~Renderer() { DestroyWindow(); }

bool Renderer::CreateWindow(const WindowSettings& settings) {
  // A second call replaces the window; if the new one then fails, none is left open.
  DestroyWindow();
  auto window = std::make_unique<SdlWindow>();
  if (!window->Open(settings)) return false;
  auto backend = std::make_unique<GlBackend>(window->isGles() ? GlslDialect::Es300 : GlslDialect::Core330);
  if (!backend->ok()) {
    Log::Error("renderer: " + backend->error());
    backend.reset();
    return false;
  }
  window_ = std::move(window);
  backend_ = std::move(backend);
  forwarder_ = std::make_unique<EventForwarder>(*this);
  window_->AddListener(*forwarder_);
  // Set at once, so that code running before the first RenderFrame already sees the real size.
  const glm::ivec2 pixels = window_->drawableSize();
  Screen::width = pixels.x;
  Screen::height = pixels.y;
  // Without a current engine no hooks exist, and the caller runs PumpEvents and RenderFrame
  // itself.
  if (Engine::HasCurrent()) {
    engine_ = &Engine::Current();
    inputHook_ = engine_->AddPhaseHook(FramePhase::Input, [this] { PumpEvents(); });
    // A hidden game must still receive events, because OnShownChanged is what lifts the
    // suspension.
    suspendedHook_ = engine_->AddPhaseHook(FramePhase::WhileSuspended, [this] { PumpEvents(); });
    renderHook_ = engine_->AddPhaseHook(FramePhase::Render, [this] { RenderFrame(); });
  }
  return true;
}

void Renderer::DestroyWindow() {
  if (engine_) {
    engine_->RemovePhaseHook(inputHook_);
    engine_->RemovePhaseHook(renderHook_);
    engine_->RemovePhaseHook(suspendedHook_);
    // A game without its window is not held by it.
    engine_->SetSuspended(false);
  }
  // Cleared so that a repeated call, such as the destructor's after an explicit DestroyWindow,
  // touches no engine.
  engine_ = nullptr;
  inputHook_ = renderHook_ = suspendedHook_ = 0;
  // The release callbacks and the backend's teardown below free GL objects, which needs this
  // window's context to be current.
  if (window_) window_->MakeCurrent();
  // An overlay may add or remove overlays while it lets go.
  while (!overlays_.empty()) {
    // Moving the list out keeps this loop valid while callbacks change overlays_; whatever they
    // add is released by the next round of the outer loop.
    std::vector<Overlay> left = std::move(overlays_);
    overlays_.clear();
    for (Overlay& overlay : left) {
      if (overlay.release) overlay.release();
    }
  }
  backend_.reset();  // its GL objects go while the context still lives
  if (window_ && forwarder_) window_->RemoveListener(*forwarder_);
  forwarder_.reset();
  window_.reset();
}

bool Renderer::isGles() const { return window_ && window_->isGles(); }

void Renderer::PumpEvents() {
  if (window_) window_->PumpEvents();
}

bool Renderer::quitRequested() const { return window_ && window_->quitRequested(); }

void Renderer::RenderFrame() {
  if (!backend_) return;
  const glm::ivec2 pixels = window_->drawableSize();
  Screen::width = pixels.x;
  Screen::height = pixels.y;

  // A frame a screenshot may still want must stay readable.
  const bool intoWindow = settings_.drawIntoWindow && !(screenshot_ && !screenshotResult_);
  if (engine_) {
    // Every enabled camera in turn, the first starting the frame.
    Camera::DrawOrder(cameras_);
    const std::vector<Camera*>& cameras = cameras_;
    // With no camera there is still one list, collected for a null camera, so the frame gets
    // drawn. With three cameras, list 0 goes through Draw and lists 1 and 2 through DrawOver.
    drawLists_.resize(std::max<std::size_t>(1, cameras.size()));
    for (std::size_t i = 0; i < drawLists_.size(); ++i) {
      DrawList& list = drawLists_[i];
      CollectDrawList(engine_->scenes(), cameras.empty() ? nullptr : cameras[i], settings_, list);
      // Simulating is idempotent within a frame: a second camera sees the same particles.
      for (ParticleSystem* system : list.particleSystems) system->SimulateToNow();
      // Must follow the simulation, or the list would show the particles where the previous frame
      // left them.
      AppendParticles(list);
      if (i == 0) {
        backend_->Draw(list, pixels, intoWindow);
      } else {
        backend_->DrawOver(list);
      }
    }
  } else {
    // A window opened outside any engine has no scenes to show.
    drawLists_.resize(1);
    drawLists_[0].Clear();
    drawLists_[0].clearColor = settings_.noCameraColor;
    backend_->Draw(drawLists_[0], pixels, intoWindow);
  }
  // Over the scene in the same target: screenshots show what the player sees.
  if (engine_) backend_->DrawUi(engine_->Module<UIDrawListBuilder>().BuildDrawList(pixels.x, pixels.y));

  // Frames count from 1, so kLastFrame (-1) doesn't match here and waits for FinishScreenshots. A
  // failed save is stored as a result too, so it is not tried again.
  if (screenshot_ && !screenshotResult_ && screenshot_->frame == Time::frameCount) {
    screenshotResult_ = SaveScreenshot(screenshot_->path);
  }
  backend_->Present(pixels);
  // Walked by id: an overlay may add or remove overlays while it draws.
  std::vector<int> ids;
  // An overlay added during this walk first draws in the next frame; one removed during it is no
  // longer found by its id and is skipped.
  for (const Overlay& overlay : overlays_) ids.push_back(overlay.id);
  for (int id : ids) {
    auto it = std::find_if(overlays_.begin(), overlays_.end(), [id](const Overlay& o) { return o.id == id; });
    if (it == overlays_.end() || !it->draw) continue;
    const std::function<void()> draw = it->draw;  // the call may reallocate the list
    draw();
  }
  window_->SwapBuffers();
  backend_->EndFrame();
  frameTimes_.MarkPresent();
}

int Renderer::AddOverlay(std::function<void()> draw, std::function<void()> release) {
  if (!backend_) return 0;
  overlays_.push_back({nextOverlayId_, std::move(draw), std::move(release)});
  // Ids start at 1, leaving 0 to mean no window, and go on counting across windows, so an old id
  // can't match a later overlay.
  return nextOverlayId_++;
}

// Doesn't call the overlay's release: whoever removes it frees its GL objects. An unknown id
// changes nothing.
void Renderer::RemoveOverlay(int id) {
  std::erase_if(overlays_, [id](const Overlay& overlay) { return overlay.id == id; });
}

bool Renderer::ReadFrame(FramePixels& out) const { return backend_ && backend_->ReadFrame(out); }

bool Renderer::ReadWindowBeforePresent(FramePixels& out) const { return backend_ && backend_->ReadWindow(out); }

bool Renderer::SaveScreenshot(const std::string& path) const {
  FramePixels pixels;
  if (!ReadFrame(pixels)) {
    Log::Error("screenshot: no frame has been drawn for " + path);
    return false;
  }
  return WritePng(path, pixels);
}

// Replaces an earlier request, served or not; dropping the old result is what lets RenderFrame
// serve the new one.
void Renderer::RequestScreenshot(ScreenshotRequest request) {
  screenshot_ = std::move(request);
  screenshotResult_.reset();
}

bool Renderer::FinishScreenshots() {
  if (!screenshot_) return true;
  if (!screenshotResult_) {
    if (screenshot_->frame == ScreenshotRequest::kLastFrame) {
      // While the request was unserved RenderFrame kept drawing into the readable target, so the
      // last frame can be read back now.
      screenshotResult_ = SaveScreenshot(screenshot_->path);
    } else {
      Log::Error("screenshot: frame " + std::to_string(screenshot_->frame) + " was never drawn");
      screenshotResult_ = false;
    }
  }
  // Copied out before the reset, which leaves the renderer ready for another request.
  const bool result = *screenshotResult_;
  screenshot_.reset();
  screenshotResult_.reset();
  return result;
}

const RenderStats& Renderer::lastFrameStats() const {
  // Static, so the returned reference stays valid when there is no backend.
  static const RenderStats none;
  return backend_ ? backend_->stats() : none;
}

void Renderer::FinishGpuWork() {
  if (backend_) backend_->Finish();
}

}  // namespace engine
