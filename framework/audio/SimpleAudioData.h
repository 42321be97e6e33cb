#pragma once
#include <cstdint>
#include <memory>

#include "framework/audio/IAudioData.h"
#include "platform/content/Asset.h"

namespace engine {
class AudioClip;
}

namespace korva {

// A sound data asset: a clip and its volume. Its kind is the key of the game's
// sound catalogue, an enumeration the framework does not know: it keeps the
// integer the content holds and the game casts it.
class SimpleAudioData : public engine::DataAsset, public IAudioData {
 public:
  static constexpr std::int32_t kNoKind = -1;
  std::int32_t AudioDataType = kNoKind;  // until the content names it
  std::shared_ptr<engine::AudioClip> audioClip;
  float volume = 1.0f;

  void ApplyTo(engine::AudioSource& source) const override;
  void Visit(engine::FieldVisitor& visitor) override;
};

}  // namespace korva
