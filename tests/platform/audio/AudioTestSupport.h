#pragma once
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/content/AudioClip.h"

namespace engine::audiotest {

// Sets an environment variable for its lifetime (SDL reads its drivers from there).
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (previous_) {
      setenv(name_, previous_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

// A sine tone of the given amplitude (0..1), the same in every channel.
inline std::shared_ptr<AudioClip> Tone(float hertz, float seconds, float amplitude = 0.5f, int sampleRate = 44100,
                                       int channels = 1) {
  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = sampleRate;
  clip->channels = channels;
  clip->length = seconds;
  const int frames = static_cast<int>(std::lround(seconds * static_cast<float>(sampleRate)));
  for (int i = 0; i < frames; ++i) {
    const double phase = 2.0 * 3.14159265358979323846 * hertz * i / sampleRate;
    const auto sample = static_cast<std::int16_t>(std::lround(amplitude * 32767.0 * std::sin(phase)));
    for (int c = 0; c < channels; ++c) clip->samples.push_back(sample);
  }
  return clip;
}

// Waits, in real time, for a sound card to reach a state; false if it never does.
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace engine::audiotest
