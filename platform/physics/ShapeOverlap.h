#pragma once
#include <optional>

class btCollisionObject;

namespace engine {

// Whether two colliders overlap where they stand (touching counts), worked out
// directly for a sphere against a sphere, a capsule or a box: the pairs a trigger
// test meets most. Empty for other pairs, which need Bullet's general test.
std::optional<bool> SphereOverlap(const btCollisionObject& first, const btCollisionObject& second);

}  // namespace engine
