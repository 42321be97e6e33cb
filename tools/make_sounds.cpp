// Synthesises the game's sound effects as 16-bit mono 44.1 kHz WAV files.
// Every sound is built from a few enveloped voices mixed together; noise comes
// from a seeded generator, so each run writes the same bytes.
//
// Usage: make_sounds OUTDIR

#include "OutputDir.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kSampleRate = 44100;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// -3 dBFS leaves headroom for the mixer when several effects overlap.
const double kPeak = std::pow(10.0, -3.0 / 20.0);

using Buffer = std::vector<double>;

// xorshift32: tiny, portable and fully determined by its seed.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  uint32_t NextU32() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  double Uniform() { return NextU32() / 4294967296.0; }  // [0, 1)
  double Bipolar() { return Uniform() * 2.0 - 1.0; }     // [-1, 1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

 private:
  uint32_t state_;
};

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One enveloped oscillator. The pitch (and the filter cut-offs) sweep
// exponentially from the start value to the end value over the voice's length.
struct Voice {
  double start = 0.0;   // seconds into the sound
  double length = 0.1;  // seconds
  Wave wave = Wave::Sine;
  double freq0 = 440.0, freq1 = 0.0;  // Hz; freq1 <= 0 holds freq0
  double amp = 1.0;
  double attack = 0.002, release = 0.01;  // seconds, linear ramps
  double decay = 0.0;                     // exponential decay rate (1/s), 0 holds
  double vibratoHz = 0.0, vibratoDepth = 0.0;  // depth as a fraction of pitch
  double lowpass0 = 0.0, lowpass1 = 0.0;       // Hz, 0 = off
  double highpass = 0.0;                       // Hz, 0 = off
};

double Sweep(double from, double to, double t) {
  if (to <= 0.0 || from <= 0.0) return from;
  return from * std::pow(to / from, t);
}

// One-pole smoothing coefficient for a cut-off frequency.
double OnePoleAlpha(double cutoffHz) {
  return 1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
}

// Band-limited waveforms by summing harmonics below Nyquist, so high notes
// do not alias into harsh whistles.
double Oscillator(Wave wave, double phase, double freq) {
  const int maxHarmonic = std::clamp(static_cast<int>(18000.0 / std::max(freq, 1.0)), 1, 60);
  switch (wave) {
    case Wave::Sine:
      return std::sin(phase);
    case Wave::Square: {
      double sum = 0.0;
      for (int k = 1; k <= maxHarmonic; k += 2) sum += std::sin(k * phase) / k;
      return sum * 4.0 / std::numbers::pi;
    }
    case Wave::Triangle: {
      double sum = 0.0;
      double sign = 1.0;
      for (int k = 1; k <= maxHarmonic; k += 2, sign = -sign) sum += sign * std::sin(k * phase) / (k * k);
      return sum * 8.0 / (std::numbers::pi * std::numbers::pi);
    }
    case Wave::Saw: {
      double sum = 0.0;
      for (int k = 1; k <= maxHarmonic; ++k) sum += ((k % 2) ? 1.0 : -1.0) * std::sin(k * phase) / k;
      return sum * 2.0 / std::numbers::pi;
    }
    case Wave::Noise:
      return 0.0;  // produced by the caller from its generator
  }
  return 0.0;
}

double Envelope(const Voice& v, double t) {
  double env = 1.0;
  if (v.attack > 0.0 && t < v.attack) env = t / v.attack;
  if (v.decay > 0.0) env *= std::exp(-v.decay * std::max(0.0, t - v.attack));
  const double untilEnd = v.length - t;
  if (v.release > 0.0 && untilEnd < v.release) env *= std::max(0.0, untilEnd / v.release);
  return env;
}

