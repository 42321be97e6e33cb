#include "framework/pool/ObjectPool.h"

#include "framework/access/FrameworkError.h"
#include <algorithm>

#include "platform/content/Instantiate.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace korva {

ObjectPool::ObjectPool(PooledObject* prefab, int startCount, engine::Transform* parent)
    : ObjectPool(prefab, nullptr, startCount, parent) {}

ObjectPool::ObjectPool(PooledObject* prefab, std::shared_ptr<engine::TemplateAsset> keepLoaded, int startCount,
                       engine::Transform* parent)
    : prefab_(prefab), keepLoaded_(std::move(keepLoaded)), hasParent_(parent != nullptr) {
  if (!prefab) throw FrameworkError("ObjectPool needs a template with a PooledObject");
  if (parent) parent_.Reset(&parent->gameObject());
  for (int i = 0; i < startCount; ++i) pool_.emplace_back(CreateObject());
}

PooledObject* ObjectPool::CreateObject() {
  PooledObject* original = prefab_.Get();
  if (!original) throw FrameworkError("The template of an ObjectPool has been destroyed");
  engine::Transform* parent = nullptr;
  if (hasParent_) {
    engine::GameObject* parentObject = parent_.Get();
    if (!parentObject) {
      throw FrameworkError("The parent of the pool of \"" + original->gameObject().name() + "\" has been destroyed");
    }
    parent = &parentObject->transform();
  }
  // The copy keeps the template's world position and rotation, under a parent too.
  const engine::Transform& placement = original->transform();
  PooledObject& copy = engine::Instantiate(*original, placement.position(), placement.rotation(), parent);
  copy.SetPool(this);
  copy.gameObject().SetActive(false);
  return &copy;
}

PooledObject* ObjectPool::GetObject() {
  // Copies destroyed with their scene (a pool not reset after a load) are passed over.
  while (head_ < pool_.size() && !pool_[head_]) PopFront();
  if (head_ == pool_.size()) pool_.emplace_back(CreateObject());
  PooledObject* copy = pool_[head_].Get();
  PopFront();
  copy->gameObject().SetActive(true);
  return copy;
}

void ObjectPool::ReturnToPool(PooledObject* obj) {
  obj->gameObject().SetActive(false);
  // A full list first drops the places handed out, so that it does not grow.
  if (pool_.size() == pool_.capacity() && head_ > 0) {
    pool_.erase(pool_.begin(), pool_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }
  pool_.emplace_back(obj);
}

void ObjectPool::PopFront() {
  pool_[head_++].Reset();
  // Handed-out places are dropped once they are half the list (erasing keeps the room).
  if (head_ * 2 >= pool_.size()) {
    pool_.erase(pool_.begin(), pool_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }
}

void ObjectPool::ResetPool() {
  pool_.clear();
  head_ = 0;
}

void ObjectPool::Fill() {
  if (const PooledObject* original = prefab_.Get()) FillTo(original->StartCount);
}

void ObjectPool::FillForMatch() {
  if (const PooledObject* original = prefab_.Get()) FillTo(std::max(original->StartCount, original->MatchCount));
}

void ObjectPool::FillTo(int count) {
  const PooledObject* original = prefab_.Get();
  if (!original) return;
  while (head_ < pool_.size() && !pool_[head_]) PopFront();
  // Room for every copy to come back while as many wait.
  pool_.reserve(static_cast<std::size_t>(std::max(count, 0)) * 2);
  while (static_cast<int>(WaitingCount()) < count) pool_.emplace_back(CreateObject());
  // What the copies' colliders take when they join the physics world in play.
  std::vector<engine::Collider*> colliders;
  original->gameObject().GetComponentsInChildren(colliders, true);
  if (!colliders.empty()) {
    engine::PhysicsWorld::Current().ReserveBodies(static_cast<int>(colliders.size() * WaitingCount()));
  }
}

}  // namespace korva
