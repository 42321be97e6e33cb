/*
 * Creates a bot of the configured side at this object's position and can later remove it to make
 * room for the player. Initialize has to come first, because it supplies the factory that
 * SpawnCharacter uses.
 */
#include "game/match/CharacterSpawner.h"

#include "game/characters/IBot.h"
#include "game/characters/KillerBot.h"
#include "game/characters/SurvivorBot.h"
#include "game/flow/GameFactory.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(CharacterSpawner)

void CharacterSpawner::Visit(engine::FieldVisitor& visitor) { visitor.Field("CharacterType", CharacterType); }

void CharacterSpawner::Initialize(GameFactory& gameFactory) {
  _gameFactory = &gameFactory;
  SpawnCharacter();
}

void CharacterSpawner::SpawnCharacter() {
  const glm::vec3 position = transform().position();
  IBot* bot = nullptr;
  if (CharacterType == CharacterType::Killer) {
    bot = &_gameFactory->CreateKillerBot(position);
  } else if (CharacterType == CharacterType::Survivor) {
    bot = &_gameFactory->CreateSurvivorBot(position);
  }
  // Any other character type leaves the pointer null, so the spawner simply holds no bot.
  _bot.Reset(bot);
  // The factory is given only a position, so the facing is applied afterwards.
  if (bot) bot->Transform().SetRotation(transform().rotation());
}

void CharacterSpawner::DestroyCharacter() {
  IBot* bot = _bot.Get();
  // Makes the call harmless before a spawn or once the bot is gone.
  if (!bot) return;
  // Out of the physics world at once: the player stands on this very spot from now on.
  engine::GameObject& object = bot->Transform().gameObject();
  object.SetActive(false);
  engine::Destroy(&object);
}

}  // namespace stonewall
