#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// Position, rotation and scale of an object, relative to its parent.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Local values.
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& value) {
    localPosition_ = value;
    Invalidate();
  }
  void SetLocalRotation(const glm::quat& value) {
    localRotation_ = glm::normalize(value);
    Invalidate();
  }
  void SetLocalScale(const glm::vec3& value) {
    localScale_ = value;
    Invalidate();
  }
  // Euler angles in degrees, applied Z, then X, then Y (yaw last), as content writes them.
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // World values.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& world);
  void SetRotation(const glm::quat& world);
  void SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation);
  glm::vec3 eulerAngles() const;

  glm::vec3 forward() const;  // +Z of the object in world space
  glm::vec3 right() const;    // +X
  glm::vec3 up() const;       // +Y
  // Turns the object so that its forward axis points at the target.
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  // A number that changes whenever the world values may have changed (this
  // transform's or an ancestor's local values, or the parent); reading it brings
  // them up to date.
  std::uint64_t worldVersion() const {
    world();
    return worldVersion_;
  }

  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

  // Hierarchy (the object owns its children).
  Transform* parent() const;
  std::size_t childCount() const;
  Transform& GetChild(std::size_t index) const;
  Transform* Find(const std::string& path) const;  // "Child/Grandchild"
  bool IsChildOf(const Transform& ancestor) const;
  Transform& root();
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t GetSiblingIndex() const;
  void SetSiblingIndex(std::size_t index);

 private:
  friend class GameObject;

  // The world values are worked out on demand from the parent's and kept until
  // this transform or one above it changes. A stale transform has only stale
  // transforms below it, so marking a subtree stops where it finds one.
  struct World {
    glm::mat4 matrix{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
  };
  void Invalidate();
  const World& world() const;

  GameObject* owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable World world_;
  mutable std::uint64_t worldVersion_ = 0;
  mutable bool worldStale_ = true;
};

// A rotation whose forward (+Z) axis points along `forward`, with `up` as close to up as it can be.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
// A rotation from Euler angles in degrees (Z, then X, then Y).
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& rotation);

}  // namespace engine
