#include "platform/render/GlBackend.h"

#include <epoxy/gl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/app/DriverAllocations.h"
#include "platform/render/DrawList.h"
#include "platform/render/FramePixels.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlUiPass.h"
#include "platform/render/Primitives.h"
#include "platform/ui/UIDrawList.h"
#include "platform/render/StableSort.h"

namespace engine {
namespace {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
};

struct MeshProgram {
  GLuint id = 0;
  GLint viewProjection = -1;
  GLint lightDirection = -1, lightColor = -1, ambient = -1;
};

// Per shape instance: model matrix, normal matrix (columns of three), colour, lit.
constexpr std::size_t kMeshInstanceFloats = 16 + 9 + 4 + 1;
constexpr GLuint kFirstInstanceAttribute = 2;
constexpr GLuint kColorAttribute = kFirstInstanceAttribute + 7;
constexpr GLuint kLitAttribute = kFirstInstanceAttribute + 8;

struct SpotProgram {
  GLuint id = 0;
  GLint viewProjection = -1, axisU = -1, axisV = -1, softness = -1;
};

// Floats per spot instance: centre and radius, colour.
constexpr std::size_t kSpotFloats = 8;
// How soft the edges are: shadows fade from their centre, particles near their rim.
constexpr float kShadowSoftness = 1.0f;
constexpr float kParticleSoftness = 0.6f;
// Capsule meshes are shared by height-to-diameter ratios this close.
constexpr float kCapsuleAspectStep = 0.05f;
// Round shapes this small on screen (radius in pixels) are drawn from meshes of half
// the segments: the outline then strays from the true curve by under a pixel,
// while the software GL's cost goes with the vertices it shades.
constexpr float kCoarseBelowPixels = 24.0f;
constexpr int kCoarseSegments = 12;
// Depth units by which a silhouette is pulled towards the camera before it is
// compared with what hides it.
constexpr float kSilhouetteDepthPull = 64.0f;
// Free memory the allocator may keep at the top of the heap before handing it back.
constexpr int kHeapTrimThreshold = 64 << 20;

// A mesh's buffers filled, with its vertex array left bound for its attributes.
GpuMesh UploadBuffers(const void* vertices, std::size_t vertexBytes, const std::vector<std::uint32_t>& indices) {
  GpuMesh mesh;
  glGenVertexArrays(1, &mesh.vao);
  glGenBuffers(1, &mesh.vbo);
  glGenBuffers(1, &mesh.ebo);
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  mesh.indexCount = static_cast<GLsizei>(indices.size());
  return mesh;
}

GpuMesh Upload(const MeshData& data) {
  GpuMesh mesh = UploadBuffers(data.vertices.data(), data.vertices.size() * sizeof(MeshVertex), data.indices);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  // The instance attributes step once per shape; their buffer is bound per draw.
  for (GLuint a = kFirstInstanceAttribute; a < kFirstInstanceAttribute + 9; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  return mesh;
}

MeshData MakeCapsuleMesh(float height, bool coarse) {
  return coarse ? MakeCapsule(height, kCoarseSegments, kCoarseSegments / 3) : MakeCapsule(height);
}

// The coarse mesh of a round kind; flat-sided kinds have one level only.
MeshData MakeCoarseMesh(MeshKind kind) {
  switch (kind) {
    case MeshKind::Sphere: return MakeSphere(kCoarseSegments, kCoarseSegments * 2 / 3);
    case MeshKind::Capsule: return MakeCapsuleMesh(2.0f, true);
    case MeshKind::Cylinder: return MakeCylinder(kCoarseSegments);
    case MeshKind::Cone: return MakeCone(kCoarseSegments);
    default: return MakeMesh(kind);
  }
}

// A merged mesh: its vertices carry their colour and lit flag, and the
// instance attributes are left to constant values (no transform).
GpuMesh UploadStatic(const StaticBatch& batch) {
  GpuMesh mesh = UploadBuffers(batch.vertices.data(), batch.vertices.size() * sizeof(StaticVertex), batch.indices);
  const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(StaticVertex), at(offsetof(StaticVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(StaticVertex), at(offsetof(StaticVertex, normal)));
  glEnableVertexAttribArray(kColorAttribute);
  glVertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(StaticVertex), at(offsetof(StaticVertex, color)));
  glEnableVertexAttribArray(kLitAttribute);
  glVertexAttribPointer(kLitAttribute, 1, GL_FLOAT, GL_FALSE, sizeof(StaticVertex), at(offsetof(StaticVertex, lit)));
  glBindVertexArray(0);
  return mesh;
}

// The identity transform as the instance attributes' constant values.
void UseIdentityInstance() {
  const GLuint a = kFirstInstanceAttribute;
  for (GLuint column = 0; column < 4; ++column) {
    glVertexAttrib4f(a + column, column == 0 ? 1.0f : 0.0f, column == 1 ? 1.0f : 0.0f, column == 2 ? 1.0f : 0.0f,
                     column == 3 ? 1.0f : 0.0f);
  }
  for (GLuint column = 0; column < 3; ++column) {
    glVertexAttrib3f(a + 4 + column, column == 0 ? 1.0f : 0.0f, column == 1 ? 1.0f : 0.0f, column == 2 ? 1.0f : 0.0f);
  }
}

void Release(GpuMesh& mesh) {
  glDeleteVertexArrays(1, &mesh.vao);
  glDeleteBuffers(1, &mesh.vbo);
  glDeleteBuffers(1, &mesh.ebo);
  mesh = {};
}

}  // namespace

struct GlBackend::State {
  GlslDialect dialect;
  std::string error;
  MeshProgram mesh;
  SpotProgram spot;
  std::array<GpuMesh, kMeshKindCount> meshes{};
  std::array<GpuMesh, kMeshKindCount> coarseMeshes{};
  std::map<int, GpuMesh> capsules, coarseCapsules;  // by height-to-diameter ratio, in steps
  // Merged static meshes, by batch; dropped once their batch is gone.
  struct StaticMesh {
    std::weak_ptr<const StaticBatch> batch;
    GpuMesh mesh;
  };
  std::unordered_map<const StaticBatch*, StaticMesh> statics;
  // This frame's view and projection, and pixels per world unit at a clip-space w of 1.
  glm::mat4 viewProjection{1.0f};
  float pixelsPerUnit = 0.0f;
  GLuint spotVao = 0, cornerVbo = 0, instanceVbo = 0, meshInstanceVbo = 0;
  std::vector<float> instanceData;
  // One run of instances of the same mesh and winding, in a frame's instance buffer.
  struct MeshBatch {
    const GpuMesh* mesh;
    bool mirrored;
    std::size_t first, count;
  };
  std::vector<MeshBatch> batches;
  // Each shape's mesh in this list, and the order the shapes are drawn in.
  struct MeshChoice {
    const GpuMesh* mesh;
    bool mirrored;
  };
  std::vector<MeshChoice> entries;
  std::vector<std::uint32_t> order;
  std::unique_ptr<GlUiPass> ui;
  GLuint frameBuffer = 0, colorBuffer = 0, depthBuffer = 0;
  glm::ivec2 size{0};
  bool drawn = false;
  bool windowHasDepth = false;
  // Where this frame is drawn: the own target, or 0 for the window's back buffer.
  GLuint drawTarget = 0;
  glm::ivec2 drawSize{0};
  // Signalled once the GL has drawn the last frame handed to the window.
  GLsync frameDrawn = nullptr;
  RenderStats stats;

