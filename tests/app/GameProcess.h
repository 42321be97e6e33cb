#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace stonewall::testing {

// Runs the real game binary and captures what it printed.
struct ProcessResult {
  int exitCode = -1;
  std::string out;
  std::string err;
  std::vector<std::string> outLines() const;
};

ProcessResult RunGame(const std::vector<std::string>& arguments);
// The same with the environment changed first: each item is an argument of
// env(1), "NAME=VALUE" to set or "-u", "NAME" to remove.
ProcessResult RunGameWithEnvironment(const std::vector<std::string>& environment,
                                     const std::vector<std::string>& arguments);

// One JSON object per non-empty line (the --log-events output, analytics.jsonl),
// keys in their written order.
std::vector<nlohmann::ordered_json> JsonLines(const std::string& text);

// A fresh data directory, removed when the test ends.
class TempDataDir {
 public:
  TempDataDir();
  ~TempDataDir();
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace stonewall::testing