void Render(Buffer& out, const Voice& v, Rng& rng) {
  const int first = static_cast<int>(std::lround(v.start * kSampleRate));
  const int count = static_cast<int>(std::lround(v.length * kSampleRate));
  if (first + count > static_cast<int>(out.size())) out.resize(first + count, 0.0);
  double phase = 0.0;
  double lp1 = 0.0, lp2 = 0.0, hp = 0.0;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double u = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
    double freq = Sweep(v.freq0, v.freq1, u);
    if (v.vibratoHz > 0.0) freq *= 1.0 + v.vibratoDepth * std::sin(kTwoPi * v.vibratoHz * t);
    double s = v.wave == Wave::Noise ? rng.Bipolar() : Oscillator(v.wave, phase, freq);
    phase = std::fmod(phase + kTwoPi * freq / kSampleRate, kTwoPi);
    if (v.lowpass0 > 0.0) {
      // Two cascaded poles: a gentler, rounder slope than one.
      const double a = OnePoleAlpha(std::min(Sweep(v.lowpass0, v.lowpass1, u), 20000.0));
      lp1 += a * (s - lp1);
      lp2 += a * (lp1 - lp2);
      s = lp2;
    }
    if (v.highpass > 0.0) {
      hp += OnePoleAlpha(v.highpass) * (s - hp);
      s -= hp;
    }
    out[first + i] += s * v.amp * Envelope(v, t);
  }
}

// Short bursts of filtered noise scattered in time: debris, crackle, fizz.
struct Grains {
  double start = 0.0, spread = 0.5;       // seconds in which grains begin
  int count = 20;
  double minLength = 0.01, maxLength = 0.05;
  double minCutoff = 500.0, maxCutoff = 3000.0;
  double amp = 0.5;
  double fade = 3.0;  // later grains are quieter by exp(-fade * position)
};

void RenderGrains(Buffer& out, const Grains& g, Rng& rng) {
  for (int i = 0; i < g.count; ++i) {
    const double where = rng.Uniform();
    Voice v;
    v.wave = Wave::Noise;
    v.start = g.start + g.spread * where;
    v.length = rng.Range(g.minLength, g.maxLength);
    v.attack = 0.001;
    v.release = v.length * 0.5;
    v.decay = 6.0 / v.length;
    v.lowpass0 = rng.Range(g.minCutoff, g.maxCutoff);
    v.amp = g.amp * rng.Range(0.4, 1.0) * std::exp(-g.fade * where);
    Render(out, v, rng);
  }
}

// Trims to the designed length, removes any offset, ramps both ends to zero
// so the clip never starts or stops with a click, and normalises the peak.
void Finish(Buffer& b, double seconds) {
  b.resize(static_cast<size_t>(std::lround(seconds * kSampleRate)), 0.0);
  double mean = 0.0;
  for (double s : b) mean += s;
  mean /= static_cast<double>(b.size());
  for (double& s : b) s -= mean;
  const size_t fadeIn = kSampleRate / 1000;       // 1 ms
  const size_t fadeOut = kSampleRate * 8 / 1000;  // 8 ms
  for (size_t i = 0; i < fadeIn && i < b.size(); ++i) b[i] *= static_cast<double>(i) / fadeIn;
  for (size_t i = 0; i < fadeOut && i < b.size(); ++i) b[b.size() - 1 - i] *= static_cast<double>(i) / fadeOut;
  double peak = 0.0;
  for (double s : b) peak = std::max(peak, std::abs(s));
  if (peak > 0.0)
    for (double& s : b) s *= kPeak / peak;
}

// Equal-tempered pitch from a MIDI note number (69 = A4 = 440 Hz).
double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

Buffer MakeHit() {
  Rng rng(0x48697421);
  Buffer b;
  // Body: a low sine falling fast in pitch.
  Render(b, {.length = 0.26, .freq0 = 190, .freq1 = 48, .amp = 1.0, .attack = 0.001, .release = 0.04, .decay = 14}, rng);
  // Knock: a short mid thump on top of the body.
  Render(b, {.length = 0.08, .wave = Wave::Triangle, .freq0 = 420, .freq1 = 150, .amp = 0.45, .attack = 0.0005, .release = 0.02, .decay = 40}, rng);
  // Whack: a burst of dark noise for the impact.
  Render(b, {.length = 0.05, .wave = Wave::Noise, .amp = 0.7, .attack = 0.0005, .release = 0.02, .decay = 60, .lowpass0 = 2500, .lowpass1 = 600}, rng);
  Finish(b, 0.28);
  return b;
}