  void WaitForLastFrame();

  bool Init();
  bool EnsureTarget(glm::ivec2 pixels);
  bool DrawsCoarse(const MeshDraw& draw, const glm::mat3& linear) const;
  const GpuMesh& MeshFor(const MeshDraw& draw, bool coarse);
  // Makes a capsule's two levels of detail, once for each step of proportions.
  void PrepareCapsule(float aspect);
  void SetFrameUniforms(const DrawList& list, const glm::mat4& viewProjection);
  // Draws the shapes instanced, one GL draw per run of the same mesh and
  // winding; `anyOrder` lets shapes of the same mesh come together first (what
  // is drawn with the depth test only), else the list's order holds.
  void DrawMeshes(const std::vector<MeshDraw>& draws, bool anyOrder);
  void BindInstances(std::size_t first);
  void DrawStatics(const std::vector<std::shared_ptr<const StaticBatch>>& batches);
  void DropFreedStatics();
  void DrawSpots(const std::vector<SpotDraw>& spots, const glm::vec3& axisU, const glm::vec3& axisV, float softness);
  // Sets the list's viewport (the whole target when it has none).
  void UseViewport(const DrawList& list);
  // The list's shapes into the bound target, in its viewport.
  void DrawScene(const DrawList& list);
};

bool GlBackend::State::Init() {
  // Room for a crowded arena's shapes, so a frame's lists do not grow in play.
  constexpr std::size_t kExpectedShapes = 1024;
  instanceData.reserve(kExpectedShapes * kMeshInstanceFloats);
  batches.reserve(kExpectedShapes);
  entries.reserve(kExpectedShapes);
  order.reserve(kExpectedShapes);
  mesh.id = BuildGlProgram(MeshShaderSource(), dialect, error);
  if (!mesh.id) return false;
  mesh.viewProjection = glGetUniformLocation(mesh.id, "uViewProjection");
  mesh.lightDirection = glGetUniformLocation(mesh.id, "uLightDirection");
  mesh.lightColor = glGetUniformLocation(mesh.id, "uLightColor");
  mesh.ambient = glGetUniformLocation(mesh.id, "uAmbient");

  spot.id = BuildGlProgram(SpotShaderSource(), dialect, error);
  if (!spot.id) return false;
  spot.viewProjection = glGetUniformLocation(spot.id, "uViewProjection");
  spot.axisU = glGetUniformLocation(spot.id, "uAxisU");
  spot.axisV = glGetUniformLocation(spot.id, "uAxisV");
  spot.softness = glGetUniformLocation(spot.id, "uSoftness");

  ui = std::make_unique<GlUiPass>(dialect);
  if (!ui->ok()) {
    error = ui->error();
    return false;
  }

  for (int kind = 0; kind < kMeshKindCount; ++kind) {
    meshes[kind] = Upload(MakeMesh(static_cast<MeshKind>(kind)));
    coarseMeshes[kind] = Upload(MakeCoarseMesh(static_cast<MeshKind>(kind)));
  }

  const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
  glGenVertexArrays(1, &spotVao);
  glGenBuffers(1, &cornerVbo);
  glGenBuffers(1, &instanceVbo);
  glGenBuffers(1, &meshInstanceVbo);
  glBindVertexArray(spotVao);
  glBindBuffer(GL_ARRAY_BUFFER, cornerVbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  const GLsizei stride = kSpotFloats * sizeof(float);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);

  glGenFramebuffers(1, &frameBuffer);
  glGenRenderbuffers(1, &colorBuffer);
  glGenRenderbuffers(1, &depthBuffer);
  if (!EnsureTarget({1, 1})) return false;
  // The driver sets its rasteriser up on the first copy or draw: done here, that
  // stays out of the first frame.
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, 1, 1, 0, 0, 1, 1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Drawing straight into the window needs a depth buffer there.
  GLint depthType = GL_NONE, depthBits = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depthType);
  if (depthType != GL_NONE) {
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
  }
  windowHasDepth = depthBits >= 16;
  glFinish();
  if (const GLenum code = glGetError(); code != GL_NO_ERROR) {
    error = "GL error " + std::to_string(code) + " while setting up the renderer";
    return false;
  }
  return true;
}

