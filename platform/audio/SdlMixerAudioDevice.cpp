/*
 * Plays clips through SDL_mixer, whose state is global, so one device at a time may exist. Open
 * starts SDL audio and the mixer, then hands their lifetime to State, whose destructor shuts them
 * down. Play converts a clip to the device's format on first use and caches the result for as long
 * as the clip lives elsewhere. Channel numbers are the mixer's own, handed out from a free list
 * that grows in blocks.
 */
#include "platform/audio/SdlMixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/content/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/StderrCapture.h"

namespace engine {
namespace {

// These are what is asked for; the values the mixer really runs with are read back in Open and
// used for conversion.
constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;  // about 23 ms of latency
constexpr int kChannelsPerGrowth = 16;

// The mixer is one global thing.
bool deviceOpen = false;

int MixerVolume(float volume, bool mute) {
  // Maps 0..1 onto the mixer's 0..128, rounding to the nearest step: 0.5 gives 64, and 1.7 is
  // clamped to 128.
  return mute ? 0 : static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

struct SdlMixerAudioDevice::State {
  // A clip in the device's format. The samples outlive the chunk that points at them.
  struct Converted {
    // Weak, so the cache does not keep a clip alive and can tell when it has gone.
    std::weak_ptr<const AudioClip> clip;
    std::vector<Uint8> samples;
    Mix_Chunk* chunk = nullptr;
  };
  struct ChannelState {
    bool open = false;
    std::shared_ptr<const AudioClip> clip;  // kept alive while it may play
  };

  int sampleRate = 0;
  int outputChannels = 0;
  Uint16 format = 0;
  bool paused = false;
  std::vector<ChannelState> channels;  // indexed by mixer channel
  std::vector<Channel> freeChannels;
  std::unordered_map<const AudioClip*, Converted> converted;

  ~State() {
    // The order matters: playback halts before the chunks it reads are freed, and the chunks go
    // before the sample buffers they point into. The mixer closes before the audio subsystem under
    // it.
    Mix_HaltChannel(-1);
    for (auto& [clip, entry] : converted) Mix_FreeChunk(entry.chunk);
    converted.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
  }

  bool IsOpen(Channel channel) const {
    return channel >= 0 && channel < static_cast<Channel>(channels.size()) && channels[channel].open;
  }

  // Clips that nothing holds any more play nowhere: their chunks can go. This
  // also drops an entry whose address a newer clip now has.
  void ForgetGoneClips() {
    // A channel holds its clip until the next Play, Stop or CloseChannel, even after the sound has
    // ended, so an expired clip cannot be on a channel.
    std::erase_if(converted, [](auto& item) {
      if (!item.second.clip.expired()) return false;
      Mix_FreeChunk(item.second.chunk);
      return true;
    });
  }

  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    // Must come before the lookup: the map is keyed by address, and a new clip at a freed clip's
    // address would otherwise get the old sound.
    ForgetGoneClips();
    if (auto it = converted.find(clip.get()); it != converted.end()) return it->second.chunk;
    // A clip with no usable format or no frames has nothing to play; Play treats the null as
    // silence.
    if (clip->sampleRate <= 0 || clip->channels <= 0 || clip->frames() == 0) return nullptr;

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->sampleRate, format,
                          static_cast<Uint8>(outputChannels), sampleRate) < 0) {
      Log::Warning("audio: cannot convert a clip of " + std::to_string(clip->channels) + " channels at " +
                   std::to_string(clip->sampleRate) + " Hz: " + SDL_GetError());
      return nullptr;
    }
    const std::size_t bytes = clip->frames() * static_cast<std::size_t>(clip->channels) * sizeof(std::int16_t);
    // SDL converts in place and needs len_mult times the source size as working room. One second
    // of mono at 22050 Hz is 22050 x 1 x 2 = 44100 bytes before that factor.
    Converted entry{clip, std::vector<Uint8>(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult))), nullptr};
    std::memcpy(entry.samples.data(), clip->samples.data(), bytes);
    if (cvt.needed) {
      cvt.buf = entry.samples.data();
      cvt.len = static_cast<int>(bytes);
      if (SDL_ConvertAudio(&cvt) < 0) {
        Log::Warning(std::string("audio: clip conversion failed: ") + SDL_GetError());
        return nullptr;
      }
      // Cuts the buffer down to the converted length. This has to happen before the chunk is made,
      // as the chunk records the pointer and size.
      entry.samples.resize(static_cast<std::size_t>(cvt.len_cvt));
    }
    // The mixer does not copy these samples, so the entry must keep them as long as the chunk
    // exists.
    entry.chunk = Mix_QuickLoad_RAW(entry.samples.data(), static_cast<Uint32>(entry.samples.size()));
    if (!entry.chunk) {
      Log::Warning(std::string("audio: no mixer chunk for a clip: ") + Mix_GetError());
      return nullptr;
    }
    // The vector's buffer stays where it is when the entry moves into the map.
    return converted.emplace(clip.get(), std::move(entry)).first->second.chunk;
  }
};

