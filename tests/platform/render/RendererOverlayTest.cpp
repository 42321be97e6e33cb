#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace engine {
namespace {

// Overlays run after the scene in each rendered frame, in the order they were
// added; the renderer lets go of the ones left when its window closes.
TEST(RendererOverlayTest, OverlaysDrawInOrderEachFrameAndAreReleasedWithTheWindow) {
  rendertest::UseOffscreenVideoUnlessSet();
  Engine engine;
  Renderer& renderer = engine.Module<Renderer>();
  WindowSettings settings;
  settings.width = 64;
  settings.height = 64;
  settings.vsync = false;
  if (!renderer.CreateWindow(settings)) GTEST_SKIP() << "no GL context can be made here";

  std::vector<std::string> journal;
  int third = 0;
  const int first = renderer.AddOverlay([&] { journal.push_back("first"); }, [&] { journal.push_back("first gone"); });
  const int second = renderer.AddOverlay([&] {
    journal.push_back("second");
    renderer.RemoveOverlay(third);  // removed by an earlier one: not drawn this frame
  });
  third = renderer.AddOverlay([&] { journal.push_back("third"); }, [&] { journal.push_back("third gone"); });
  EXPECT_NE(first, 0);
  EXPECT_NE(first, second);

  engine.Tick(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
  renderer.RemoveOverlay(second);
  journal.clear();
  engine.Tick(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"first"}));

  journal.clear();
  renderer.DestroyWindow();
  EXPECT_EQ(journal, (std::vector<std::string>{"first gone"})) << "only overlays still added are released";
  renderer.RenderFrame();
  EXPECT_EQ(journal.size(), 1u);
}

}  // namespace
}  // namespace engine