void GlBackend::State::WaitForLastFrame() {
  if (!frameDrawn) return;
#ifndef __EMSCRIPTEN__
  // The browser paces frames itself (and WebGL allows no waiting here).
  constexpr GLuint64 kOneSecond = 1000000000;
  glClientWaitSync(frameDrawn, GL_SYNC_FLUSH_COMMANDS_BIT, kOneSecond);
#endif
  glDeleteSync(frameDrawn);
  frameDrawn = nullptr;
}

bool GlBackend::State::EnsureTarget(glm::ivec2 pixels) {
  pixels = glm::max(pixels, glm::ivec2(1));
  if (pixels == size) return true;
  glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, pixels.x, pixels.y);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, pixels.x, pixels.y);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    error = "frame target of " + std::to_string(pixels.x) + "x" + std::to_string(pixels.y) + " is incomplete";
    size = glm::ivec2(0);
    return false;
  }
  size = pixels;
  drawn = false;
  return true;
}

bool GlBackend::State::DrawsCoarse(const MeshDraw& draw, const glm::mat3& linear) const {
  // Unit meshes: half the longest axis bounds how round the outline must be.
  const float radius =
      0.5f * std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
  const float w = (viewProjection * draw.model[3]).w;
  // Close to the eye (or behind it) the size on screen is no guide.
  if (w <= radius) return false;
  return radius * pixelsPerUnit / w < kCoarseBelowPixels;
}

