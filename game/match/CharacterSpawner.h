#pragma once
#include "game/data/CharacterType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace stonewall {

// The spawn point of one participant of one side, placed by the level scene: its
// object's world position and rotation are where and how the bot stands. Tagged
// "PlayerSpawner", it is also a place the player can be put. It holds no bot until
// the level bootstrap initialises the level's spawners.
class CharacterSpawner : public engine::Component {
 public:
  // The side of the participant spawned here; set by the level scene.
  stonewall::CharacterType CharacterType = stonewall::CharacterType::None;

  void Visit(engine::FieldVisitor& visitor) override;

  // The bot spawned here; null before the bootstrap has spawned one, and once it is
  // destroyed. Held as its component until the bot type exists.
  engine::Component* Bot() const { return _bot.Get(); }

 private:
  engine::Ref<engine::Component> _bot;
};

}  // namespace stonewall
