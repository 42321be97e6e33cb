/*
 * Turns the scene trees into a DrawList for one camera. CollectDrawList resets the list, fills in
 * the settings and camera values, then walks the scenes with a Collector, which sorts shapes into
 * their lists and remembers the first light it meets. Particle systems are only noted as pointers.
 * AppendParticles turns their particles into spots, so it must run after CollectDrawList on the
 * same list and before the scenes change.
 */
#include "platform/render/FrameCollector.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/DrawList.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SilhouetteRenderer.h"
#include "platform/render/StableSort.h"
#include "platform/render/StaticGeometry.h"

namespace engine {
namespace {

// Below this a colour adds nothing to the picture.
constexpr float kInvisibleAlpha = 1.0f / 512.0f;

// Holds the settings and the list by reference, so both must outlive it. The eye, forward axis and
// frustum are taken once at construction and serve for the whole walk.
class Collector {
 public:
  Collector(const Camera* camera, const RenderSettings& settings, DrawList& out)
      : settings_(settings), out_(out) {
    if (camera) {
      eye_ = camera->transform().position();
      forward_ = camera->transform().forward();
      frustum_ = Frustum(camera->projectionMatrix() * camera->worldToCameraMatrix());
    }
  }

  // `silhouette`: the nearest enabled SilhouetteRenderer above the object, if
  // any; `merged`: the object lies in a StaticGeometry group drawn merged.
  void Visit(const GameObject& object, const SilhouetteRenderer* silhouette = nullptr, bool merged = false) {
    // Returning here skips the children too, so an inactive object hides everything below it.
    if (!object.activeSelf() || object.IsDestroyed()) return;
    // A disabled SilhouetteRenderer does not cancel one inherited from above; an enabled one
    // replaces it.
    if (auto* own = object.GetComponent<SilhouetteRenderer>(); own && own->enabled() && !own->IsDestroyed()) {
      silhouette = own;
    }
    // Under a silhouette the shapes must reach the silhouetted lists one by one, so the group is
    // not drawn merged. Inside a merged group, nested groups are not looked for again.
    if (!merged && !silhouette) {
      if (auto* group = object.GetComponent<StaticGeometry>(); group && group->enabled() && !group->IsDestroyed()) {
        const std::shared_ptr<const StaticBatch>& batch = group->Batch();
        if (batch->shapes > 0 && frustum_.Overlaps(batch->centre, batch->radius)) out_.statics.push_back(batch);
        // When the batch holds everything that matters here, the walk ends. Otherwise it goes on
        // with merged set, and the renderers already in the batch are skipped below so they are
        // not drawn twice.
        if (!batch->holdsOthers) return;
        merged = true;
      }
    }
    for (const auto& component : object.components()) {
      if (component->IsDestroyed() || !component->enabled()) continue;
      if (auto* renderer = dynamic_cast<const MeshRenderer*>(component.get())) {
        if (merged && MergesIntoStaticBatch(*renderer, silhouette)) continue;
        Add(*renderer, silhouette);
      } else if (auto* system = dynamic_cast<ParticleSystem*>(component.get())) {
        // Noted without a frustum test, so systems out of view are listed as well.
        out_.particleSystems.push_back(system);
      } else if (auto* light = dynamic_cast<const DirectionalLight*>(component.get())) {
        // The first in walk order wins, parents before their children.
        if (!light_) light_ = light;
      }
    }
    for (const auto& child : object.children()) Visit(*child, silhouette, merged);
  }

  const DirectionalLight* light() const { return light_; }

 private:
  void Add(const MeshRenderer& renderer, const SilhouetteRenderer* silhouette) {
    if (!renderer.hasValidMesh()) return;
    const glm::mat4 model = renderer.localToWorldMatrix();
    const glm::vec3 centre(model[3]);
    const bool transparent = renderer.material.transparent;
    // Alpha counts only for transparent materials; an opaque shape with zero alpha is still
    // collected.
    if (transparent && renderer.material.color.a < kInvisibleAlpha) return;
    // Comes before the shape's own frustum test, because a shape out of view can still have its
    // shadow in view. AddShadow tests the shadow separately.
    if (renderer.castsBlobShadow) AddShadow(renderer, model, centre);
    MeshDraw draw;
    draw.mesh = renderer.mesh;
    draw.capsuleAspect = renderer.mesh == MeshKind::Capsule ? renderer.capsuleAspect() : 1.0f;
    if (renderer.mesh == MeshKind::Capsule &&
        std::find(out_.capsuleAspects.begin(), out_.capsuleAspects.end(), draw.capsuleAspect) ==
            out_.capsuleAspects.end()) {
      out_.capsuleAspects.push_back(draw.capsuleAspect);
    }
    // Shapes the camera cannot see cost the GL as much as those it can.
    if (!frustum_.Overlaps(centre, BoundingRadius(model, draw.capsuleAspect))) return;
    draw.model = model;
    draw.color = renderer.material.color;
    draw.lit = renderer.material.lit;
    draw.depth = glm::dot(centre - eye_, forward_);
    if (transparent) {
      // Tested before the silhouette, so a transparent shape under a SilhouetteRenderer gets no
      // flat twin.
      out_.transparent.push_back(draw);
    } else if (silhouette) {
      out_.silhouetted.push_back(draw);
      // The same draw is reused after its lit copy has been stored, so the twin shares its model
      // and depth and differs only in colour and lighting.
      draw.color = silhouette->color;
      draw.lit = false;
      out_.silhouettes.push_back(draw);
    } else {
      out_.opaque.push_back(draw);
    }
  }

