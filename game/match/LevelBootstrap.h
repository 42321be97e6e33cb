#pragma once
#include <memory>

#include "game/data/CharacterType.h"
#include "platform/core/Component.h"

namespace stonewall {

class GameStateMachine;
class GameFactory;
class UIFactory;
class ResourceProvider;
class ICoroutineRunner;
class Level;
class SurvivorDamageReceiverProvider;

// The set-up object of a level scene: turns the scene's layout into a match.
class LevelBootstrap : public engine::Behaviour {
 public:
  static constexpr const char* _playerSpawnerTag = "PlayerSpawner";

  void Visit(engine::FieldVisitor& visitor) override;

  // Called once per level scene by the level loader, before the start screen.
  void Initialize(GameStateMachine& stateMachine, GameFactory& gameFactory, UIFactory& uiFactory,
                  ResourceProvider& resourceProvider, ICoroutineRunner& coroutineRunner);

  // Puts the player's character of that side in the match.
  void InitializePlayer(CharacterType characterType);
  ~LevelBootstrap() override;

  stonewall::Level* Level() const { return _level.get(); }
  // The living survivors of this match; null before Initialize.
  SurvivorDamageReceiverProvider* SDRProvider() const { return _sdrProvider.get(); }
  float StartTimer() const { return _startTimer; }
  float LevelTimer() const { return _levelTimer; }

 private:
  float _startTimer = 3.0f;
  float _levelTimer = 30.0f;
  GameFactory* _gameFactory = nullptr;
  ResourceProvider* _resourceProvider = nullptr;
  std::unique_ptr<SurvivorDamageReceiverProvider> _sdrProvider;
  std::unique_ptr<stonewall::Level> _level;
};

}  // namespace stonewall
