#include "platform/analytics/AnalyticsClient.h"

#include <fstream>
#include <nlohmann/json.hpp>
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
    std::visit([&params, &key](const auto& v) { params[key] = v; }, entry.second);
  }
  nlohmann::ordered_json line;
  line["event"] = event.name;
  line["params"] = std::move(params);
  return line.dump();
}

void AnalyticsClient::Flush() {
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
  std::ofstream out(file, std::ios::binary | std::ios::app);
  std::string text;
  for (const AnalyticsEvent& event : buffered_) text += ToJsonLine(event) + "\n";
  out << text;
  out.flush();
  if (!out) {
    Log::Warning("analytics: events could not be written to " + file.string() + "; kept for the next flush");
    return;
  }
  buffered_.clear();
}

}  // namespace engine
