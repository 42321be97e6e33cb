#pragma once
#include <cstddef>
#include <cstdint>
#include <array>
#include <span>
#include <string>
#include <string_view>

namespace stonewall::testing {

// Counts heap allocations made by any code in this process: operator new and the
// C libraries' malloc alike. Under AddressSanitizer it listens through the
// sanitizer's allocation hooks; otherwise the malloc family of this binary counts
// before handing over to the C library.
class AllocationCounter {
 public:
  // Allocations (malloc, calloc, realloc, aligned forms, operator new) so far,
  // by every thread of the process.
  static std::uint64_t Count();
  // The same, made by the calling thread alone: the game's frames run on one
  // thread, while a GL driver or sound device may allocate on threads of their own.
  static std::uint64_t ThreadCount();
};

// The shared objects of the GL driver (Mesa: its loaders, dispatch and the
// software rasteriser), whose own allocations inside GL calls are not the game's.
inline constexpr std::array<std::string_view, 6> kGlDriverObjects{"/dri/", "libgallium", "libLLVM", "libglapi",
                                                                   "libGL", "libEGL"};

// While one is recording, every allocation of the thread that started it keeps
// its call stack (the first kMaxStacks), so a test can say what allocated.
// One recorder at a time.
class AllocationStacks {
 public:
  static constexpr std::size_t kMaxStacks = 16384;
  static constexpr int kMaxFrames = 24;

  AllocationStacks();
  ~AllocationStacks();
  AllocationStacks(const AllocationStacks&) = delete;
  AllocationStacks& operator=(const AllocationStacks&) = delete;

  void Start();
  void Stop();
  // Allocations seen while recording (also those beyond kMaxStacks).
  std::uint64_t Seen() const;
  // Whether every allocation seen has its stack recorded.
  bool RecordedAll() const;
  // Recorded stacks that pass through a shared object whose file name holds one
  // of `objectParts` (what a library such as the GL driver allocated itself).
  std::uint64_t CountThrough(std::span<const std::string_view> objectParts) const;
  // The recorded stacks, their innermost `maxFrames` frames, equal ones merged
  // and the most frequent first; each frame as function and source line where
  // the binary's line tables tell them; those through `leaveOut` objects left
  // out. Allocates: call it once recording has stopped.
  std::string Describe(std::size_t maxStacks = 12, int maxFrames = 8,
                       std::span<const std::string_view> leaveOut = {}) const;
};

}  // namespace stonewall::testing
