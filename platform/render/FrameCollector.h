#pragma once

namespace engine {

class Camera;
class SceneManager;
struct DrawList;
struct RenderSettings;

// Fills a frame's draw list from the active objects of every loaded scene (and
// of the kept-alive one) as seen by `camera` (none: only the clear colour): the
// enabled mesh renderers, their blob shadows, the first enabled light, and the
// enabled particle systems (whose particles AppendParticles adds).
void CollectDrawList(SceneManager& scenes, const Camera* camera, const RenderSettings& settings, DrawList& out);

// Adds the current particles of the list's particle systems, far to near.
void AppendParticles(DrawList& list);

}  // namespace engine
