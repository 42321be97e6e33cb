#include "platform/input/Haptics.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace engine {
namespace {
int impulses = 0;
// A medium knock: both motors at half strength, briefly.
constexpr float kMediumStrength = 0.5f;
constexpr int kMediumMilliseconds = 60;
}  // namespace

void Haptics::MediumImpulse() {
  ++impulses;
  if (!Engine::HasCurrent()) return;
  if (InputSystem* input = Engine::Current().FindModule<InputSystem>()) {
    input->Rumble(kMediumStrength, kMediumStrength, kMediumMilliseconds);
  }
}

int Haptics::ImpulseCount() { return impulses; }

void Haptics::ResetImpulseCount() { impulses = 0; }

}  // namespace engine
