#pragma once
// Internal to platform/physics: glm <-> Bullet conversions. Templates, so that this
// header needs no Bullet include; the .cpp files that use them include Bullet.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

template <typename BtVector3>
glm::vec3 ToGlm(const BtVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}

template <typename BtQuaternion>
glm::quat ToGlmQuat(const BtQuaternion& q) {
  return glm::quat(static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
                   static_cast<float>(q.z()));
}

template <typename BtVector3>
BtVector3 ToBullet(const glm::vec3& v) {
  return BtVector3(v.x, v.y, v.z);
}

template <typename BtQuaternion>
BtQuaternion ToBulletQuat(const glm::quat& q) {
  return BtQuaternion(q.x, q.y, q.z, q.w);
}

}  // namespace engine
