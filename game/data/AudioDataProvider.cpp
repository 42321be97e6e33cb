#include "game/data/AudioDataProvider.h"

#include <stdexcept>

#include "framework/audio/SimpleAudioData.h"
#include "game/data/CatalogueError.h"
#include "game/flow/ResourceProvider.h"

namespace stonewall {

AudioDataProvider::AudioDataProvider() { LoadData(); }

void AudioDataProvider::LoadData() {
  for (auto& sound : ResourceProvider().LoadAll<korva::SimpleAudioData>(_audioDataPath)) {
    const auto kind = static_cast<AudioDataType>(sound->AudioDataType);
    if (!_audioDataDictionary.emplace(kind, sound).second) {
      throw CatalogueError("two sounds of the kind " + std::to_string(static_cast<int>(kind)) + " under " +
                           _audioDataPath + " (" + sound->path() + ")");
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
