/*
 * Sets the screen size for every run, then for a windowed run creates the window and hands it to
 * input, sound and the overlay. An empty result means the start may go on; 2 reports options that
 * contradict each other, 1 a window that could not be opened.
 */
#include "app/GameDevices.h"

#include <iostream>

#include "framework/debug/DebugPanelView.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/debug/ImGuiOverlay.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Screenshot.h"

namespace stonewall::app {

std::optional<int> OpenDevices(engine::Engine& engine, const Options& options) {
  // Set before the headless return, so a run without a window also has the requested size.
  engine::Screen::width = options.width;
  engine::Screen::height = options.height;
  if (options.headless) {
    if (!options.screenshot.empty()) {
      std::cerr << "stonewall: --screenshot needs a window: leave out --headless "
                   "(SDL_VIDEODRIVER=offscreen needs no display)\n";
      return 2;
    }
    return std::nullopt;
  }
  engine::Renderer& renderer = engine.Module<engine::Renderer>();
  engine::WindowSettings window;
  window.width = options.width;
  window.height = options.height;
  if (!renderer.CreateWindow(window)) {
    std::cerr << "stonewall: no window could be opened: use --headless to play without one, or "
                 "SDL_VIDEODRIVER=offscreen to draw frames (and screenshots) without a display\n";
    return 1;
  }
  // Made after the renderer so that they let go of its window first.
  engine.Module<engine::InputSystem>().Attach(*renderer.window());
  engine.Module<engine::AudioSystem>().UseSdlAudio(renderer.window());
  if (options.debug) {
    auto& overlay = engine.Module<engine::ImGuiOverlay>();
    // A failed attach only leaves the panel out; the run goes on without it.
    if (overlay.Attach(renderer)) overlay.AddPanel(&korva::DebugPanelView::DrawCurrent);
  }
  renderer.settings().drawIntoWindow = true;
  if (!options.screenshot.empty()) {
    // Without --screenshot-frame the request is for kLastFrame. Whether the file was written is
    // checked later, when GameSession::Finish calls FinishScreenshots.
    renderer.RequestScreenshot(
        {options.screenshot, options.screenshotFrame.value_or(engine::ScreenshotRequest::kLastFrame)});
  }
  return std::nullopt;
}

}  // namespace stonewall::app
