#pragma once
#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace engine {

// Runs the routines of every component: each one's first step inside Start,
// later steps at the frame points their waits name.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // `owner` identifies the component for StopAllOwnedBy; it is never dereferenced.
  RoutineHandle Start(const void* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAllOwnedBy(const void* owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t Count() const;

  // After Update: routines waiting for the next frame, for seconds or for a condition.
  void ResumeAfterUpdate();
  // After rendering: routines waiting for the end of the frame.
  void ResumeEndOfFrame();
  void Clear();

 private:
  struct Entry {
    unsigned long long id = 0;
    const void* owner = nullptr;
    std::vector<Routine::Handle> stack;  // stack[0] is owned; the rest belong to their parents' frames
    long suspendFrame = 0;
    double wakeTime = 0.0;
    bool stopped = false;
    bool running = false;
    bool finished = false;
  };

  void Step(Entry& entry);
  bool Ready(const Entry& entry, bool endOfFrame) const;
  void Resume(bool endOfFrame);
  void Compact();
  static void DestroyEntry(Entry& entry);

  // A match's routines at once, ready from the start so none is made in play.
  static constexpr std::size_t kReadyEntries = 64;

  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::unique_ptr<Entry>> spare_;  // finished, ready to be reused
  unsigned long long nextId_ = 1;
  int resumeDepth_ = 0;
};

}  // namespace engine
