#pragma once
#include <memory>
#include <unordered_map>

#include "game/data/AudioDataType.h"
#include "game/flow/IService.h"

namespace korva {
class SimpleAudioData;
}

namespace stonewall {

// The sound catalogue: one sound per kind.
class AudioDataProvider : public IService {
 public:
  static constexpr const char* _audioDataPath = "ScriptableObjects/AudioData";

  AudioDataProvider();

  // Asking for a kind without a sound is a lookup failure (std::out_of_range).
  korva::SimpleAudioData& GetAudioData(AudioDataType audioDataType) const;

 private:
  void LoadData();

  std::unordered_map<AudioDataType, std::shared_ptr<korva::SimpleAudioData>> _audioDataDictionary;
};

}  // namespace stonewall
