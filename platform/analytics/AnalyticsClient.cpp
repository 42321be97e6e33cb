/*
 * Buffers reported events and writes them out in batches. Report only appends to memory; Flush
 * turns the buffer into one text, one JSON line per event, and appends it to the data directory's
 * file, or moves the events to the in-memory list when no directory is set. The buffer is cleared
 * only once its events have reached one of these places, so a failed write loses nothing and the
 * next Flush tries the same events again.
 */
#include "platform/analytics/AnalyticsClient.h"

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

AnalyticsClient& AnalyticsClient::Current() { return Engine::Current().Module<AnalyticsClient>(); }

void AnalyticsClient::SetDataDir(std::filesystem::path dataDir) { dataDir_ = std::move(dataDir); }

void AnalyticsClient::Report(std::string name, AnalyticsParams params) {
  buffered_.push_back({std::move(name), std::move(params)});
}

std::string AnalyticsClient::ToJsonLine(const AnalyticsEvent& event) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& entry : event.params) {
    const auto& key = entry.first;
    // A key reported twice keeps its first position but ends with its last value.
    std::visit([&params, &key](const auto& v) { params[key] = v; }, entry.second);
  }
  nlohmann::ordered_json line;
  line["event"] = event.name;
  line["params"] = std::move(params);
  return line.dump();
}

void AnalyticsClient::Flush() {
  // Counts calls, including those that find nothing to write.
  ++flushCount_;
  if (buffered_.empty()) return;
  if (dataDir_.empty()) {
    flushedInMemory_.insert(flushedInMemory_.end(), buffered_.begin(), buffered_.end());
    buffered_.clear();
    return;
  }
  std::error_code error;
  std::filesystem::create_directories(dataDir_, error);
  const std::filesystem::path file = dataDir_ / kFileName;
  // Where the file ended before this write: a write that fails part-way is cut
  // back to it, so that the events kept for the next flush are never written twice.
  const bool existed = std::filesystem::is_regular_file(file, error);
  const std::uintmax_t sizeBefore = existed ? std::filesystem::file_size(file, error) : 0;
  std::string text;
  for (const AnalyticsEvent& event : buffered_) text += ToJsonLine(event) + "\n";
  bool written = false;
  {
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << text;
    // Pushes the text out now, so that a failed write shows in the stream's state on the next
    // line.
    out.flush();
    written = static_cast<bool>(out);
  }
  if (!written) {
    // For example, a 200-byte file that grew to 250 before the write failed goes back to 200.
    if (std::filesystem::is_regular_file(file, error)) std::filesystem::resize_file(file, sizeBefore, error);
    // Once per stretch of failed flushes, not at every one of them.
    if (!writeFailing_) {
      Log::Warning("analytics: events could not be written to " + file.string() +
                   "; they are kept and written by a later flush");
    }
    writeFailing_ = true;
    return;
  }
  if (writeFailing_) {
    Log::Info("analytics: " + file.string() + " written again, with the " + std::to_string(buffered_.size()) +
              " events kept meanwhile");
  }
  writeFailing_ = false;
  buffered_.clear();
}

}  // namespace engine
