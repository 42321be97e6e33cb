#pragma once

namespace stonewall {

// Marks the objects held by the service container.
class IService {
 public:
  virtual ~IService() = default;
};

}  // namespace stonewall
