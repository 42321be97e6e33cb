#pragma once
#include "framework/pool/PooledObject.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace korva {

// One sound channel of the sound manager: an object with one sound source.
// The manager holds its controllers itself; they never go through a pool.
class AudioController : public PooledObject {
 public:
  engine::Ref<engine::AudioSource> source;

  void Visit(engine::FieldVisitor& visitor) override;

  engine::AudioSource* AudioSource() const { return source.Get(); }
  bool IsPlaying() const;
  // The identity number of the controller's object.
  int ID() const;

  void Play();
  void Mute(bool value);
  void StopPlaying();
};

}  // namespace korva
