/*
 * Plays a fixed run of sounds once a VisualTimer reports its start. Start subscribes to that
 * event, and the handler launches a routine that keeps its own time and never looks at the timer
 * again.
 */
#include "game/match/PipTimer.h"

#include "framework/access/KorvaFW.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/SimpleAudioData.h"
#include "game/data/AudioDataProvider.h"
#include "game/flow/Services.h"
#include "game/match/VisualTimer.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(PipTimer)

namespace {
constexpr float kPipInterval = 1.0f;
constexpr int kShortPips = 3;
}  // namespace

void PipTimer::Visit(engine::FieldVisitor& visitor) { visitor.Field("_visualTimer", _visualTimer); }

void PipTimer::Start() {
  _audioDataProvider = Services::Container().Single<AudioDataProvider>();
  // Subscribed after the lookup, so that the first event finds the catalogue set; without a timer
  // nothing ever sounds.
  if (VisualTimer* timer = _visualTimer.Get()) timer->OnStart.Subscribe(this, &PipTimer::OnTimerStart);
}

void PipTimer::OnTimerStart() { StartCoroutine(PipRoutine()); }

// Each short pip is followed by a wait, the last one too, so the sounds fall at 0, 1, 2 and 3
// seconds.
engine::Routine PipTimer::PipRoutine() {
  for (int i = 0; i < kShortPips; ++i) {
    Play(AudioDataType::Pip);
    co_await engine::WaitSeconds{kPipInterval};
  }
  Play(AudioDataType::PipLong);
}

void PipTimer::Play(AudioDataType type) const {
  // Without the sound catalogue (no game around it) the countdown stays silent.
  if (!_audioDataProvider) return;
  korva::KorvaFW::AudioManager()->PlayAudio(_audioDataProvider->GetAudioData(type));
}

}  // namespace stonewall
