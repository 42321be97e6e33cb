#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// A point of a shape's outline in the (radius, height) half-plane, with its normal there.
struct ProfilePoint {
  float radius;
  float y;
  glm::vec2 normal;  // (outward, up)
};

// Turns an outline, listed from top to bottom, about the Y axis.
void Revolve(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  const auto columns = static_cast<std::uint32_t>(segments + 1);  // the seam is doubled
  for (const ProfilePoint& p : profile) {
    for (int j = 0; j <= segments; ++j) {
      const float angle = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
      const float c = std::cos(angle), s = std::sin(angle);
      mesh.vertices.push_back({{p.radius * c, p.y, p.radius * s},
                               glm::normalize(glm::vec3(p.normal.x * c, p.normal.y, p.normal.x * s))});
    }
  }
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
      const std::uint32_t a = base + static_cast<std::uint32_t>(i) * columns + j;
      const std::uint32_t b = a + columns, c = b + 1, d = a + 1;
      // A ring of radius 0 (a pole or a tip) leaves one triangle of each quad.
      if (profile[i + 1].radius > 0.0f) mesh.indices.insert(mesh.indices.end(), {a, c, b});
      if (profile[i].radius > 0.0f) mesh.indices.insert(mesh.indices.end(), {a, d, c});
    }
  }
}

// A flat round cap at height y facing up (+1) or down (-1).
void Disc(MeshData& mesh, float y, float facing, int segments) {
  const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
  const glm::vec3 normal(0.0f, facing, 0.0f);
  mesh.vertices.push_back({{0.0f, y, 0.0f}, normal});
  for (int j = 0; j <= segments; ++j) {
    const float angle = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
    mesh.vertices.push_back({{0.5f * std::cos(angle), y, 0.5f * std::sin(angle)}, normal});
  }
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
    const std::uint32_t p = centre + 1 + j, q = p + 1;
    if (facing > 0) {
      mesh.indices.insert(mesh.indices.end(), {centre, q, p});
    } else {
      mesh.indices.insert(mesh.indices.end(), {centre, p, q});
    }
  }
}

// Half a sphere of radius 0.5 about height `centreY`, from angle `from` to `to`
// (0 at the top, pi at the bottom).
void AppendArc(std::vector<ProfilePoint>& profile, float centreY, float from, float to, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const float phi = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    const float r = std::sin(phi), y = std::cos(phi);
    profile.push_back({std::max(0.0f, 0.5f * r), centreY + 0.5f * y, {r, y}});
  }
  // Exact zeros at the poles keep the degenerate triangles out.
  if (from == 0.0f) profile[profile.size() - static_cast<std::size_t>(steps) - 1].radius = 0.0f;
  if (to == glm::pi<float>()) profile.back().radius = 0.0f;
}

}  // namespace

MeshData MakeBox() {
  struct Face {
    glm::vec3 n, u, v;  // u x v = n
  };
  const Face faces[] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
  MeshData mesh;
  for (const Face& f : faces) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const glm::vec3 c = 0.5f * f.n;
    const glm::vec3 u = 0.5f * f.u, v = 0.5f * f.v;
    for (const glm::vec3& p : {c - u - v, c + u - v, c + u + v, c - u + v}) mesh.vertices.push_back({p, f.n});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return mesh;
}

MeshData MakeSphere(int segments, int rings) {
  std::vector<ProfilePoint> profile;
  AppendArc(profile, 0.0f, 0.0f, glm::pi<float>(), std::max(2, rings));
  MeshData mesh;
  Revolve(mesh, profile, std::max(3, segments));
  return mesh;
}

MeshData MakeCapsule(float height, int segments, int capRings) {
  const float centre = std::max(0.0f, 0.5f * height - 0.5f);
  std::vector<ProfilePoint> profile;
  const int steps = std::max(1, capRings);
  AppendArc(profile, centre, 0.0f, glm::half_pi<float>(), steps);
  AppendArc(profile, -centre, glm::half_pi<float>(), glm::pi<float>(), steps);
  MeshData mesh;
  Revolve(mesh, profile, std::max(3, segments));
  return mesh;
}

MeshData MakeCylinder(int segments) {
  segments = std::max(3, segments);
  MeshData mesh;
  Revolve(mesh, {{0.5f, 0.5f, {1, 0}}, {0.5f, -0.5f, {1, 0}}}, segments);
  Disc(mesh, 0.5f, 1.0f, segments);
  Disc(mesh, -0.5f, -1.0f, segments);
  return mesh;
}

MeshData MakeCone(int segments) {
  segments = std::max(3, segments);
  // The side rises one unit over half a unit of radius.
  const glm::vec2 slope = glm::normalize(glm::vec2(1.0f, 0.5f));
  MeshData mesh;
  Revolve(mesh, {{0.0f, 0.5f, slope}, {0.5f, -0.5f, slope}}, segments);
  Disc(mesh, -0.5f, -1.0f, segments);
  return mesh;
}

MeshData MakePlane() {
  MeshData mesh;
  const glm::vec3 up(0, 1, 0);
  mesh.vertices = {{{-0.5f, 0, -0.5f}, up}, {{0.5f, 0, -0.5f}, up}, {{0.5f, 0, 0.5f}, up}, {{-0.5f, 0, 0.5f}, up}};
  mesh.indices = {0, 2, 1, 0, 3, 2};
  return mesh;
}

MeshData MakeMesh(MeshKind kind) {
  switch (kind) {
    case MeshKind::Box: return MakeBox();
    case MeshKind::Sphere: return MakeSphere();
    case MeshKind::Capsule: return MakeCapsule(2.0f);
    case MeshKind::Cylinder: return MakeCylinder();
    case MeshKind::Cone: return MakeCone();
    case MeshKind::Plane: return MakePlane();
  }
  return {};
}

}  // namespace engine
