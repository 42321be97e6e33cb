#pragma once
#include <cstddef>
#include <new>

#include "platform/core/RecyclingHeap.h"

namespace engine {

// A standard allocator over the recycling heap, for objects made and dropped
// every few frames (tweens, their shared-pointer blocks, short step lists): once
// one of a size has been freed, the next of that size reuses it. Main thread only.
template <typename T>
struct RecyclingAllocator {
  using value_type = T;

  RecyclingAllocator() = default;
  template <typename U>
  RecyclingAllocator(const RecyclingAllocator<U>&) {}

  T* allocate(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    void* block = RecyclingHeap::Shared().Allocate(count * sizeof(T));
    if (!block) throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, std::size_t) { RecyclingHeap::Shared().Free(block); }

  template <typename U>
  bool operator==(const RecyclingAllocator<U>&) const {
    return true;
  }
};

}  // namespace engine