Buffer MakeBuild() {
  Rng rng(0x4275696c);
  Buffer b;
  // Pop: a quick rising blip.
  Render(b, {.length = 0.09, .freq0 = 280, .freq1 = 950, .amp = 0.55, .attack = 0.002, .release = 0.03, .decay = 12}, rng);
  Render(b, {.length = 0.05, .wave = Wave::Noise, .amp = 0.15, .attack = 0.001, .release = 0.02, .decay = 50, .lowpass0 = 5000, .highpass = 1500}, rng);
  // Thunk: the piece settling into place.
  Render(b, {.start = 0.1, .length = 0.25, .freq0 = 150, .freq1 = 70, .amp = 1.0, .attack = 0.001, .release = 0.05, .decay = 16}, rng);
  Render(b, {.start = 0.1, .length = 0.06, .wave = Wave::Noise, .amp = 0.5, .attack = 0.0005, .release = 0.02, .decay = 55, .lowpass0 = 1200, .lowpass1 = 400}, rng);
  Finish(b, 0.36);
  return b;
}

Buffer MakePlayerChoose() {
  Rng rng(0x43686f6f);
  Buffer b;
  const int notes[] = {76, 83};  // E5 then B5: an upward fifth reads as "yes"
  for (int i = 0; i < 2; ++i) {
    const double at = 0.075 * i;
    const double len = i == 0 ? 0.12 : 0.24;
    Render(b, {.start = at, .length = len, .wave = Wave::Square, .freq0 = Note(notes[i]), .amp = 0.3, .attack = 0.003, .release = 0.06, .decay = 7, .lowpass0 = 4500}, rng);
    Render(b, {.start = at, .length = len, .freq0 = Note(notes[i] + 12), .amp = 0.35, .attack = 0.003, .release = 0.06, .decay = 9}, rng);
  }
  Finish(b, 0.33);
  return b;
}

Buffer MakeSwitchSkin() {
  Rng rng(0x536b696e);
  Buffer b;
  // Swish: airy noise whose brightness rises and falls.
  Render(b, {.length = 0.11, .wave = Wave::Noise, .amp = 0.6, .attack = 0.06, .release = 0.05, .lowpass0 = 900, .lowpass1 = 5000, .highpass = 400}, rng);
  Render(b, {.start = 0.1, .length = 0.08, .wave = Wave::Noise, .amp = 0.6, .attack = 0.015, .release = 0.06, .lowpass0 = 5000, .lowpass1 = 1200, .highpass = 400}, rng);
  // Blip: a soft rounded tone under it.
  Render(b, {.start = 0.05, .length = 0.13, .freq0 = 620, .freq1 = 980, .amp = 0.5, .attack = 0.01, .release = 0.06, .decay = 10}, rng);
  Finish(b, 0.2);
  return b;
}

Buffer MakeBuySkin() {
  Rng rng(0x42757921);
  Buffer b;
  // Register "ka": a metallic knock.
  Render(b, {.length = 0.04, .wave = Wave::Noise, .amp = 0.5, .attack = 0.0005, .release = 0.02, .decay = 60, .lowpass0 = 7000, .highpass = 2000}, rng);
  Render(b, {.length = 0.12, .wave = Wave::Square, .freq0 = 1560, .amp = 0.2, .attack = 0.0005, .release = 0.04, .decay = 30, .lowpass0 = 6000}, rng);
  // "Ching": a rising major arpeggio of bell-like tones.
  const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
  for (int i = 0; i < 4; ++i) {
    const double at = 0.06 + 0.07 * i;
    const double len = i == 3 ? 0.6 : 0.3;
    Render(b, {.start = at, .length = len, .freq0 = Note(notes[i]), .amp = 0.45, .attack = 0.002, .release = 0.1, .decay = i == 3 ? 5.0 : 10.0}, rng);
    // An inharmonic partial gives the bell its shimmer.
    Render(b, {.start = at, .length = len * 0.6, .freq0 = Note(notes[i]) * 2.76, .amp = 0.12, .attack = 0.001, .release = 0.05, .decay = 18}, rng);
  }
  // Sparkle: tiny bright specks over the tail.
  RenderGrains(b, {.start = 0.15, .spread = 0.45, .count = 16, .minLength = 0.006, .maxLength = 0.02, .minCutoff = 6000, .maxCutoff = 12000, .amp = 0.2, .fade = 1.5}, rng);
  Finish(b, 0.9);
  return b;
}

