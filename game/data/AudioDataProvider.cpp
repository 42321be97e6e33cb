/*
 * Loads the sound assets once, at construction, and indexes them by kind for later lookups. Faulty
 * content stops the construction with an error naming the file, so a finished catalogue has no
 * unkinded or duplicate sounds.
 */
#include "game/data/AudioDataProvider.h"

#include <stdexcept>

#include "framework/audio/SimpleAudioData.h"
#include "game/flow/ResourceProvider.h"
#include "platform/content/ContentError.h"

namespace stonewall {

AudioDataProvider::AudioDataProvider() { LoadData(); }

void AudioDataProvider::LoadData() {
  for (auto& sound : ResourceProvider().LoadAll<korva::SimpleAudioData>(_audioDataPath)) {
    const std::string file = sound->path() + ".json";
    // Tested before the cast, so the marker for an unset kind never becomes a key.
    if (sound->AudioDataType == korva::SimpleAudioData::kNoKind) {
      throw engine::ContentError(file, "/fields/AudioDataType", "missing: every sound names its kind");
    }
    const auto kind = static_cast<AudioDataType>(sound->AudioDataType);
    // An existing key leaves the map unchanged and entry points at the earlier sound, which lets
    // the message name both files.
    const auto [entry, added] = _audioDataDictionary.emplace(kind, sound);
    if (!added) {
      throw engine::ContentError(file, "/fields/AudioDataType",
                                 "the kind " + std::to_string(static_cast<int>(kind)) + " is already the kind of " +
                                     entry->second->path() + ".json: one sound per kind");
    }
  }
}

korva::SimpleAudioData& AudioDataProvider::GetAudioData(AudioDataType audioDataType) const {
  auto it = _audioDataDictionary.find(audioDataType);
  if (it == _audioDataDictionary.end()) {
    throw std::out_of_range("no sound of the kind " + std::to_string(static_cast<int>(audioDataType)));
  }
  return *it->second;
}

}  // namespace stonewall