  void AddShadow(const MeshRenderer& renderer, const glm::mat4& model, const glm::vec3& centre) {
    // The shape's extents in the world, from the lengths of the matrix's axes.
    const glm::vec3 extents(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                            glm::length(glm::vec3(model[2])));
    float radius = renderer.blobShadowRadius;
    // With no radius set, the wider horizontal extent decides: extents of 2 by 4 give 0.65 * 4 =
    // 2.6.
    if (radius <= 0.0f) radius = 0.65f * std::max(extents.x, extents.z);
    const float height = renderer.mesh == MeshKind::Capsule ? extents.y * renderer.capsuleAspect() : extents.y;
    // The gap between the shape's underside and the ground, zero if it has sunk in. With centre at
    // 3, height 2 and ground at 0 the gap is 2; a fade height of 8 then gives a fade of 0.75. A
    // fade height of zero or less turns fading off.
    const float above = std::max(0.0f, centre.y - 0.5f * height - settings_.blobShadowGroundHeight);
    const float fade = settings_.blobShadowFadeHeight > 0.0f
                           ? std::clamp(1.0f - above / settings_.blobShadowFadeHeight, 0.0f, 1.0f)
                           : 1.0f;
    const float opacity = settings_.blobShadowOpacity * fade;
    if (opacity < kInvisibleAlpha || radius <= 0.0f) return;
    const glm::vec3 ground(centre.x, settings_.blobShadowGroundHeight, centre.z);
    if (!frustum_.Overlaps(ground, radius)) return;
    SpotDraw shadow;
    shadow.position = glm::vec3(centre.x, settings_.blobShadowGroundHeight, centre.z);
    shadow.radius = radius;
    shadow.color = glm::vec4(0.0f, 0.0f, 0.0f, opacity);
    shadow.depth = glm::dot(shadow.position - eye_, forward_);
    out_.shadows.push_back(shadow);
  }

  const RenderSettings& settings_;
  DrawList& out_;
  glm::vec3 eye_{0.0f};
  glm::vec3 forward_{0.0f, 0.0f, 1.0f};
  Frustum frustum_;
  const DirectionalLight* light_ = nullptr;
};

// The comparison is strict, as a sort requires: two equal depths must not each come before the
// other.
template <typename T>
bool FarFirst(const T& a, const T& b) {
  return a.depth > b.depth;
}

}  // namespace

void CollectDrawList(SceneManager& scenes, const Camera* camera, const RenderSettings& settings, DrawList& out) {
  out.Clear();
  out.clearColor = settings.noCameraColor;
  out.lightDirection = glm::normalize(settings.defaultLightDirection);
  out.lightColor = settings.defaultLightColor;
  out.ambient = settings.defaultAmbient;
  // Without a camera the list keeps only the clear colour and the default light, with no shapes.
  if (!camera) return;

  out.hasCamera = true;
  out.view = camera->worldToCameraMatrix();
  out.projection = camera->projectionMatrix();
  out.cameraPosition = camera->transform().position();
  out.cameraRight = camera->transform().right();
  out.cameraUp = camera->transform().up();
  out.cameraForward = camera->transform().forward();
  out.clearColor = camera->backgroundColor;
  out.viewport = camera->pixelRect();
  out.clearsColor = camera->clearFlags == CameraClearFlags::SolidColor;

  Collector collector(camera, settings, out);
  auto visitScene = [&](const Scene& scene) {
    for (const auto& root : scene.rootObjects()) collector.Visit(*root);
  };
  // The kept-alive scene is walked last, so a light in it is used only when the other scenes have
  // none.
  for (int i = 0; i < scenes.sceneCount(); ++i) visitScene(scenes.GetSceneAt(i));
  visitScene(scenes.KeptAliveScene());

  // A light in the scenes replaces all three defaults set above, the ambient colour included.
  if (const DirectionalLight* light = collector.light()) {
    out.lightDirection = light->direction();
    out.lightColor = glm::vec3(light->color) * light->intensity;
    out.ambient = glm::vec3(light->ambientColor);
  }
  StableSortKeepingRoom(out.transparent.begin(), out.transparent.end(), FarFirst<MeshDraw>);
}

// Adds to list.particles without clearing it, so a second call on the same list would add the
// particles twice. Depth uses the camera values stored in the list, so no Camera is needed here.
void AppendParticles(DrawList& list) {
  for (const ParticleSystem* system : list.particleSystems) {
    for (const ParticleSystem::Particle& particle : system->particles()) {
      const glm::vec4 color = system->ColorOf(particle);
      const float size = system->SizeOf(particle);
      if (color.a < kInvisibleAlpha || size <= 0.0f) continue;
      SpotDraw spot;
      spot.position = particle.position;
      // Size is the full width of the particle, so half of it is the radius.
      spot.radius = 0.5f * size;
      spot.color = color;
      spot.depth = glm::dot(particle.position - list.cameraPosition, list.cameraForward);
      list.particles.push_back(spot);
    }
  }
  StableSortKeepingRoom(list.particles.begin(), list.particles.end(), FarFirst<SpotDraw>);
}

}  // namespace engine
