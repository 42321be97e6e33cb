#pragma once
#include <memory>

namespace engine {

// Base of everything a scene holds (objects and components): an identity number
// unique within the run, and a liveness token that weak references watch.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return instanceId_; }
  // True once the object has been torn down (its references read null from then on).
  bool IsDestroyed() const { return !alive_; }
  std::weak_ptr<const void> AliveToken() const { return alive_; }

 protected:
  // Ends the object's life as seen through references; the memory may live on a little.
  void MarkDestroyed() { alive_.reset(); }

 private:
  int instanceId_;
  std::shared_ptr<const void> alive_;
};

}  // namespace engine
