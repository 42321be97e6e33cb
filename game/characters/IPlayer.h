#pragma once

namespace engine {
class Transform;
}

namespace stonewall {

// The player's character as the match sees it, whichever side it plays.
class IPlayer {
 public:
  virtual ~IPlayer() = default;

  // Controls on for the match.
  virtual void Activate() = 0;
  // Controls off: the match is over.
  virtual void Deactivate() = 0;
  // Faces the camera and cheers.
  virtual void Win() = 0;
  // The root the camera follows.
  virtual engine::Transform& GetTransform() = 0;
};

}  // namespace stonewall
