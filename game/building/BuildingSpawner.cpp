/*
 * Handles an attempt to place a building. TrySpawnBuilding asks the checker about the place point,
 * then either has the factory create a building and tells the subscribers, or shows the marker
 * there for a while. Initialize must come before any spawn, because it stores the factory and the
 * sound source, neither of which is owned here.
 */
#include "game/building/BuildingSpawner.h"

#include "framework/access/KorvaFW.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/SimpleAudioData.h"
#include "game/building/Building.h"
#include "game/building/PlaceChecker.h"
#include "game/data/AudioDataProvider.h"
#include "game/flow/GameFactory.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(BuildingSpawner)

void BuildingSpawner::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("PlacePoint", _placePoint);
  visitor.Field("Checker", _checker);
  visitor.Field("PlayAudio", PlayAudio);
}

void BuildingSpawner::Initialize(GameFactory& gameFactory, AudioDataProvider& audioDataProvider) {
  _gameFactory = &gameFactory;
  _audioDataProvider = &audioDataProvider;
}

engine::Transform* BuildingSpawner::PlacePoint() const {
  engine::GameObject* point = _placePoint.Get();
  return point ? &point->transform() : nullptr;
}

glm::vec3 BuildingSpawner::PlacePosition() const {
  const engine::Transform* point = PlacePoint();
  return point ? point->position() : transform().position();
}

bool BuildingSpawner::TrySpawnBuilding() {
  PlaceChecker& checker = *_checker;
  // Clears the marker and the pending hide of an earlier refusal, so a successful attempt leaves
  // no mark behind.
  checker.HideChecker();
  if (checker.CanBePlaced(PlacePosition())) {
    SpawnBuilding();
    return true;
  }
  PlaceNotAllowed();
  return false;
}

void BuildingSpawner::SpawnBuilding() {
  Building& building = _gameFactory->CreateBuilding(PlacePosition());
  if (PlayAudio) {
    korva::KorvaFW::AudioManager()->PlayAudio(_audioDataProvider->GetAudioData(AudioDataType::Build));
  }
  // Invoked after the factory has returned, since a listener such as BuildLock reads the
  // building's position and build time.
  OnBuildingSpawned.Invoke(building);
}

void BuildingSpawner::PlaceNotAllowed() { _checker->ShowChecker(RefusalShowTime); }

}  // namespace stonewall
