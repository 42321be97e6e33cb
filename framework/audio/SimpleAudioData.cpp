/*
 * Supplies one asset's clip and volume to the source about to play it. ApplyTo sets only these
 * two, so a reused source keeps its other settings from before.
 */
#include "framework/audio/SimpleAudioData.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/AudioClip.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"

namespace korva {

ENGINE_REGISTER_DATA_ASSET(SimpleAudioData);

void SimpleAudioData::ApplyTo(engine::AudioSource& source) const {
  source.clip = audioClip;
  source.SetVolume(volume);
}

void SimpleAudioData::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("AudioDataType", AudioDataType);
  visitor.Field("audioClip", audioClip);
  visitor.Field("volume", volume);
}

}  // namespace korva
