#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Ref.h"

namespace stonewall {

class AudioDataProvider;
class Building;
class GameFactory;
class PlaceChecker;

// Raises a building at the point the survivor carries with it, where there is
// room. Whether the component is enabled makes no difference to an attempt.
class BuildingSpawner : public engine::Behaviour {
 public:
  // How long a refused spot stays marked.
  static constexpr float RefusalShowTime = 1.0f;

  void Visit(engine::FieldVisitor& visitor) override;

  void Initialize(GameFactory& gameFactory, AudioDataProvider& audioDataProvider);

  // Hides the marker, tests the place point and raises a building there (true),
  // or marks the refused spot for a second (false).
  bool TrySpawnBuilding();
  // Raises a building at the place point without testing it.
  void SpawnBuilding();

  // Raised after each new building, with it.
  engine::HandlerList<Building&> OnBuildingSpawned;

  engine::Transform* PlacePoint() const;
  PlaceChecker* Checker() const { return _checker.Get(); }

 private:
  engine::Ref<engine::GameObject> _placePoint;
  engine::Ref<PlaceChecker> _checker;

 public:
  bool PlayAudio = false;  // whether placing plays the "Build" sound

 private:
  void PlaceNotAllowed();
  glm::vec3 PlacePosition() const;

  GameFactory* _gameFactory = nullptr;
  AudioDataProvider* _audioDataProvider = nullptr;
};

}  // namespace stonewall
