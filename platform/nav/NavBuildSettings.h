#pragma once

namespace engine {

// How a navigation mesh is voxelised and which agents it is made for. Lengths in
// metres, angles in degrees. The mesh is shrunk by agentRadius from walls and
// ledges, so every agent walking it should have about that radius.
struct NavBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;   // step height an agent walks up
  float agentMaxSlope = 45.0f;  // steepest walkable ground
  float cellSize = 0.2f;        // horizontal voxel size
  float cellHeight = 0.1f;      // vertical voxel size
  int tileSize = 32;            // tile edge in cells; obstacles rebuild whole tiles
  float minRegionSize = 2.0f;   // islands smaller than this (in cells, squared) are dropped
  float mergeRegionSize = 20.0f;
  float maxEdgeLength = 12.0f;
  float maxSimplificationError = 1.3f;
  int maxObstacles = 256;       // carved obstacles alive at once
};

}  // namespace engine
