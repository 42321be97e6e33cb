#pragma once
#include <functional>
#include <string>

namespace engine {

// The engine's debug log. Lines go to stderr unless a sink is installed (tests).
class Log {
 public:
  enum class Level { Info, Warning, Error };
  using Sink = std::function<void(Level, const std::string&)>;

  static void Info(const std::string& line);
  static void Warning(const std::string& line);
  static void Error(const std::string& line);

  // Replaces the sink; an empty sink restores stderr. Returns the previous sink.
  static Sink SetSink(Sink sink);
  // Silences Info lines on stderr (warnings and errors still show).
  static void SetQuiet(bool quiet);

 private:
  static void Write(Level level, const std::string& line);
};

}  // namespace engine
