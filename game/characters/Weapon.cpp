/*
 * Carries out one blow at a time: effects at the hit point first, then a sphere overlap that
 * damages what it finds and tallies the result. Initialize must run before CastHit, since it
 * stores the effect and sound services and builds the layer mask for the overlap. The tally stays
 * readable through LastBlow until the next blow.
 */
#include "game/characters/Weapon.h"

#include "framework/access/KorvaFW.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/SimpleAudioData.h"
#include "game/characters/IDamageReceiver.h"
#include "game/characters/SurvivorDamageReceiver.h"
#include "game/data/AudioDataProvider.h"
#include "game/flow/FXFactory.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(Weapon)

void Weapon::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("HitPoint", _hitPoint);
  visitor.Field("HitRadius", HitRadius);
  visitor.Field("PlayAudio", PlayAudio);
}

engine::Transform* Weapon::HitPoint() const {
  engine::GameObject* point = _hitPoint.Get();
  return point ? &point->transform() : nullptr;
}

void Weapon::SetHitPoint(engine::Transform* hitPoint) {
  _hitPoint.Reset(hitPoint ? &hitPoint->gameObject() : nullptr);
}

void Weapon::Initialize(FXFactory& fxFactory, AudioDataProvider& audioDataProvider) {
  _fxFactory = &fxFactory;
  _audioDataProvider = &audioDataProvider;
  const int layer = engine::Layers::NameToLayer(_overlapLayer);
  // A mask has one bit per layer, so layer 8 gives 256. An unknown layer name gives an empty mask
  // instead of a shift by a negative number.
  _hitLayers = layer >= 0 ? 1 << layer : 0;
}

bool Weapon::CastHit(IAttack* attack) {
  PlayHitParticles();
  SpawnCrack();
  if (PlayAudio) PlayHitSound();
  // Smoke and sound come even on a miss. The result counts colliders, so it is true even if those
  // found were already dead or had no receiver.
  return Hit(attack) > 0;
}

glm::vec3 Weapon::HitPosition() const {
  const engine::Transform* point = HitPoint();
  return point ? point->position() : transform().position();
}

int Weapon::Hit(IAttack* attack) {
  const int count = engine::Physics::OverlapSphereNonAlloc(HitPosition(), HitRadius, _hitBuffer.data(),
                                                           HitBufferSize, _hitLayers);
  // Cleared on every blow, so a miss reports zero kills and zero breaks.
  _lastBlow = {};
  for (int i = 0; i < count; ++i) {
    if (IDamageReceiver* receiver = _hitBuffer[i]->gameObject().GetComponent<IDamageReceiver>()) {
      // Read before the damage so that only a change from alive to dead counts. Two colliders of
      // one survivor thus give one kill, and a building that withstands the blow gives no break.
      const bool wasDead = receiver->IsDead();
      receiver->ApplyDamage(attack);
      if (wasDead || !receiver->IsDead()) continue;
      if (dynamic_cast<SurvivorDamageReceiver*>(receiver)) {
        ++_lastBlow.kills;
      } else {
        ++_lastBlow.breaks;
      }
    }
  }
  return count;
}

void Weapon::PlayHitParticles() { _fxFactory->CreateSmokePS(HitPosition()); }

int Weapon::PlayHitSound() {
  return korva::KorvaFW::AudioManager()->PlayAudio(_audioDataProvider->GetAudioData(AudioDataType::Hit));
}

void Weapon::SpawnCrack() {
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(HitPosition(), glm::vec3(0.0f, -1.0f, 0.0f), hit, CrackRayLength)) {
    // The small lift keeps the crack from lying in the same plane as the ground and flickering.
    _fxFactory->CreateCrack(hit.point + glm::vec3(0.0f, CrackLift, 0.0f));
  }
}

}  // namespace stonewall
