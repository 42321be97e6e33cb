/*
 * Swaps in a log sink that sorts lines by level into three vectors, and puts the previous sink
 * back on destruction. Captures may be nested if they end in reverse order, since each restores
 * the sink it found.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace engine::coretest {

// Collects the engine's log lines while it lives, instead of printing them.
class LogCapture {
 public:
  LogCapture()
      : previous_(Log::SetSink([this](Log::Level level, const std::string& line) {
          (level == Log::Level::Error ? errors_ : level == Log::Level::Warning ? warnings_ : infos_).push_back(line);
        })) {}
  ~LogCapture() { Log::SetSink(std::move(previous_)); }
  // The installed sink points at this one object. A copy would receive no lines, and its
  // destructor would put the previous sink back too early.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& errors() const { return errors_; }
  const std::vector<std::string>& warnings() const { return warnings_; }
  const std::vector<std::string>& infos() const { return infos_; }
  // Both, warnings first.
  std::vector<std::string> infoAndWarnings() const {
    std::vector<std::string> lines = warnings_;
    lines.insert(lines.end(), infos_.begin(), infos_.end());
    return lines;
  }
  // Matches any part of a line, so tests need not repeat a whole message.
  bool AnyErrorContains(const std::string& text) const {
    for (const auto& line : errors_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

 private:
  Log::Sink previous_;
  std::vector<std::string> errors_;
  std::vector<std::string> warnings_;
  std::vector<std::string> infos_;
};

}  // namespace engine::coretest
