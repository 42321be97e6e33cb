#pragma once
#include <memory>
#include <type_traits>
#include <vector>

#include "framework/pool/PooledObject.h"
#include "platform/content/Prefab.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace korva {

// A first-in first-out pool of copies of one template: hands out an inactive
// copy (activating it), or a new one when none waits, and takes copies back
// inactive. The copies belong to their scene, not to the pool.
class ObjectPool : public engine::Object {
 public:
  // `prefab` is the PooledObject on the original (a template's root or a live
  // object). Copies go under `parent`, or to the active scene's root when it is null.
  explicit ObjectPool(PooledObject* prefab, int startCount = 0, engine::Transform* parent = nullptr);
  // The same from a template of the resource store, which the pool keeps loaded.
  template <typename T>
    requires std::is_base_of_v<PooledObject, T>
  explicit ObjectPool(const engine::Prefab<T>& prefab, int startCount = 0, engine::Transform* parent = nullptr)
      : ObjectPool(prefab.Get(), prefab.asset(), startCount, parent) {}

  PooledObject* prefab() const { return prefab_.Get(); }

  // An active copy: the one that waited longest, or a new one.
  PooledObject* GetObject();
  template <typename T>
  T* GetObject() {
    return dynamic_cast<T*>(GetObject());
  }
  // Deactivates the copy and queues it at the back. Nothing checks where it came from.
  void ReturnToPool(PooledObject* obj);
  // Forgets the waiting copies (they stay where they are); copies in use still come back here.
  void ResetPool();
  // Makes copies until as many wait as the template's StartCount.
  void Fill();
  // Makes copies until as many wait as the template's MatchCount (or StartCount).
  void FillForMatch();

  std::size_t WaitingCount() const { return pool_.size() - head_; }

 private:
  ObjectPool(PooledObject* prefab, std::shared_ptr<engine::TemplateAsset> keepLoaded, int startCount,
             engine::Transform* parent);
  PooledObject* CreateObject();
  void FillTo(int count);

  engine::Ref<PooledObject> prefab_;
  std::shared_ptr<engine::TemplateAsset> keepLoaded_;
  // Waiting copies from head_ on, the longest waiting first; a kept list that
  // stops allocating once it has grown.
  std::vector<engine::Ref<PooledObject>> pool_;
  std::size_t head_ = 0;
  void PopFront();
  engine::Ref<engine::GameObject> parent_;
  bool hasParent_ = false;
};

}  // namespace korva