const GpuMesh& GlBackend::State::MeshFor(const MeshDraw& draw, bool coarse) {
  // Flat-sided kinds have one level only: one mesh keeps them in one batch.
  if (draw.mesh == MeshKind::Box || draw.mesh == MeshKind::Plane) return meshes[static_cast<int>(draw.mesh)];
  if (draw.mesh != MeshKind::Capsule) return (coarse ? coarseMeshes : meshes)[static_cast<int>(draw.mesh)];
  PrepareCapsule(draw.capsuleAspect);
  const int step = static_cast<int>(std::lround(std::max(1.0f, draw.capsuleAspect) / kCapsuleAspectStep));
  return (coarse ? coarseCapsules : capsules).find(step)->second;
}

void GlBackend::State::PrepareCapsule(float aspect) {
  const int step = static_cast<int>(std::lround(std::max(1.0f, aspect) / kCapsuleAspectStep));
  if (capsules.count(step)) return;
  // Both levels at once: a character walking off into the distance then needs no
  // new mesh mid-play.
  const float height = static_cast<float>(step) * kCapsuleAspectStep;
  capsules.emplace(step, Upload(MakeCapsuleMesh(height, false)));
  coarseCapsules.emplace(step, Upload(MakeCapsuleMesh(height, true)));
}

void GlBackend::State::SetFrameUniforms(const DrawList& list, const glm::mat4& viewProjection) {
  glUseProgram(mesh.id);
  glUniformMatrix4fv(mesh.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(mesh.lightDirection, 1, glm::value_ptr(list.lightDirection));
  glUniform3fv(mesh.lightColor, 1, glm::value_ptr(list.lightColor));
  glUniform3fv(mesh.ambient, 1, glm::value_ptr(list.ambient));
  glUseProgram(spot.id);
  glUniformMatrix4fv(spot.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
}

void GlBackend::State::BindInstances(std::size_t first) {
  const GLsizei stride = kMeshInstanceFloats * sizeof(float);
  const std::size_t base = first * kMeshInstanceFloats * sizeof(float);
  const auto at = [base](std::size_t floats) { return reinterpret_cast<const void*>(base + floats * sizeof(float)); };
  const GLuint a = kFirstInstanceAttribute;
  for (GLuint column = 0; column < 4; ++column) {
    glVertexAttribPointer(a + column, 4, GL_FLOAT, GL_FALSE, stride, at(4 * column));
  }
  for (GLuint column = 0; column < 3; ++column) {
    glVertexAttribPointer(a + 4 + column, 3, GL_FLOAT, GL_FALSE, stride, at(16 + 3 * column));
  }
  glVertexAttribPointer(a + 7, 4, GL_FLOAT, GL_FALSE, stride, at(25));
  glVertexAttribPointer(a + 8, 1, GL_FLOAT, GL_FALSE, stride, at(29));
}

void GlBackend::State::DrawMeshes(const std::vector<MeshDraw>& draws, bool anyOrder) {
  if (draws.empty()) return;
  // Each shape's mesh first (coarse or fine by its size on screen), leaving out
  // those squashed flat: they have no area to draw (and no normal matrix).
  batches.clear();
  order.clear();
  entries.assign(draws.size(), MeshChoice{nullptr, false});
  for (std::size_t i = 0; i < draws.size(); ++i) {
    const glm::mat3 linear(draws[i].model);
    const float determinant = glm::determinant(linear);
    if (std::abs(determinant) < 1e-12f) continue;
    entries[i] = {&MeshFor(draws[i], DrawsCoarse(draws[i], linear)), determinant < 0.0f};
    order.push_back(static_cast<std::uint32_t>(i));
  }
  if (anyOrder) {
    StableSortKeepingRoom(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
      if (entries[a].mesh != entries[b].mesh) return entries[a].mesh->vao < entries[b].mesh->vao;
      return entries[a].mirrored < entries[b].mirrored;
    });
  }
  instanceData.resize(order.size() * kMeshInstanceFloats);
  float* out = instanceData.data();
  for (std::size_t k = 0; k < order.size(); ++k) {
    const MeshDraw& draw = draws[order[k]];
    const MeshChoice& entry = entries[order[k]];
    if (batches.empty() || batches.back().mesh != entry.mesh || batches.back().mirrored != entry.mirrored) {
      batches.push_back({entry.mesh, entry.mirrored, k, 0});
    }
    ++batches.back().count;
    const float* model = glm::value_ptr(draw.model);
    out = std::copy(model, model + 16, out);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.model)));
    const float* normal = glm::value_ptr(normalMatrix);
    out = std::copy(normal, normal + 9, out);
    const float* colour = glm::value_ptr(draw.color);
    out = std::copy(colour, colour + 4, out);
    *out++ = draw.lit ? 1.0f : 0.0f;
  }
  if (batches.empty()) return;
  glUseProgram(mesh.id);
  glBindBuffer(GL_ARRAY_BUFFER, meshInstanceVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(float)), instanceData.data(),
               GL_STREAM_DRAW);
  for (const MeshBatch& batch : batches) {
    glBindVertexArray(batch.mesh->vao);
    BindInstances(batch.first);
    // A mirroring transform turns the triangles' winding around.
    glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
    glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.count));
    ++stats.drawCalls;
  }
  glBindVertexArray(0);
}

