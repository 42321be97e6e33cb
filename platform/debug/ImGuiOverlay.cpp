#include "platform/debug/ImGuiOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>

#include "platform/app/Window.h"
#include "platform/app/WindowListener.h"
#include "platform/core/Log.h"
#include "platform/debug/ImGuiWidgets.h"
#include "platform/render/Renderer.h"

namespace engine {
namespace {

// Reads GL's error flags until they are clear; true when there were none.
bool ClearGlErrors() {
  bool clean = true;
  // A context that is lost repeats its error forever: a few rounds suffice.
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) clean = false;
  return clean;
}

}  // namespace

// Hands every window event to ImGui first; the game's own listeners still get them.
class ImGuiOverlay::EventFeeder : public WindowListener {
 public:
  explicit EventFeeder(ImGuiContext* context) : context_(context) {}
  void OnRawEvent(const void* sdlEvent) override {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDL2_ProcessEvent(static_cast<const SDL_Event*>(sdlEvent));
  }

 private:
  ImGuiContext* context_;
};

// What Attach started, undone in reverse by ShutDown.
struct ImGuiOverlay::Session {
  Renderer* renderer = nullptr;
  SdlWindow* window = nullptr;
  ImGuiContext* context = nullptr;
  bool sdlStarted = false;
  bool glStarted = false;
  std::unique_ptr<EventFeeder> feeder;
  int overlayId = 0;

  // Needs the window's context current.
  void ShutDown() {
    if (feeder) window->RemoveListener(*feeder);
    feeder.reset();
    if (!context) return;
    ImGui::SetCurrentContext(context);
    if (glStarted) ImGui_ImplOpenGL3_Shutdown();
    if (sdlStarted) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context);
    context = nullptr;
  }
};

ImGuiOverlay::ImGuiOverlay() = default;

ImGuiOverlay::~ImGuiOverlay() { Detach(); }

bool ImGuiOverlay::Attach(Renderer& renderer) {
  Detach();
  SdlWindow* window = renderer.window();
  if (!renderer.hasWindow() || !window) {
    Log::Warning("debug overlay: there is no window to draw on");
    return false;
  }
  window->MakeCurrent();
  SDL_Window* sdlWindow = SDL_GL_GetCurrentWindow();
  SDL_GLContext glContext = SDL_GL_GetCurrentContext();
  if (!sdlWindow || !glContext) {
    Log::Warning(std::string("debug overlay: the window's GL context is not current: ") + SDL_GetError());
    return false;
  }

  auto session = std::make_unique<Session>();
  session->renderer = &renderer;
  session->window = window;
  IMGUI_CHECKVERSION();
  session->context = ImGui::CreateContext();
  ImGui::SetCurrentContext(session->context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini beside wherever the game was started
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();

  auto fail = [&](const char* what) {
    Log::Warning(std::string("debug overlay: ") + what);
    session->ShutDown();
    return false;
  };
  session->sdlStarted = ImGui_ImplSDL2_InitForOpenGL(sdlWindow, glContext);
  if (!session->sdlStarted) return fail("ImGui's SDL side did not start");
  session->glStarted = ImGui_ImplOpenGL3_Init(renderer.isGles() ? "#version 300 es" : "#version 330 core");
  if (!session->glStarted) return fail("ImGui's OpenGL side did not start");
  // Shaders and the font texture now, so that a fault shows here and not mid-game.
  ClearGlErrors();
  if (!ImGui_ImplOpenGL3_CreateDeviceObjects() || !ClearGlErrors()) {
    return fail("ImGui's shaders or font texture could not be made");
  }

  if (renderer.isGles()) {
    Log::Info("debug overlay: ImGui's back end is built for desktop GL; on OpenGL ES its desktop-only state "
              "calls raise GL errors, which the overlay clears after each frame");
  }
  session->feeder = std::make_unique<EventFeeder>(session->context);
  window->AddListener(*session->feeder);
  session->overlayId = renderer.AddOverlay([this] { DrawFrame(); }, [this] { Release(); });
  session_ = std::move(session);
  return true;
}

void ImGuiOverlay::Detach() {
  if (!session_) return;
  session_->renderer->RemoveOverlay(session_->overlayId);
  session_->window->MakeCurrent();
  session_->ShutDown();
  session_.reset();
}

void ImGuiOverlay::Release() {
  // The renderer has dropped the overlay already and keeps the context current.
  if (!session_) return;
  session_->ShutDown();
  session_.reset();
}

bool ImGuiOverlay::attached() const { return session_ != nullptr; }

int ImGuiOverlay::AddPanel(Panel panel) {
  panels_.push_back({nextPanelId_, std::move(panel)});
  return nextPanelId_++;
}

void ImGuiOverlay::RemovePanel(int id) {
  std::erase_if(panels_, [id](const PanelEntry& entry) { return entry.id == id; });
}

void ImGuiOverlay::DrawFrame() {
  if (!session_) return;
  ImGui::SetCurrentContext(session_->context);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();

  ImGuiWidgets widgets;
  // Walked by id: a panel's button may add or remove panels.
  std::vector<int> ids;
  for (const PanelEntry& entry : panels_) ids.push_back(entry.id);
  for (int id : ids) {
    auto it = std::find_if(panels_.begin(), panels_.end(), [id](const PanelEntry& e) { return e.id == id; });
    if (it == panels_.end() || !it->draw) continue;
    const Panel draw = it->draw;
    try {
      draw(widgets);
    } catch (...) {
      // A command that fails leaves the frame to be ended, or the next one cannot begin.
      widgets.CloseOpenWindows();
      ImGui::EndFrame();
      throw;
    }
    widgets.CloseOpenWindows();
  }
  ImGui::Render();

  ClearGlErrors();  // the scene's, if any: not the overlay's to report
  ImDrawData* drawData = ImGui::GetDrawData();
  ImGui_ImplOpenGL3_RenderDrawData(drawData);
  lastFrameVertices_ = drawData ? drawData->TotalVtxCount : 0;
  lastFrameOk_ = ClearGlErrors();
}

bool ImGuiOverlay::wantsPointer() const {
  if (!session_) return false;
  ImGui::SetCurrentContext(session_->context);
  return ImGui::GetIO().WantCaptureMouse;
}

}  // namespace engine
