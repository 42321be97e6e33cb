/*
 * Blends the values of playing clips into the transforms of a graph's targets. Bind comes first:
 * it finds the targets and records their rest pose in slots, one per channel in the graph's order,
 * so a channel index is also a slot index. A frame then runs Begin, Add for each sampled value and
 * Apply, which fills any weight the sums lack from the rest pose.
 */
#include "platform/anim/AnimatorPose.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace engine {

void AnimatorPose::Bind(const AnimatorGraph& graph, GameObject& root) {
  Clear();
  targets_.reserve(graph.targets.size());
  for (const std::string& path : graph.targets) {
    Transform* found = path.empty() ? &root.transform() : root.transform().Find(path);
    if (!found) Log::Warning("animation: Animator on '" + root.name() + "': no child '" + path + "' to animate");
    // A missing target still takes an entry, so targets_ keeps the graph's indices.
    targets_.emplace_back(found ? &found->gameObject() : nullptr);
  }
  slots_.reserve(graph.channels.size());
  for (const AnimatorGraph::Channel& channel : graph.channels) {
    Slot slot{channel.target, channel.property, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec4(0.0f), 0.0f};
    if (GameObject* target = targets_[static_cast<std::size_t>(channel.target)].Get()) {
      const Transform& t = target->transform();
      slot.restValue = channel.property == CurveProperty::LocalScale ? t.localScale() : t.localPosition();
      slot.restRotation = t.localRotation();
    }
    slots_.push_back(slot);
  }
  bound_ = true;
}

void AnimatorPose::Clear() {
  targets_.clear();
  slots_.clear();
  bound_ = false;
}

void AnimatorPose::Begin() {
  for (Slot& slot : slots_) {
    slot.sum = glm::vec4(0.0f);
    slot.weight = 0.0f;
  }
}

void AnimatorPose::Add(int channel, const glm::vec3& value, float weight) {
  if (weight <= 0.0f) return;
  Slot& slot = slots_[static_cast<std::size_t>(channel)];
  if (slot.property == CurveProperty::LocalEulerAngles) {
    glm::quat q = EulerToQuat(value);
    // q and -q are one rotation: sum them on the rest pose's side so they never cancel.
    if (glm::dot(q, slot.restRotation) < 0.0f) q = -q;
    slot.sum += glm::vec4(q.x, q.y, q.z, q.w) * weight;
  } else {
    slot.sum += glm::vec4(value, 0.0f) * weight;
  }
  slot.weight += weight;
}

void AnimatorPose::Apply() {
  for (const Slot& slot : slots_) {
    GameObject* target = targets_[static_cast<std::size_t>(slot.target)].Get();
    if (!target) continue;
    // Weights adding up to 0.7 leave 0.3 for the rest pose. A total above 1 leaves 0 rather than a
    // negative share, but the sum itself is not scaled down.
    const float rest = glm::max(0.0f, 1.0f - slot.weight);
    Transform& t = target->transform();
    switch (slot.property) {
      case CurveProperty::LocalPosition:
        t.SetLocalPosition(glm::vec3(slot.sum) + slot.restValue * rest);
        break;
      case CurveProperty::LocalScale:
        t.SetLocalScale(glm::vec3(slot.sum) + slot.restValue * rest);
        break;
      case CurveProperty::LocalEulerAngles: {
        const glm::quat& r = slot.restRotation;
        const glm::vec4 sum = slot.sum + glm::vec4(r.x, r.y, r.z, r.w) * rest;
        const glm::quat q(sum.w, sum.x, sum.y, sum.z);
        // A sum near zero has no direction to normalise, so the transform keeps the rotation it
        // has.
        if (glm::dot(q, q) > 1e-12f) t.SetLocalRotation(q);  // normalises
        break;
      }
    }
  }
}

}  // namespace engine
