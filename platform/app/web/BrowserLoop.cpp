/*
 * Runs the game one frame per browser callback and asks the page to save when a data file has
 * changed. RunBrowserFrames stores the callbacks and the files' first stamps, and OneFrame then
 * compares fresh stamps after each frame.
 */
#include "platform/app/web/BrowserLoop.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <array>

namespace engine {
namespace {

// What the data folder's files looked like after the last frame.
struct FileStamp {
  // A missing file keeps -1 in both fields, so its creation or removal shows up as a change.
  long long size = -1;
  long long modified = -1;
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return {};
  // Whole seconds and the remainder join into nanoseconds: 2 s and 5 ns give 2000000005. Two
  // writes within one second can thus differ.
  return {static_cast<long long>(info.st_size), static_cast<long long>(info.st_mtime) * 1000000000LL + info.st_mtim.tv_nsec};
}

struct Loop {
  std::function<bool()> frame;
  std::function<void()> finished;
  std::array<std::string, 2> files;
  std::array<FileStamp, 2> stamps;
};

void OneFrame(void* arg) {
  Loop& loop = *static_cast<Loop*>(arg);
  const bool goOn = loop.frame();
  bool changed = false;
  for (std::size_t i = 0; i < loop.files.size(); ++i) {
    const FileStamp now = StampOf(loop.files[i]);
    changed = changed || !(now == loop.stamps[i]);
    // Stored for each file even once a change is found; otherwise the second file's change would
    // trigger another save next frame.
    loop.stamps[i] = now;
  }
  if (changed) PersistSavedData();
  if (!goOn) {
    emscripten_cancel_main_loop();
    loop.finished();
  }
}

}  // namespace

void RunBrowserFrames(std::function<bool()> frame, std::function<void()> finished, const std::string& dataDir) {
  // Lives as long as the page: the loop's state must not be on main's stack.
  static Loop loop;
  loop.frame = std::move(frame);
  loop.finished = std::move(finished);
  loop.files = {dataDir + "/prefs.sqlite3", dataDir + "/analytics.jsonl"};
  for (std::size_t i = 0; i < loop.files.size(); ++i) loop.stamps[i] = StampOf(loop.files[i]);
  // The first 0 selects requestAnimationFrame timing, the second makes this call return instead of
  // simulating an endless loop.
  emscripten_set_main_loop_arg(&OneFrame, &loop, 0, 0);
}

void PersistSavedData() {
  // A page that defines no such hook simply saves nothing.
  EM_ASM({
    if (Module['persistSavedData']) Module['persistSavedData']();
  });
}

}  // namespace engine
