#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace engine {
namespace {
// Frame times and waits are floats summed in double: 3 x 0.1f falls just short of
// 0.3f. Far below any frame length, this lets a wait end in the frame that reaches it.
constexpr double kWakeTolerance = 1e-5;
}  // namespace

RoutineScheduler::RoutineScheduler() {
  entries_.reserve(2 * kReadyEntries);
  spare_.reserve(2 * kReadyEntries);
  for (std::size_t i = 0; i < kReadyEntries; ++i) {
    auto entry = std::make_unique<Entry>();
    entry->stack.reserve(4);
    spare_.push_back(std::move(entry));
  }
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(const void* owner, Routine routine) {
  if (!routine.Valid()) return {};
  // Finished entries are kept for reuse, their stacks with the room they had.
  std::unique_ptr<Entry> entry;
  if (spare_.empty()) {
    entry = std::make_unique<Entry>();
  } else {
    entry = std::move(spare_.back());
    spare_.pop_back();
    *entry = Entry{0, nullptr, std::move(entry->stack)};
  }
  entry->id = nextId_++;
  entry->owner = owner;
  entry->stack.push_back(routine.Release());
  Entry& ref = *entry;
  entries_.push_back(std::move(entry));
  const RoutineHandle handle{ref.id};
  ++resumeDepth_;
  try {
    Step(ref);
  } catch (...) {
    --resumeDepth_;
    Compact();
    throw;
  }
  --resumeDepth_;
  Compact();
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& entry : entries_) {
    if (entry->id == handle.id && !entry->finished) {
      entry->stopped = true;
      entry->finished = true;
    }
  }
  Compact();
}

void RoutineScheduler::StopAllOwnedBy(const void* owner) {
  for (auto& entry : entries_) {
    if (entry->owner == owner) {
      entry->stopped = true;
      entry->finished = true;
    }
  }
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return e->id == handle.id && !e->finished; });
}

std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->finished; }));
}

void RoutineScheduler::ResumeAfterUpdate() { Resume(false); }
void RoutineScheduler::ResumeEndOfFrame() { Resume(true); }

void RoutineScheduler::Clear() {
  for (auto& entry : entries_) DestroyEntry(*entry);
  entries_.clear();
}

bool RoutineScheduler::Ready(const Entry& entry, bool endOfFrame) const {
  if (entry.finished || entry.running) return false;
  const RoutineWait& wait = entry.stack.back().promise().wait;
  using Kind = RoutineWait::Kind;
  if (endOfFrame) return wait.kind == Kind::EndOfFrame;
  if (entry.suspendFrame >= Time::frameCount) return false;
  switch (wait.kind) {
    case Kind::NextFrame:
      return true;
    case Kind::Seconds:
      return Time::timeAsDouble + kWakeTolerance >= entry.wakeTime;
    case Kind::RealSeconds:
      return Time::unscaledTimeAsDouble + kWakeTolerance >= entry.wakeTime;
    case Kind::Until:
      return wait.condition && wait.condition();
    default:
      return false;
  }
}

void RoutineScheduler::Resume(bool endOfFrame) {
  ++resumeDepth_;
  // Routines started while resuming wait for the next pass.
  const std::size_t count = entries_.size();
  try {
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
      Entry& entry = *entries_[i];
      if (Ready(entry, endOfFrame)) Step(entry);
    }
  } catch (...) {
    --resumeDepth_;
    Compact();
    throw;
  }
  --resumeDepth_;
  Compact();
}

void RoutineScheduler::Step(Entry& entry) {
  entry.running = true;
  std::exception_ptr error;
  while (!entry.stopped) {
    Routine::Handle current = entry.stack.back();
    current.resume();
    if (entry.stopped) {
      // Stopped from inside this very step (its object deactivated, the level
      // ended), and the step went on to fail: the failure still surfaces.
      if (current.done()) error = current.promise().error;
      break;
    }
    if (current.done()) {
      if (entry.stack.size() == 1) {
        error = current.promise().error;
        entry.finished = true;
        break;
      }
      // A nested routine ended: its parent goes on at once (the parent's awaiter rethrows its error).
      entry.stack.pop_back();
      continue;
    }
    RoutineWait& wait = current.promise().wait;
    if (wait.kind == RoutineWait::Kind::Child) {
      entry.stack.push_back(Routine::Handle::from_address(wait.child.address()));
      continue;
    }
    entry.suspendFrame = Time::frameCount;
    if (wait.kind == RoutineWait::Kind::Seconds) entry.wakeTime = Time::timeAsDouble + wait.seconds;
    if (wait.kind == RoutineWait::Kind::RealSeconds) entry.wakeTime = Time::unscaledTimeAsDouble + wait.seconds;
    break;
  }
  entry.running = false;
  if (error) {
    entry.finished = true;
    std::rethrow_exception(error);
  }
}

void RoutineScheduler::Compact() {
  if (resumeDepth_ > 0) return;
  auto done = [](const std::unique_ptr<Entry>& e) { return e->finished && !e->running; };
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (done(entries_[i])) {
      DestroyEntry(*entries_[i]);
      spare_.push_back(std::move(entries_[i]));
    } else {
      if (kept != i) entries_[kept] = std::move(entries_[i]);
      ++kept;
    }
  }
  entries_.resize(kept);
}

void RoutineScheduler::DestroyEntry(Entry& entry) {
  // Destroying the owned outermost frame destroys the nested routines its awaiters hold.
  if (!entry.stack.empty() && entry.stack.front()) entry.stack.front().destroy();
  entry.stack.clear();
  entry.finished = true;
}

}  // namespace engine
