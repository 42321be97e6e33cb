/*
 * Turns a pointer position into Receive calls. The event system collects the hits, their objects
 * are stored as checked references, and each one that passes the layer test and has a receiver is
 * told, in hit order.
 */
#include "framework/input/WorldUIRaycast.h"

#include <vector>

#include "framework/input/IWorldUIRayReceiver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventSystem.h"

namespace korva {

bool RaycastWorldUI(const engine::PointerEventData& eventData, int layerMask) {
  std::vector<engine::RaycastResult> hits;
  engine::EventSystem::Current().RaycastAll(eventData.position, hits);
  if (hits.empty()) return false;
  // The hits' pointers last only for this call; a receiver may change the scene.
  std::vector<engine::Ref<engine::GameObject>> objects;
  objects.reserve(hits.size());
  for (const engine::RaycastResult& hit : hits) objects.emplace_back(hit.gameObject);

  bool told = false;
  for (const engine::Ref<engine::GameObject>& ref : objects) {
    engine::GameObject* object = ref.Get();
    // A receiver told earlier in this loop may have destroyed this object, so the reference is
    // tested before its layer is read.
    if (!object || !engine::Layers::InMask(object->layer(), layerMask)) continue;
    if (auto* receiver = object->GetComponent<IWorldUIRayReceiver>()) {
      receiver->Receive();
      told = true;
    }
  }
  return told;
}

}  // namespace korva