void GlBackend::State::DrawStatics(const std::vector<std::shared_ptr<const StaticBatch>>& batches) {
  if (batches.empty()) return;
  glUseProgram(mesh.id);
  UseIdentityInstance();
  glFrontFace(GL_CW);
  for (const std::shared_ptr<const StaticBatch>& batch : batches) {
    auto it = statics.find(batch.get());
    if (it != statics.end() && it->second.batch.expired()) {
      Release(it->second.mesh);  // a batch freed since held this address
      statics.erase(it);
      it = statics.end();
    }
    if (it == statics.end()) it = statics.emplace(batch.get(), StaticMesh{batch, UploadStatic(*batch)}).first;
    glBindVertexArray(it->second.mesh.vao);
    glDrawElements(GL_TRIANGLES, it->second.mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.merged += batch->shapes;
  }
  glBindVertexArray(0);
}

void GlBackend::State::DropFreedStatics() {
  for (auto it = statics.begin(); it != statics.end();) {
    if (it->second.batch.expired()) {
      Release(it->second.mesh);
      it = statics.erase(it);
    } else {
      ++it;
    }
  }
}

void GlBackend::State::DrawSpots(const std::vector<SpotDraw>& spots, const glm::vec3& axisU, const glm::vec3& axisV,
                                 float softness) {
  if (spots.empty()) return;
  instanceData.resize(spots.size() * kSpotFloats);
  float* out = instanceData.data();
  for (const SpotDraw& s : spots) {
    *out++ = s.position.x;
    *out++ = s.position.y;
    *out++ = s.position.z;
    *out++ = s.radius;
    *out++ = s.color.r;
    *out++ = s.color.g;
    *out++ = s.color.b;
    *out++ = s.color.a;
  }
  glUseProgram(spot.id);
  glUniform3fv(spot.axisU, 1, glm::value_ptr(axisU));
  glUniform3fv(spot.axisV, 1, glm::value_ptr(axisV));
  glUniform1f(spot.softness, softness);
  glBindVertexArray(spotVao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(float)), instanceData.data(),
               GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(spots.size()));
  glBindVertexArray(0);
  ++stats.drawCalls;
}

// The software GL (Mesa's llvmpipe) takes some ten megabytes of heap on the
// drawing thread while it draws and frees them again. By default glibc hands the
// emptied top of the heap back to the kernel each time and faults it in again,
// page by page, on the next draws: more than half of that thread's frame went
// there. Keeping a few frames' worth ends the churn.
namespace {
void KeepFreedHeapForNextFrame() {
#if defined(__GLIBC__)
  mallopt(M_TRIM_THRESHOLD, kHeapTrimThreshold);
#endif
}
}  // namespace

