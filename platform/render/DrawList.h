#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/MeshData.h"
#include "platform/render/StaticBatch.h"

namespace engine {

class ParticleSystem;

// One shape to draw.
struct MeshDraw {
  MeshKind mesh = MeshKind::Box;
  float capsuleAspect = 2.0f;  // height over diameter, for capsules
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
  bool lit = true;
  float depth = 0.0f;  // distance in front of the camera
};

// A round soft spot: a particle facing the camera, or a blob shadow on the ground.
struct SpotDraw {
  glm::vec3 position{0.0f};
  float radius = 0.0f;
  glm::vec4 color{1.0f};
  float depth = 0.0f;
};

// Everything one frame draws, gathered from the scenes before any GL call.
struct DrawList {
  bool hasCamera = false;
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  glm::vec3 cameraRight{1.0f, 0.0f, 0.0f};
  glm::vec3 cameraUp{0.0f, 1.0f, 0.0f};
  glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
  glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
  // Where the camera draws, in pixels (x, y from the lower left, width, height);
  // no width: the whole frame.
  glm::ivec4 viewport{0};
  // Fills its viewport with clearColor first; otherwise it clears only the depth.
  bool clearsColor = true;

  glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};  // where the light travels
  glm::vec3 lightColor{1.0f};
  glm::vec3 ambient{0.4f};

  std::vector<MeshDraw> opaque;
  // Merged groups of shapes that never move, drawn after the opaque shapes.
  std::vector<std::shared_ptr<const StaticBatch>> statics;
  // Opaque shapes under a SilhouetteRenderer, drawn after the rest of the opaque
  // world, and their flat twins, drawn first where that world hides them.
  std::vector<MeshDraw> silhouetted;
  std::vector<MeshDraw> silhouettes;
  std::vector<MeshDraw> transparent;  // far to near
  std::vector<SpotDraw> shadows;
  std::vector<SpotDraw> particles;    // far to near
  std::vector<ParticleSystem*> particleSystems;  // valid until the scenes change
  // The proportions of every capsule in the scenes, in view or not, each once: their
  // meshes are made before they first come into view.
  std::vector<float> capsuleAspects;

  void Clear();
  static constexpr std::size_t kExpectedDraws = 1024;
};

}  // namespace engine
