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
          (level == Log::Level::Error ? errors_ : others_).push_back(line);
        })) {}
  ~LogCapture() { Log::SetSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& errors() const { return errors_; }
  const std::vector<std::string>& infoAndWarnings() const { return others_; }
  bool AnyErrorContains(const std::string& text) const {
    for (const auto& line : errors_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

 private:
  Log::Sink previous_;
  std::vector<std::string> errors_;
  std::vector<std::string> others_;
};

}  // namespace engine::coretest