GlBackend::GlBackend(GlslDialect dialect) : state_(std::make_unique<State>()) {
  KeepFreedHeapForNextFrame();
  state_->dialect = dialect;
  const DriverAllocations driver;
  if (!state_->Init() && state_->error.empty()) state_->error = "the renderer could not be set up";
}

GlBackend::~GlBackend() {
  State& s = *state_;
  if (s.frameDrawn) glDeleteSync(s.frameDrawn);
  s.ui.reset();
  for (GpuMesh& mesh : s.meshes) Release(mesh);
  for (GpuMesh& mesh : s.coarseMeshes) Release(mesh);
  for (auto& entry : s.capsules) Release(entry.second);
  for (auto& entry : s.coarseCapsules) Release(entry.second);
  for (auto& entry : s.statics) Release(entry.second.mesh);
  glDeleteVertexArrays(1, &s.spotVao);
  glDeleteBuffers(1, &s.cornerVbo);
  glDeleteBuffers(1, &s.instanceVbo);
  glDeleteBuffers(1, &s.meshInstanceVbo);
  glDeleteFramebuffers(1, &s.frameBuffer);
  glDeleteRenderbuffers(1, &s.colorBuffer);
  glDeleteRenderbuffers(1, &s.depthBuffer);
  glDeleteProgram(s.mesh.id);
  glDeleteProgram(s.spot.id);
}

bool GlBackend::ok() const { return state_->error.empty(); }
const std::string& GlBackend::error() const { return state_->error; }
const RenderStats& GlBackend::stats() const { return state_->stats; }

bool GlBackend::canDrawIntoWindow() const { return state_->windowHasDepth; }

void GlBackend::Draw(const DrawList& list, glm::ivec2 pixels, bool intoWindow) {
  State& s = *state_;
  s.stats = {};
  if (!ok()) return;
  s.WaitForLastFrame();
  s.DropFreedStatics();
  if (intoWindow && s.windowHasDepth) {
    s.drawTarget = 0;
    s.drawSize = glm::max(pixels, glm::ivec2(1));
  } else {
    if (!s.EnsureTarget(pixels)) return;
    s.drawTarget = s.frameBuffer;
    s.drawSize = s.size;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, s.drawTarget);
  glViewport(0, 0, s.drawSize.x, s.drawSize.y);
  glDepthMask(GL_TRUE);
  glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  s.drawn = true;
  s.DrawScene(list);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlBackend::DrawOver(const DrawList& list) {
  State& s = *state_;
  if (!ok() || !s.drawn) return;
  glBindFramebuffer(GL_FRAMEBUFFER, s.drawTarget);
  s.UseViewport(list);
  // The clear keeps to the viewport only through the scissor.
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, 1.0f);
  glClear(list.clearsColor ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
  s.DrawScene(list);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, s.drawSize.x, s.drawSize.y);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlBackend::State::UseViewport(const DrawList& list) {
  if (list.viewport.z <= 0 || list.viewport.w <= 0) {
    glViewport(0, 0, drawSize.x, drawSize.y);
    glScissor(0, 0, drawSize.x, drawSize.y);
    return;
  }
  glViewport(list.viewport.x, list.viewport.y, list.viewport.z, list.viewport.w);
  glScissor(list.viewport.x, list.viewport.y, list.viewport.z, list.viewport.w);
}

void GlBackend::State::DrawScene(const DrawList& list) {
  State& s = *this;
  if (!list.hasCamera) return;
  for (float aspect : list.capsuleAspects) s.PrepareCapsule(aspect);
  s.UseViewport(list);

  const glm::mat4 viewProjection = list.projection * list.view;
  s.viewProjection = viewProjection;
  const int viewportHeight = list.viewport.w > 0 ? list.viewport.w : s.drawSize.y;
  s.pixelsPerUnit = std::abs(list.projection[1][1]) * 0.5f * static_cast<float>(viewportHeight);
  s.SetFrameUniforms(list, viewProjection);

  // Opaque shapes fill the depth buffer first.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  // The world is left-handed (+Z forward) while GL's view space is right-handed:
  // the view's flip of Z shows outward faces clockwise on screen.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  s.DrawMeshes(list.opaque, true);
  // The still world after what stands in it: what it hides there is not shaded.
  s.DrawStatics(list.statics);
  if (!list.silhouettes.empty()) {
    // Where the world drawn so far hides a marked model, its flat colour shows
    // over the obstacle; the model itself comes after, so its own parts never
    // hide each other this way. Pulled towards the camera a little: a part that
    // only grazes the ground stays unmarked.
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_GREATER);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -kSilhouetteDepthPull);
    s.DrawMeshes(list.silhouettes, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
  }
  s.DrawMeshes(list.silhouetted, true);

  // Then whatever blends over them, without writing depth.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  // Shadows lie on the ground: pulled towards the camera so that they win over it.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  glDepthFunc(GL_LEQUAL);
  s.DrawSpots(list.shadows, {1, 0, 0}, {0, 0, 1}, kShadowSoftness);
  glDisable(GL_POLYGON_OFFSET_FILL);

  glEnable(GL_CULL_FACE);
  s.DrawMeshes(list.transparent, false);
  glDisable(GL_CULL_FACE);
  s.DrawSpots(list.particles, list.cameraRight, list.cameraUp, kParticleSoftness);

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glFrontFace(GL_CCW);

  s.stats.opaque += static_cast<int>(list.opaque.size() + list.silhouetted.size());
  s.stats.silhouettes += static_cast<int>(list.silhouettes.size());
  s.stats.transparent += static_cast<int>(list.transparent.size());
  s.stats.shadows += static_cast<int>(list.shadows.size());
  s.stats.particles += static_cast<int>(list.particles.size());
}

