#pragma once
#include <cstdint>

// The browser build's navigation bridge (web/js/nav-bridge.js): Recast/Detour
// from the @recast-navigation/wasm package, driven from JavaScript. Meshes and
// crowds are keyed by the address of the C++ object that owns them; vectors are
// three floats, polygons Detour's 32-bit references.
extern "C" {
void swnav_last_error(char* buffer, int capacity);
// settings: agentRadius, agentHeight, agentMaxClimb, agentMaxSlope, cellSize, cellHeight, tileSize,
// maxSimplificationError, maxObstacles. grid: lo xyz, hi xyz. solids: per solid its corner count,
// minY, maxY, then x/z per corner. 1 on success, else 0 (swnav_last_error says why).
int swnav_mesh_build(std::uintptr_t key, const float* vertices, int vertexCount, const int* triangles, int triangleCount,
                     const std::uint8_t* walkable, const float* solids, int solidFloats, const float* settings,
                     const float* grid);
void swnav_mesh_free(std::uintptr_t key);
void swnav_mesh_counts(std::uintptr_t key, int* tiles, int* polygons);
// A handle (0 when the obstacle table is full).
std::uint32_t swnav_add_box_obstacle(std::uintptr_t key, const float* center, const float* halfExtents, float yaw);
int swnav_remove_obstacle(std::uintptr_t key, std::uint32_t handle);
void swnav_flush(std::uintptr_t key);
std::uint32_t swnav_find_nearest(std::uintptr_t key, const float* point, const float* extents, int areaMask,
                                 float* nearest);
int swnav_find_path(std::uintptr_t key, std::uint32_t startRef, std::uint32_t endRef, const float* start,
                    const float* end, int areaMask, std::uint32_t* polygons, int maxPolygons);
int swnav_closest_point_on_poly(std::uintptr_t key, std::uint32_t ref, const float* point, float* closest);
int swnav_straight_path(std::uintptr_t key, const float* start, const float* end, const std::uint32_t* polygons,
                        int polygonCount, float* corners, std::uint32_t* refs, int maxCorners);
int swnav_valid_poly(std::uintptr_t key, std::uint32_t ref);
int swnav_poly_area(std::uintptr_t key, std::uint32_t ref);  // -1 when unknown

int swnav_crowd_create(std::uintptr_t key, std::uintptr_t meshKey, int maxAgents, float maxAgentRadius);
void swnav_crowd_free(std::uintptr_t key);
// params: radius, height, maxSpeed, maxAcceleration, avoidance type (0 none .. 4 high).
int swnav_crowd_add(std::uintptr_t key, const float* position, const float* params);
void swnav_crowd_remove(std::uintptr_t key, int index);
void swnav_crowd_set_params(std::uintptr_t key, int index, const float* params);
void swnav_crowd_follow(std::uintptr_t key, int index, const std::uint32_t* polygons, int count, const float* end);
// Moves the corridor's end along the mesh to `end`; 0 when it does not then end on `polygon`.
int swnav_crowd_move_target(std::uintptr_t key, int index, std::uint32_t polygon, const float* end);
void swnav_crowd_stop(std::uintptr_t key, int index);
int swnav_crowd_relocate(std::uintptr_t key, int index, const float* extents);
// out: position, velocity, desired velocity; returns the polygon the agent stands on (0 when none).
std::uint32_t swnav_crowd_agent(std::uintptr_t key, int index, float* out);
int swnav_crowd_on_mesh(std::uintptr_t key, int index);
int swnav_crowd_corridor(std::uintptr_t key, int index, std::uint32_t* polygons, int maxPolygons);
int swnav_crowd_corners(std::uintptr_t key, int index, float* corners, std::uint32_t* refs, int maxCorners);
void swnav_crowd_update(std::uintptr_t key, float dt);
}