Buffer MakeButtonClick() {
  Rng rng(0x436c6963);
  Buffer b;
  Render(b, {.length = 0.012, .wave = Wave::Noise, .amp = 0.6, .attack = 0.0003, .release = 0.006, .decay = 250, .lowpass0 = 9000, .highpass = 1500}, rng);
  Render(b, {.length = 0.035, .wave = Wave::Triangle, .freq0 = 1900, .freq1 = 1300, .amp = 0.6, .attack = 0.0005, .release = 0.015, .decay = 110}, rng);
  Finish(b, 0.04);
  return b;
}

Buffer MakeWin() {
  Rng rng(0x57696e21);
  Buffer b;
  // C5 E5 G5 C6, the last one held with a little vibrato.
  const int notes[] = {72, 76, 79, 84};
  const double starts[] = {0.0, 0.13, 0.26, 0.42};
  const double lengths[] = {0.14, 0.14, 0.18, 0.76};
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    const Voice lead{.start = starts[i], .length = lengths[i], .wave = Wave::Square, .freq0 = Note(notes[i]), .amp = 0.28, .attack = 0.005, .release = last ? 0.3 : 0.03, .decay = last ? 1.5 : 4, .vibratoHz = last ? 5.5 : 0, .vibratoDepth = last ? 0.006 : 0, .lowpass0 = 3500};
    Render(b, lead, rng);
    Voice body = lead;
    body.wave = Wave::Triangle;
    body.amp = 0.4;
    body.lowpass0 = 0.0;
    Render(b, body, rng);
  }
  // A held chord under the last note fills it out.
  for (int n : {60, 64, 67}) Render(b, {.start = 0.42, .length = 0.76, .wave = Wave::Triangle, .freq0 = Note(n), .amp = 0.16, .attack = 0.02, .release = 0.3, .decay = 1.5}, rng);
  Finish(b, 1.2);
  return b;
}

Buffer MakeGameOver() {
  Rng rng(0x4f766572);
  Buffer b;
  // G4 F#4 F4, then a long E4 that sags and wobbles.
  const int notes[] = {67, 66, 65, 64};
  const double starts[] = {0.0, 0.22, 0.44, 0.66};
  const double lengths[] = {0.22, 0.22, 0.22, 0.54};
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    const double f = Note(notes[i]);
    const Voice lead{.start = starts[i], .length = lengths[i], .wave = Wave::Triangle, .freq0 = f, .freq1 = last ? f * 0.94 : f, .amp = 0.6, .attack = 0.01, .release = last ? 0.25 : 0.04, .decay = last ? 2.0 : 3.0, .vibratoHz = last ? 6.0 : 0, .vibratoDepth = last ? 0.012 : 0};
    Render(b, lead, rng);
    Voice reed = lead;
    reed.wave = Wave::Square;
    reed.amp = 0.14;
    reed.lowpass0 = 1400;
    Render(b, reed, rng);
  }
  Finish(b, 1.2);
  return b;
}

Buffer MakeAmongDead() {
  Rng rng(0x53717368);
  Buffer b;
  // Squelch: a falling tone with a fast wobble, then a wet pop.
  Render(b, {.length = 0.22, .freq0 = 520, .freq1 = 90, .amp = 0.8, .attack = 0.003, .release = 0.05, .decay = 9, .vibratoHz = 32, .vibratoDepth = 0.18}, rng);
  Render(b, {.length = 0.18, .wave = Wave::Noise, .amp = 0.35, .attack = 0.01, .release = 0.06, .decay = 12, .lowpass0 = 1800, .lowpass1 = 300}, rng);
  Render(b, {.start = 0.16, .length = 0.08, .freq0 = 300, .freq1 = 900, .amp = 0.55, .attack = 0.002, .release = 0.03, .decay = 30}, rng);
  RenderGrains(b, {.start = 0.17, .spread = 0.12, .count = 10, .minLength = 0.008, .maxLength = 0.03, .minCutoff = 600, .maxCutoff = 2000, .amp = 0.3, .fade = 2.0}, rng);
  Finish(b, 0.34);
  return b;
}