void GlBackend::DrawUi(const UIDrawList& list) {
  State& s = *state_;
  if (!ok() || !s.drawn) return;
  glBindFramebuffer(GL_FRAMEBUFFER, s.drawTarget);
  glViewport(0, 0, s.drawSize.x, s.drawSize.y);
  s.stats.drawCalls += s.ui->Draw(list);
  s.stats.uiTriangles = static_cast<int>(list.triangleCount());
  s.stats.uiTextures = s.ui->textureCount();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlBackend::Present(glm::ivec2 windowPixels) {
  const State& s = *state_;
  if (!s.drawn || s.drawTarget == 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, s.frameBuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  const bool sameSize = windowPixels == s.size;
  glBlitFramebuffer(0, 0, s.size.x, s.size.y, 0, 0, windowPixels.x, windowPixels.y, GL_COLOR_BUFFER_BIT,
                    sameSize ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

namespace {
// The pixels of a framebuffer of this size, rows from the top.
void ReadPixels(GLuint framebuffer, glm::ivec2 size, FramePixels& out) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  out.width = size.x;
  out.height = size.y;
  out.rgb.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 3);
  // GL's rows run from the bottom; pictures' from the top.
  for (int y = 0; y < size.y; ++y) {
    const std::uint8_t* src = &rgba[static_cast<std::size_t>(size.y - 1 - y) * static_cast<std::size_t>(size.x) * 4];
    std::uint8_t* dst = &out.rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) * 3];
    for (int x = 0; x < size.x; ++x) {
      dst[3 * x] = src[4 * x];
      dst[3 * x + 1] = src[4 * x + 1];
      dst[3 * x + 2] = src[4 * x + 2];
    }
  }
}
}  // namespace

bool GlBackend::ReadFrame(FramePixels& out) const {
  const State& s = *state_;
  if (!s.drawn || s.drawTarget == 0) return false;
  ReadPixels(s.frameBuffer, s.size, out);
  return true;
}

bool GlBackend::ReadWindow(FramePixels& out) const {
  const State& s = *state_;
  if (!s.drawn) return false;
  ReadPixels(0, s.drawSize, out);
  return true;
}

void GlBackend::EndFrame() {
  State& s = *state_;
  if (s.frameDrawn) glDeleteSync(s.frameDrawn);
  s.frameDrawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GlBackend::Finish() { glFinish(); }

}  // namespace engine
