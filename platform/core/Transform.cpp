/*
 * Keeps each object's local position, rotation and scale, and derives world values from them
 * through the parent chain. Setters change local values and call Invalidate, which marks the
 * subtree stale; world() recomputes on the next read, parents first. World setters convert into
 * the parent's space and store local values. The hierarchy itself lives in GameObject (parent_,
 * children_) and in the scene's list of roots, so reparenting and reordering here move ownership
 * between those lists.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace engine {

glm::quat EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::normalize(glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                        glm::angleAxis(r.z, glm::vec3(0, 0, 1)));
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
  float yaw = 0, pitch = 0, roll = 0;
  // Extracts in the same Y, X, Z order that EulerToQuat multiplies in, so the two agree on what
  // the angles mean.
  glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), yaw, pitch, roll);
  // Brings an angle into the 0 to 360 range: -90 becomes 270, and 450 becomes 90.
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.0f);
    return deg < 0 ? deg + 360.0f : deg;
  };
  return {wrap(glm::degrees(pitch)), wrap(glm::degrees(yaw)), wrap(glm::degrees(roll))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const float length = glm::length(forward);
  // A direction too short to normalize gives the identity rotation.
  if (length < 1e-6f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 f = forward / length;
  glm::vec3 r = glm::cross(up, f);
  // When forward is parallel to up the cross product vanishes, so a Z axis stands in for up. With
  // the default up, looking straight up or straight down both give +X as the right axis.
  if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, f.y > 0 ? -1.0f : 1.0f), f);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  // The columns are where the object's X, Y and Z axes end up.
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  localRotation_ = EulerToQuat(degrees);
  Invalidate();
}

Transform* Transform::parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }

void Transform::Invalidate() {
  if (worldStale_) return;
  worldStale_ = true;
  for (const auto& child : owner_->children_) child->transform_.Invalidate();
}

const Transform::World& Transform::world() const {
  if (!worldStale_) return world_;
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
  if (const Transform* p = parent()) {
    // Refreshing the parent first keeps the rule Invalidate relies on: a transform is up to date
    // only if all those above it are.
    const World& above = p->world();
    world_.matrix = above.matrix * local;
    world_.rotation = glm::normalize(above.rotation * localRotation_);
    // Multiplied per component, so under a rotated parent with uneven scale this is an
    // approximation; the matrix holds the exact result.
    world_.scale = above.scale * localScale_;
  } else {
    world_.matrix = local;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  }
  worldStale_ = false;
  // One counter serves all transforms, so versions also differ between objects. Several changes
  // between two reads advance a transform's version only once.
  static std::uint64_t lastVersion = 0;
  worldVersion_ = ++lastVersion;
  return world_;
}

glm::mat4 Transform::localToWorldMatrix() const { return world().matrix; }

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  // Needs only the parent's matrix, so this transform's own cache can stay stale.
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const { return world().rotation; }

glm::vec3 Transform::lossyScale() const { return world().scale; }

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }

void Transform::SetPosition(const glm::vec3& world) {
  const Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
  Invalidate();
}

void Transform::SetRotation(const glm::quat& world) {
  const Transform* p = parent();
  // Solves parent * local = world for local.
  localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
  Invalidate();
}

void Transform::SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation) {
  SetPosition(world);
  SetRotation(rotation);
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 direction = target - position();
  // A target at the object's own position keeps the current rotation, where LookRotation would
  // return identity.
  if (glm::length(direction) > 1e-6f) SetRotation(LookRotation(direction, worldUp));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}
// Only rotation applies, so position and scale do not affect a direction or its length.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(rotation()) * world;
}

std::size_t Transform::childCount() const { return owner_->children_.size(); }
Transform& Transform::GetChild(std::size_t index) const { return owner_->children_.at(index)->transform_; }

// Walks down one name per level: "A/B" looks for "A" among the children, then "B" among the
// children of that match. The first match at each level is final, so a second "A" is not tried if
// the first has no "B". Objects queued for destruction are skipped, inactive ones are not.
Transform* Transform::Find(const std::string& path) const {
  const GameObject* current = owner_;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const GameObject* next = nullptr;
    for (const auto& child : current->children_) {
      if (child->name_ == part && !child->destroyQueued_) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(&current->transform_);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent()) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent()) t = t->parent();
  return *t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject& self = *owner_;
  if (newParent == parent()) return;
  // IsChildOf counts the transform itself, so parenting an object to itself is refused here too.
  if (newParent && newParent->IsChildOf(*this)) {
    Log::Error("transform: cannot parent '" + self.name() + "' under its own descendant");
    return;
  }
  // Read before the links change, while the old parent still defines these values.
  const glm::vec3 worldPosition = position();
  const glm::quat worldRotation = rotation();
  const glm::vec3 worldScale = lossyScale();
  const bool wasActive = self.activeInHierarchy();

  std::unique_ptr<GameObject> owned;
  if (GameObject* oldParent = self.parent_) {
    auto& siblings = oldParent->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &self; });
    owned = std::move(*it);
    siblings.erase(it);
  } else {
    // A root is owned by its scene rather than by a parent.
    owned = self.scene_->TakeRoot(self);
  }

  if (newParent) {
    GameObject& parentObject = newParent->gameObject();
    self.parent_ = &parentObject;
    // The whole subtree joins the new parent's scene, and the object becomes the last child.
    // Without a new parent it becomes a root of the scene it is already in.
    self.SetSceneRecursive(parentObject.scene_);
    parentObject.children_.push_back(std::move(owned));
  } else {
    self.parent_ = nullptr;
    self.scene_->AddRoot(std::move(owned));
  }
  self.RefreshActiveInHierarchy();

  Invalidate();  // the world values follow the new parent
  if (worldPositionStays) {
    // These convert through parent(), so parent_ must already be the new one.
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
    // World scale 2 under a parent of scale 4 gives local scale 0.5. The lower bound prevents
    // division by zero under a parent scaled to zero.
    localScale_ = worldScale / glm::max(parentScale, glm::vec3(1e-6f));
    Invalidate();
  }
  // Activation is passed on last, once links, scene and world values are settled, and only if the
  // move changed the object's effective state.
  const bool nowActive = self.activeInHierarchy();
  if (wasActive != nowActive) self.PropagateActivation(nowActive);
}

std::size_t Transform::GetSiblingIndex() const {
  const GameObject& self = *owner_;
  const auto& list = self.parent_ ? self.parent_->children_ : self.scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == &self) return i;
  }
  return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
  GameObject& self = *owner_;
  auto& list = self.parent_ ? self.parent_->children_ : self.scene_->roots_;
  const std::size_t current = GetSiblingIndex();
  auto owned = std::move(list[current]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(current));
  // The index is the final position, clamped after the object is taken out: in A, B, C, moving A
  // to 1 gives B, A, C, and moving it to 9 puts it last.
  index = std::min(index, list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

}  // namespace engine
