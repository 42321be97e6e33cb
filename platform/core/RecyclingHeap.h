#pragma once
#include <array>
#include <cstddef>
#include <initializer_list>

namespace engine {

// Heap blocks for the simulation's libraries (physics and navigation): a freed
// block is kept with others of its size class and handed out again, so work that
// frees and allocates the same sizes every step (a rebuilt navigation tile, a
// broadphase node) stops asking the C library once the lists hold enough.
// Blocks are never given back. Main thread only, as those libraries are.
class RecyclingHeap {
 public:
  static RecyclingHeap& Shared();

  RecyclingHeap() = default;
  // Gives the waiting blocks back (blocks in use stay their users').
  ~RecyclingHeap();
  RecyclingHeap(const RecyclingHeap&) = delete;
  RecyclingHeap& operator=(const RecyclingHeap&) = delete;

  void* Allocate(std::size_t size);
  void Free(void* block);
  // Makes sure `perClass` blocks wait in each class in use of at most
  // kReserveLimit bytes (kSmallShare times as many of at most kSmallBlock bytes:
  // bodies and nodes come in numbers), so the next allocations of those sizes
  // need nothing new.
  void Reserve(int perClass);
  // Makes sure `count` of each of these sizes wait ready at once (sizes of
  // one class add up: two sizes of a class make 2 x count blocks).
  void ReserveBlocks(std::initializer_list<std::size_t> sizes, int count);

  static constexpr std::size_t kReserveLimit = 128 * 1024;
  static constexpr std::size_t kSmallBlock = 4 * 1024;
  static constexpr int kSmallShare = 8;
  static constexpr std::size_t kAlwaysReserved = 64;  // classes reserved even when unused

  // Blocks asked of the C library so far (for tests).
  std::size_t systemAllocations() const { return systemAllocations_; }

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  static constexpr int kClasses = 28;  // 16 bytes to 1 GiB, doubling

  // Blocks of the class wait until `wanted` do; false if the C library has none.
  bool FillClass(int sizeClass, int wanted);

  std::array<FreeBlock*, kClasses> free_{};
  std::array<int, kClasses> waiting_{};
  std::array<bool, kClasses> used_{};
  std::size_t systemAllocations_ = 0;
};

}  // namespace engine
