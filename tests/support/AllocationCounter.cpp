/*
 * Counts the program's allocations by standing in for the C library's allocation functions or,
 * under the address sanitizer, by hooking into its allocator. Both ways lead to Counted, which
 * raises a total for the process and one for the thread, then stores the call stack if this thread
 * is recording. Start and Stop switch recording for the calling thread, and the stored stacks are
 * turned into text only later, in Describe. The stack store is shared by all AllocationStacks
 * objects, so one recording at a time can use it.
 */
#include "support/AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Raised from any thread. Relaxed order is enough, since the number guards no other data.
std::atomic<std::uint64_t> allocations{0};
thread_local std::uint64_t threadAllocations = 0;

// The stack recorder's state: plain static storage, since it is written from
// inside the allocator.
struct Stack {
  void* frames[stonewall::testing::AllocationStacks::kMaxFrames];
  int depth;
};
// A growing container would call the allocator from inside the allocator, so the room is fixed.
Stack stacks[stonewall::testing::AllocationStacks::kMaxStacks];
// The number of filled entries in stacks; it stops at kMaxStacks, while seen goes on counting.
std::size_t stored = 0;
std::uint64_t seen = 0;
// Set per thread, so allocations made by other threads during a recording are counted but not
// stored.
thread_local bool recordHere = false;
// Walking the stack may itself allocate, which leads back into Record. This flag ends that second
// call at once instead of letting it recurse.
thread_local bool insideRecord = false;

void Record() {
  if (!recordHere || insideRecord) return;
  insideRecord = true;
  // Raised before the test for room: with room for 100 stacks and 103 allocations, seen ends at
  // 103 and stored at 100.
  ++seen;
  if (stored < stonewall::testing::AllocationStacks::kMaxStacks) {
    Stack& stack = stacks[stored++];
    stack.depth = backtrace(stack.frames, stonewall::testing::AllocationStacks::kMaxFrames);
  }
  insideRecord = false;
}

void Counted() {
  allocations.fetch_add(1, std::memory_order_relaxed);
  ++threadAllocations;
  Record();
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)

// The sanitizer brings its own malloc, so its hooks are used here instead of the replacements in
// the other branch.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                                          void (*freeHook)(const volatile void*));

namespace {

// The sanitizer calls this for every allocation it makes for the program,
// operator new included.
void OnMalloc(const volatile void*, std::size_t) { Counted(); }
// The hooks are installed as a pair. Releases are not counted.
void OnFree(const volatile void*) {}

// Installed before main, so every allocation of the run is seen.
[[maybe_unused]] const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);

}  // namespace

#else

// The C library's own allocator, which these forward to.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* pointer);

// Counted before the request is made, so one that fails is counted too.
void* malloc(std::size_t size) {
  Counted();
  return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
  Counted();
  return __libc_calloc(count, size);
}

void* realloc(void* pointer, std::size_t size) {
  // Size zero on an existing block releases it, so it is no allocation. Other calls count as one,
  // even if the block stays where it is.
  if (size != 0) Counted();
  return __libc_realloc(pointer, size);
}

// Defined along with the others so that each block goes back to the allocator it came from.
void free(void* pointer) { __libc_free(pointer); }

void* memalign(std::size_t alignment, std::size_t size) {
  Counted();
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
  Counted();
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  // A power of two shares no bit with the number below it: 32 & 31 is 0 and passes, 24 & 23 is 16
  // and is refused. Errors are returned, and a refused request is not counted.
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  Counted();
  void* pointer = __libc_memalign(alignment, size);
  if (!pointer && size != 0) return ENOMEM;
  *out = pointer;
  return 0;
}
}

#endif

