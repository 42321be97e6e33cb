#pragma once
#include "game/data/CharacterType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace stonewall {

class GameFactory;
class IBot;

// The spawn point of one participant of one side, placed by the level scene: its
// object's world position and rotation are where and how the bot stands. Tagged
// "PlayerSpawner", it is also a place the player can be put.
class CharacterSpawner : public engine::Component {
 public:
  // The side of the participant spawned here; set by the level scene.
  stonewall::CharacterType CharacterType = stonewall::CharacterType::None;

  void Visit(engine::FieldVisitor& visitor) override;

  // Keeps the factory and spawns this spawner's bot, idle until the match frees it.
  void Initialize(GameFactory& gameFactory);
  // Destroys the bot's object (the player takes its place).
  void DestroyCharacter();

  // The bot spawned here; null before Initialize and once it is destroyed.
  IBot* Bot() const { return _bot.Get(); }

 private:
  void SpawnCharacter();

  GameFactory* _gameFactory = nullptr;
  engine::Ref<IBot> _bot;
};

}  // namespace stonewall