Buffer MakePip(double seconds, double freq) {
  Rng rng(0x50697021);
  Buffer b;
  Render(b, {.length = seconds, .freq0 = freq, .amp = 0.8, .attack = 0.005, .release = 0.025}, rng);
  Render(b, {.length = seconds, .wave = Wave::Square, .freq0 = freq, .amp = 0.12, .attack = 0.005, .release = 0.025, .lowpass0 = 3000}, rng);
  Finish(b, seconds);
  return b;
}

Buffer MakeBuildingDamage() {
  Rng rng(0x43727368);
  Buffer b;
  // Thump of the first blow.
  Render(b, {.length = 0.3, .freq0 = 90, .freq1 = 40, .amp = 0.7, .attack = 0.001, .release = 0.08, .decay = 9}, rng);
  // Rumble: very dark noise that dies away.
  Render(b, {.length = 1.0, .wave = Wave::Noise, .amp = 1.2, .attack = 0.005, .release = 0.3, .decay = 3.5, .lowpass0 = 260, .lowpass1 = 120}, rng);
  // Crumble: debris cracking and trickling down, sparser and quieter over time.
  RenderGrains(b, {.start = 0.0, .spread = 0.25, .count = 30, .minLength = 0.01, .maxLength = 0.05, .minCutoff = 800, .maxCutoff = 4000, .amp = 0.45, .fade = 1.0}, rng);
  RenderGrains(b, {.start = 0.15, .spread = 0.75, .count = 40, .minLength = 0.006, .maxLength = 0.03, .minCutoff = 1200, .maxCutoff = 6000, .amp = 0.3, .fade = 2.5}, rng);
  Finish(b, 1.05);
  return b;
}

void PutU16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}

void PutU32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Canonical 44-byte RIFF/WAVE header followed by little-endian PCM.
std::string EncodeWav(const Buffer& samples) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  PutU32(out, 36 + dataBytes);
  out += "WAVE";
  out += "fmt ";
  PutU32(out, 16);               // fmt chunk size
  PutU16(out, 1);                // PCM
  PutU16(out, 1);                // mono
  PutU32(out, kSampleRate);
  PutU32(out, kSampleRate * 2);  // byte rate
  PutU16(out, 2);                // block align
  PutU16(out, 16);               // bits per sample
  out += "data";
  PutU32(out, dataBytes);
  for (double s : samples) {
    const long q = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
    PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(q)));
  }
  return out;
}

struct Sound {
  const char* name;
  std::function<Buffer()> make;
};

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path dir;
  if (auto exitCode = OpenOutputDir(argc, argv, dir)) return *exitCode;
  const Sound sounds[] = {
      {"Hit", MakeHit},
      {"Build", MakeBuild},
      {"PlayerChoose", MakePlayerChoose},
      {"SwitchSkin", MakeSwitchSkin},
      {"BuySkin", MakeBuySkin},
      {"ButtonClick", MakeButtonClick},
      {"Win", MakeWin},
      {"GameOver", MakeGameOver},
      {"AmongDead", MakeAmongDead},
      {"Pip", [] { return MakePip(0.12, 880.0); }},
      {"PipLong", [] { return MakePip(0.45, 1320.0); }},
      {"BuildingDamage", MakeBuildingDamage},
  };
  for (const Sound& sound : sounds) {
    const Buffer samples = sound.make();
    const std::filesystem::path path = dir / (std::string(sound.name) + ".wav");
    const std::string bytes = EncodeWav(samples);
    std::ofstream file(path, std::ios::binary);
    if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s (%.3f s)\n", path.c_str(), static_cast<double>(samples.size()) / kSampleRate);
  }
  return 0;
}
