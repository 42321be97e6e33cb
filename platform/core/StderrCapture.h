#pragma once
#include <cstdio>
#include <string>

namespace engine {

// While it lives, whatever the process writes to stderr (our own lines and the
// libraries' chatter alike) goes to a scratch file instead; Release() puts
// stderr back and returns what was written. For calls into libraries that
// print their own diagnostics on failures the engine reports in its own words.
class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  std::string Release();

 private:
  int savedStderr_ = -1;
  std::FILE* scratch_ = nullptr;
};

}  // namespace engine
