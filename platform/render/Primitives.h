#pragma once
#include "platform/render/MeshData.h"

namespace engine {

// Unit primitives, centred on the origin and fitting the cube [-0.5, 0.5]^3 (the
// plane lies in y = 0, facing +Y); a renderer's size scales them. Round shapes
// stand along Y. Sharp edges get split vertices so that faces shade flat.
MeshData MakeBox();
MeshData MakeSphere(int segments = 24, int rings = 16);
// Diameter 1 and total height `height` (at least 1: the two half-spheres touch at 1).
MeshData MakeCapsule(float height, int segments = 24, int capRings = 8);
MeshData MakeCylinder(int segments = 24);
// Base at y = -0.5, tip at y = +0.5.
MeshData MakeCone(int segments = 24);
MeshData MakePlane();

// The unit mesh of a kind (a capsule of height 2).
MeshData MakeMesh(MeshKind kind);

}  // namespace engine
