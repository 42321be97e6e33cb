#pragma once
#include <memory>
#include <vector>

#include "game/data/CharacterType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace stonewall {

class GameStateMachine;
class GameFactory;
class UIFactory;
class ResourceProvider;
class ICoroutineRunner;
class Level;
class SurvivorDamageReceiverProvider;
class CameraSwitcher;
class CameraShaker;
class KillerTargetUpdater;
class IndicatorService;
class CharacterSpawner;

// The set-up object of a level scene: turns the scene's layout into a match. It
// spawns a bot at every spawner when the level loads and puts the player's
// character in place of one of them once the player has chosen a side.
class LevelBootstrap : public engine::Behaviour {
 public:
  static constexpr const char* _playerSpawnerTag = "PlayerSpawner";

  ~LevelBootstrap() override;
  void Visit(engine::FieldVisitor& visitor) override;

  // Called once per level scene by the level loader, before the start screen.
  void Initialize(GameStateMachine& stateMachine, GameFactory& gameFactory, UIFactory& uiFactory,
                  ResourceProvider& resourceProvider, ICoroutineRunner& coroutineRunner);

  // Puts the player's character of that side in the match.
  void InitializePlayer(CharacterType characterType);

  stonewall::Level* Level() const { return _level.get(); }
  // The living survivors of this match; null before Initialize.
  SurvivorDamageReceiverProvider* SDRProvider() const { return _sdrProvider.get(); }
  float StartTimer() const { return _startTimer; }
  float LevelTimer() const { return _levelTimer; }
  float KillerBotSpeed() const { return _killerBotSpeed; }
  // The spawners still holding bots, in scene order.
  const std::vector<CharacterSpawner*>& CharacterSpawners() const { return _characterSpawners; }

 private:
  void InitializeCharacterSpawners();
  void InitializeBotIndicators(CharacterType playerType);
  CharacterSpawner* SwapSpawnerToPlayer(CharacterType characterType);
  CharacterSpawner* GetPlayerSpawner(CharacterType characterType) const;

  float _startTimer = 3.0f;
  float _levelTimer = 30.0f;
  float _killerBotSpeed = 0.0f;  // the killer bots' top speed in this level; 0: as their template has it
  engine::Ref<CameraSwitcher> _cameraSwitcher;
  engine::Ref<CameraShaker> _cameraShaker;
  engine::Ref<KillerTargetUpdater> _killerTargetUpdater;
  engine::Ref<IndicatorService> _indicatorService;
  GameFactory* _gameFactory = nullptr;
  ResourceProvider* _resourceProvider = nullptr;
  std::unique_ptr<SurvivorDamageReceiverProvider> _sdrProvider;
  std::unique_ptr<stonewall::Level> _level;
  std::vector<CharacterSpawner*> _characterSpawners;
};

}  // namespace stonewall
