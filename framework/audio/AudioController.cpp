/*
 * Passes playback calls straight to the referenced sound source, which must be set before they are
 * used.
 */
#include "framework/audio/AudioController.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/GameObject.h"

namespace korva {

ENGINE_REGISTER_COMPONENT(AudioController);

void AudioController::Visit(engine::FieldVisitor& visitor) { visitor.Field("source", source); }

bool AudioController::IsPlaying() const { return source->isPlaying(); }

// Taken from the object, not the component; AudioManager uses it as its key and returns it from
// PlayAudio.
int AudioController::ID() const { return gameObject().GetInstanceID(); }

void AudioController::Play() { source->Play(); }

void AudioController::Mute(bool value) { source->SetMute(value); }

void AudioController::StopPlaying() { source->Stop(); }

}  // namespace korva
