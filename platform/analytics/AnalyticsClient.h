#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<int, bool, std::string>;
// Parameters in the order they were added; the order reaches the file.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEvent {
  std::string name;
  AnalyticsParams params;
};

// Collects reported events and, on Flush, appends one JSON line per event to
// analytics.jsonl in the data directory. Without a data directory the flushed
// events stay in memory (tests and tools read them there).
// An engine module: reach it through Current().
class AnalyticsClient {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  static AnalyticsClient& Current();

  void SetDataDir(std::filesystem::path dataDir);
  const std::filesystem::path& dataDir() const { return dataDir_; }

  void Report(std::string name, AnalyticsParams params);
  // Writes the buffered events and clears the buffer. If the file cannot be
  // written the events stay buffered for the next flush, the file is left as
  // it was, and a warning says so once per stretch of failed flushes (a line
  // tells when writing works again).
  void Flush();

  const std::vector<AnalyticsEvent>& buffered() const { return buffered_; }
  // Events flushed while no data directory was set, oldest first.
  const std::vector<AnalyticsEvent>& flushedInMemory() const { return flushedInMemory_; }
  int flushCount() const { return flushCount_; }

  // {"event":NAME,"params":{...}} on one line, parameters in their order.
  static std::string ToJsonLine(const AnalyticsEvent& event);

 private:
  std::filesystem::path dataDir_;
  std::vector<AnalyticsEvent> buffered_;
  std::vector<AnalyticsEvent> flushedInMemory_;
  int flushCount_ = 0;
  bool writeFailing_ = false;  // the last flush to the file failed
};

}  // namespace engine
