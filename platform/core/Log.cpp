/*
 * Sends each line to the installed sink or, without one, to stderr with a prefix chosen by level.
 * The sink and the quiet flag are process-wide, so a change affects all later lines.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
bool& Quiet() {
  static bool quiet = false;
  return quiet;
}
}  // namespace

void Log::Info(const std::string& line) { Write(Level::Info, line); }
void Log::Warning(const std::string& line) { Write(Level::Warning, line); }
void Log::Error(const std::string& line) { Write(Level::Error, line); }

Log::Sink Log::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }
void Log::SetQuiet(bool quiet) { Quiet() = quiet; }

void Log::Write(Level level, const std::string& line) {
  // This comes before the quiet check, so a sink receives Info lines even in quiet mode.
  if (CurrentSink()) {
    CurrentSink()(level, line);
    return;
  }
  if (level == Level::Info && Quiet()) return;
  const char* prefix = level == Level::Info ? "" : level == Level::Warning ? "warning: " : "error: ";
  std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
}

}  // namespace engine
