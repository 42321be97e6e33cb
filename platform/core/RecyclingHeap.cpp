/*
 * Serves blocks from one free list per power-of-two size class and turns to malloc when a list is
 * empty. Allocate writes the class into a header before the caller's memory, and Free reads it
 * back to find the list, so callers need not pass a size. The reserve calls fill the same lists
 * ahead of time.
 */
#include "platform/core/RecyclingHeap.h"

#include <bit>
#include <cstdint>
#include <cstdlib>

namespace engine {
namespace {

// Each block starts with its class, padded to keep the caller's part aligned.
constexpr std::size_t kHeader = alignof(std::max_align_t);
constexpr std::uint32_t kUnpooled = 0xffffffffu;

// Rounds up to a power of two and counts from 16 bytes as class 0: 116 bytes round to 128, or 2^7,
// giving class 3. The bytes passed in must already include the header.
int ClassOf(std::size_t bytes) {
  const std::size_t rounded = std::bit_ceil(bytes < 16 ? std::size_t{16} : bytes);
  return std::countr_zero(rounded) - 4;
}

std::size_t BytesOf(int sizeClass) { return std::size_t{16} << sizeClass; }

}  // namespace

RecyclingHeap::~RecyclingHeap() {
  for (FreeBlock*& head : free_) {
    while (head) {
      FreeBlock* next = head->next;
      std::free(head);
      head = next;
    }
  }
}

RecyclingHeap& RecyclingHeap::Shared() {
  static RecyclingHeap* heap = new RecyclingHeap();  // outlives every library object
  return *heap;
}

void* RecyclingHeap::Allocate(std::size_t size) {
  const std::size_t bytes = size + kHeader;
  const int sizeClass = ClassOf(bytes);
  if (bytes < size || sizeClass >= kClasses) {
    auto* raw = static_cast<unsigned char*>(std::malloc(bytes));
    if (!raw) return nullptr;
    ++systemAllocations_;
    *reinterpret_cast<std::uint32_t*>(raw) = kUnpooled;
    return raw + kHeader;
  }
  // Marks the class as in use, so that a later Reserve keeps blocks ready for it.
  used_[static_cast<std::size_t>(sizeClass)] = true;
  unsigned char* raw = nullptr;
  if (FreeBlock*& head = free_[static_cast<std::size_t>(sizeClass)]) {
    raw = reinterpret_cast<unsigned char*>(head);
    head = head->next;
    --waiting_[static_cast<std::size_t>(sizeClass)];
  } else {
    raw = static_cast<unsigned char*>(std::malloc(BytesOf(sizeClass)));
    if (!raw) return nullptr;
    ++systemAllocations_;
  }
  *reinterpret_cast<std::uint32_t*>(raw) = static_cast<std::uint32_t>(sizeClass);
  return raw + kHeader;
}

void RecyclingHeap::Free(void* block) {
  if (!block) return;
  unsigned char* raw = static_cast<unsigned char*>(block) - kHeader;
  const std::uint32_t sizeClass = *reinterpret_cast<std::uint32_t*>(raw);
  if (sizeClass == kUnpooled) {
    std::free(raw);
    return;
  }
  // The list link overwrites the class tag at the start of the block, which is why Allocate writes
  // the tag again on reuse.
  auto* waiting = reinterpret_cast<FreeBlock*>(raw);
  waiting->next = free_[sizeClass];
  free_[sizeClass] = waiting;
  ++waiting_[sizeClass];
}

// `wanted` is a total, not an addition: with 3 blocks waiting and 8 wanted, 5 are made. Blocks
// made before a failure stay in the list.
bool RecyclingHeap::FillClass(int sizeClass, int wanted) {
  const auto i = static_cast<std::size_t>(sizeClass);
  while (waiting_[i] < wanted) {
    void* raw = std::malloc(BytesOf(sizeClass));
    if (!raw) return false;
    ++systemAllocations_;
    auto* waiting = static_cast<FreeBlock*>(raw);
    waiting->next = free_[i];
    free_[i] = waiting;
    ++waiting_[i];
  }
  return true;
}

void RecyclingHeap::ReserveBlocks(std::initializer_list<std::size_t> sizes, int count) {
  // Counts are summed per class before filling, because FillClass only tops up to a total. With a
  // 16-byte header, sizes 40 and 48 both land in the 64-byte class, so a count of 10 must ask for
  // 20 at once.
  std::array<int, kClasses> wanted{};
  for (const std::size_t size : sizes) {
    const int sizeClass = ClassOf(size + kHeader);
    if (sizeClass < kClasses) wanted[static_cast<std::size_t>(sizeClass)] += count;
  }
  for (int c = 0; c < kClasses; ++c) {
    const auto i = static_cast<std::size_t>(c);
    if (wanted[i] == 0) continue;
    used_[i] = true;
    if (!FillClass(c, wanted[i])) return;
  }
}

void RecyclingHeap::Reserve(int perClass) {
  for (int c = 0; c < kClasses && BytesOf(c) <= kReserveLimit; ++c) {
    const auto i = static_cast<std::size_t>(c);
    // The tiniest classes are cheap to fill and come in bursts where nothing of
    // their size was asked before (the empty arrays of a rebuilt navigation tile).
    if (!used_[i] && BytesOf(c) > kAlwaysReserved) continue;
    // With perClass 2, a 4 KiB class keeps 16 blocks and an 8 KiB class keeps 2. These limits
    // compare whole blocks, header included.
    const int wanted = BytesOf(c) <= kSmallBlock ? perClass * kSmallShare : perClass;
    if (!FillClass(c, wanted)) return;
  }
}

}  // namespace engine