std::shared_ptr<SdlMixerAudioDevice> SdlMixerAudioDevice::Open(std::string* error) {
  auto fail = [&](const std::string& reason) {
    if (error) *error = reason;
    return nullptr;
  };
  if (deviceOpen) return fail("a mixer device is open already");
  {
    // The sound libraries tried on the way (ALSA's above all) print their own
    // lines while they look for a card; the caller reports a failure once.
    StderrCapture libraryChatter;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, kOutputChannels, kChunkFrames) != 0) {
      // Copied before the shutdown below, which may overwrite SDL's error text.
      const std::string reason = Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return fail(reason);
    }
  }
  // From here on State's destructor undoes the start-up and clears this flag, so a later Open can
  // succeed.
  deviceOpen = true;
  auto state = std::make_unique<State>();
  Mix_QuerySpec(&state->sampleRate, &state->format, &state->outputChannels);
  Mix_AllocateChannels(kChannelsPerGrowth);
  state->channels.resize(kChannelsPerGrowth);
  // Pushed from high to low because channels are taken from the back: the first one opened is 0.
  for (Channel c = kChannelsPerGrowth - 1; c >= 0; --c) state->freeChannels.push_back(c);
  const char* driver = SDL_GetCurrentAudioDriver();
  Log::Info("audio: " + std::to_string(state->sampleRate) + " Hz, " + std::to_string(state->outputChannels) +
            " channels on " + (driver ? driver : "?"));
  return std::shared_ptr<SdlMixerAudioDevice>(new SdlMixerAudioDevice(std::move(state)));
}

SdlMixerAudioDevice::SdlMixerAudioDevice(std::unique_ptr<State> state) : state_(std::move(state)) {}

SdlMixerAudioDevice::~SdlMixerAudioDevice() = default;

AudioDevice::Channel SdlMixerAudioDevice::OpenChannel() {
  State& s = *state_;
  if (s.freeChannels.empty()) {
    const int count = static_cast<int>(s.channels.size());
    // Growing leaves sounds in progress alone. With all 16 in use the count becomes 32, and
    // channel 16 is the next handed out.
    Mix_AllocateChannels(count + kChannelsPerGrowth);
    s.channels.resize(static_cast<std::size_t>(count + kChannelsPerGrowth));
    for (Channel c = count + kChannelsPerGrowth - 1; c >= count; --c) s.freeChannels.push_back(c);
  }
  const Channel channel = s.freeChannels.back();
  s.freeChannels.pop_back();
  s.channels[channel] = {true, nullptr};
  // The mixer remembers a channel's volume, so the previous owner's setting is cleared.
  Mix_Volume(channel, MIX_MAX_VOLUME);
  return channel;
}

void SdlMixerAudioDevice::CloseChannel(Channel channel) {
  State& s = *state_;
  // A second close is ignored; otherwise the number would be on the free list twice and two
  // sources would share a channel.
  if (!s.IsOpen(channel)) return;
  Mix_HaltChannel(channel);
  s.channels[channel] = {};
  s.freeChannels.push_back(channel);
}

void SdlMixerAudioDevice::Play(Channel channel, std::shared_ptr<const AudioClip> clip, float volume, bool mute) {
  State& s = *state_;
  if (!s.IsOpen(channel)) return;
  // The old sound ends even if the new clip turns out to be null or cannot be converted.
  Mix_HaltChannel(channel);
  // Letting go of the old clip first allows ChunkFor to drop its samples if nothing else holds it.
  s.channels[channel].clip.reset();
  if (!clip) return;
  Mix_Chunk* chunk = s.ChunkFor(clip);
  if (!chunk) return;
  s.channels[channel].clip = std::move(clip);
  // Set before the start, so the sound does not begin at the channel's earlier volume.
  Mix_Volume(channel, MixerVolume(volume, mute));
  if (Mix_PlayChannel(channel, chunk, 0) < 0) {
    Log::Warning(std::string("audio: cannot play on channel ") + std::to_string(channel) + ": " + Mix_GetError());
    return;
  }
  // Starting a channel un-pauses it; a sound started in the background waits.
  if (s.paused) Mix_Pause(channel);
}

void SdlMixerAudioDevice::SetVolume(Channel channel, float volume, bool mute) {
  if (state_->IsOpen(channel)) Mix_Volume(channel, MixerVolume(volume, mute));
}

void SdlMixerAudioDevice::Stop(Channel channel) {
  State& s = *state_;
  if (!s.IsOpen(channel)) return;
  Mix_HaltChannel(channel);
  s.channels[channel].clip.reset();
}

bool SdlMixerAudioDevice::IsPlaying(Channel channel) const {
  // The mixer counts a paused channel as playing, as the device interface asks.
  return state_->IsOpen(channel) && Mix_Playing(channel) != 0;
}

void SdlMixerAudioDevice::SetPaused(bool paused) {
  if (paused == state_->paused) return;
  state_->paused = paused;
  if (paused) {
    // Reaches only the channels active now, which is why Play pauses later ones itself.
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

int SdlMixerAudioDevice::sampleRate() const { return state_->sampleRate; }

int SdlMixerAudioDevice::outputChannels() const { return state_->outputChannels; }

float SdlMixerAudioDevice::AudibleVolume(Channel channel) const {
  if (!state_->IsOpen(channel)) return 0.0f;
  // Passing -1 reads the volume without changing it. The answer comes in steps of 1/128, so 0.3 is
  // stored as 38 and reads back as about 0.297.
  return static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
}

// Clips that have gone are still counted until the next Play that looks up a chunk.
std::size_t SdlMixerAudioDevice::cachedClips() const { return state_->converted.size(); }

}  // namespace engine
