#pragma once
#include "game/data/AudioDataType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace stonewall {

class AudioDataProvider;
class VisualTimer;

// The beeps of a countdown: when its timer starts, three short beeps a second
// apart and a long one a second after the last, whatever the timer does meanwhile.
class PipTimer : public engine::Behaviour {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  void Start() override;

 private:
  void OnTimerStart();
  engine::Routine PipRoutine();
  void Play(AudioDataType type) const;

  engine::Ref<VisualTimer> _visualTimer;
  // From the service container, the one component that looks a service up itself.
  AudioDataProvider* _audioDataProvider = nullptr;
};

}  // namespace stonewall
