#pragma once

namespace engine {

// While one of these lives, the leak checker of sanitized builds ignores what
// the current thread allocates. The GL driver keeps a few blocks it makes while
// the video system, the context and its rasteriser start and never frees them;
// they are not ours to fix. Keep the scope to such driver calls only.
class DriverAllocations {
 public:
  DriverAllocations();
  ~DriverAllocations();
  DriverAllocations(const DriverAllocations&) = delete;
  DriverAllocations& operator=(const DriverAllocations&) = delete;
};

}  // namespace engine