namespace stonewall::testing {
namespace {

// Frames of the allocator itself, left out of a described stack.
bool AllocatorFrame(const std::string& function) {
  // Only the start is compared, because the names come with more text behind them, such as " at
  // file:line" or " in object".
  for (const char* prefix : {"malloc", "calloc", "realloc", "memalign", "aligned_alloc", "posix_memalign",
                             "operator new", "__libc_", "__asan", "__sanitizer", "__interceptor", "__lsan",
                             "(anonymous namespace)::Record", "(anonymous namespace)::Counted",
                             "(anonymous namespace)::OnMalloc", "backtrace"}) {
    if (function.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

// "function at file:line" for each address, by addr2line on the object holding it.
std::map<void*, std::string> Symbolize(const std::vector<void*>& addresses) {
  // Grouped by object so that addr2line is started once for each object, not once for each
  // address.
  std::map<std::string, std::vector<void*>> byObject;
  std::map<void*, std::string> names;
  std::map<void*, std::uintptr_t> offsets;
  for (void* address : addresses) {
    Dl_info info{};
    link_map* object = nullptr;
    // A return address: the call is the byte before it.
    void* call = static_cast<char*>(address) - 1;
    if (dladdr1(call, &info, reinterpret_cast<void**>(&object), RTLD_DL_LINKMAP) == 0 || !info.dli_fname || !object) {
      names[address].push_back('?');
      continue;
    }
    // Relative to where the object was loaded (nothing for a program linked at fixed addresses).
    offsets[address] = reinterpret_cast<std::uintptr_t>(call) - static_cast<std::uintptr_t>(object->l_addr);
    byObject[info.dli_fname].push_back(address);
    // A name from the dynamic symbols, kept if addr2line is not there or knows nothing better.
    std::string& name = names[address];
    name.assign(info.dli_sname ? info.dli_sname : "?").append(" in ").append(info.dli_fname);
  }
  for (const auto& [object, inObject] : byObject) {
    // With -p each address gives one line of output, so lines and addresses can be paired by
    // order. -f adds the function and -C makes C++ names readable.
    std::string command = "addr2line -C -f -p -e '" + object + "'";
    char offset[32];
    for (void* address : inObject) {
      // addr2line wants the place within the object: a call at 0x5001233 in an object loaded at
      // 0x5000000 is passed as 0x1233.
      std::snprintf(offset, sizeof offset, " 0x%zx", static_cast<std::size_t>(offsets[address]));
      command += offset;
    }
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) continue;
    char line[4096];
    for (void* address : inObject) {
      // If the output ends early, the addresses left over keep the names they have.
      if (!std::fgets(line, sizeof line, pipe)) break;
      std::string text(line);
      if (!text.empty() && text.back() == '\n') text.pop_back();
      if (text.rfind("??", 0) != 0) names[address] = text;
    }
    pclose(pipe);
  }
  return names;
}

}  // namespace

// The total since the program began, never set back. To measure a piece of code, take the
// difference of two calls.
std::uint64_t AllocationCounter::Count() { return allocations.load(std::memory_order_relaxed); }

// Covers the calling thread alone, so the work of other threads does not disturb a measurement.
std::uint64_t AllocationCounter::ThreadCount() { return threadAllocations; }

AllocationStacks::AllocationStacks() {
  // The first stack walk loads the unwinder, which allocates: done here, not while recording.
  void* frames[4];
  backtrace(frames, 4);
}

// Ends recording for the thread that runs the destructor, so that should be the thread that called
// Start.
AllocationStacks::~AllocationStacks() { Stop(); }

// Drops the stacks of any earlier recording. The flag is set last, once the counters are back at
// zero.
void AllocationStacks::Start() {
  stored = 0;
  seen = 0;
  recordHere = true;
}

void AllocationStacks::Stop() { recordHere = false; }

std::uint64_t AllocationStacks::Seen() const { return seen; }

// False once an allocation found no room. CountThrough then covers just the first kMaxStacks of
// them.
bool AllocationStacks::RecordedAll() const { return seen <= kMaxStacks; }

namespace {

// True if a frame lies in a loaded object whose file path contains one of the parts. An empty list
// matches nothing.
bool Through(const Stack& stack, std::span<const std::string_view> objectParts) {
  for (int f = 0; f < stack.depth; ++f) {
    Dl_info info{};
    // One byte back from the return address lands inside the call, which matters when the call is
    // the last instruction of its function.
    if (dladdr(static_cast<char*>(stack.frames[f]) - 1, &info) == 0 || !info.dli_fname) continue;
    const std::string_view object(info.dli_fname);
    for (const std::string_view part : objectParts) {
      if (object.find(part) != std::string_view::npos) return true;
    }
  }
  return false;
}

}  // namespace

std::uint64_t AllocationStacks::CountThrough(std::span<const std::string_view> objectParts) const {
  std::uint64_t through = 0;
  for (std::size_t i = 0; i < std::min(stored, kMaxStacks); ++i) {
    if (Through(stacks[i], objectParts)) ++through;
  }
  return through;
}

// Merges equal stacks and lists the most frequent first. Call it after Stop: the strings and maps
// built here allocate, and on a thread still recording they would be stored as well.
std::string AllocationStacks::Describe(std::size_t maxStacks, int maxFrames,
                                       std::span<const std::string_view> leaveOut) const {
  const std::size_t count = std::min(stored, kMaxStacks);
  std::vector<void*> addresses;
  for (std::size_t i = 0; i < count; ++i) addresses.insert(addresses.end(), stacks[i].frames, stacks[i].frames + stacks[i].depth);
  // Stacks share many frames, so each address is looked up once.
  std::sort(addresses.begin(), addresses.end());
  addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
  const std::map<void*, std::string> names = Symbolize(addresses);

  std::map<std::string, int> merged;
  std::uint64_t leftOut = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!leaveOut.empty() && Through(stacks[i], leaveOut)) {
      ++leftOut;
      continue;
    }
    std::string text;
    bool inAllocator = true;
    int shown = 0;
    for (int f = 0; f < stacks[i].depth && shown < maxFrames; ++f) {
      // at() finds an entry for each frame, since Symbolize names even the addresses it can't
      // resolve, with "?".
      const std::string& name = names.at(stacks[i].frames[f]);
      // Skips allocator frames only at the top of the stack; after the first other frame they are
      // shown. Skipped frames don't use up maxFrames.
      if (inAllocator && AllocatorFrame(name)) continue;
      inAllocator = false;
      text.append("    ").append(name).append("\n");
      ++shown;
    }
    // Merged by the text shown, so stacks that differ only below maxFrames count as one.
    ++merged[text];
  }
  std::vector<std::pair<int, std::string>> ordered;
  for (const auto& [text, times] : merged) ordered.emplace_back(times, text);
  // Stable, so stacks with the same count keep the alphabetical order the map gave them.
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::string out = std::to_string(seen) + " allocations";
  if (seen > count) out += " (the first " + std::to_string(count) + " recorded)";
  if (leftOut) out += ", " + std::to_string(leftOut) + " of them left out";
  out += ":\n";
  for (std::size_t i = 0; i < ordered.size() && i < maxStacks; ++i) {
    out += "  " + std::to_string(ordered[i].first) + "x\n" + ordered[i].second;
  }
  // With 12 different stacks and a limit of 10, this reports 2 more.
  if (ordered.size() > maxStacks) out += "  ... " + std::to_string(ordered.size() - maxStacks) + " more stacks\n";
  return out;
}

}  // namespace stonewall::testing
