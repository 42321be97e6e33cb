#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "app/AutopilotFinger.h"
#include "app/AutopilotKiller.h"
#include "app/AutopilotNoviceKiller.h"
#include "app/AutopilotNoviceSurvivor.h"
#include "app/AutopilotSight.h"
#include "app/AutopilotSurvivor.h"
#include "app/Options.h"
#include "game/data/CharacterType.h"
#include "platform/core/Subscription.h"
#include "platform/random/RandomGenerator.h"

namespace stonewall::app {

// The built-in player of --autoplay. It plays like a person holding a phone,
// through nothing but pointer events on the UI event system: a finger taps the
// screens' buttons after a moment's look (found by their object names, at the
// centre of their on-screen rectangles), and the thumb steers by pressing on the
// joystick, dragging and lifting. When a match ends the thumb rests on the stick
// until the next level comes, as letting go there would still act. What it sees of the game it only reads; the game never knows it is there.
// As an expert it knows where everybody is and plans paths; as a novice it plays
// on what the picture showed it a moment ago (AutopilotSight), without plans.
// It runs at the start of every frame's input phase.
class Autopilot {
 public:
  Autopilot(AutoplayMode mode, AutoplaySkill skill, int seed);
  ~Autopilot();
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  // The side it picks for the next match: `mode`'s side, the other one than
  // `lastPlayed` when alternating, and the survivor while the killer is locked.
  static CharacterType ChooseSide(AutoplayMode mode, CharacterType lastPlayed, bool killerUnlocked);

 private:
  void StateEntered(const std::string& state);
  void Frame();
  // Taps the named button once it has shown still for a moment, after a person's wait.
  void PressButton(const std::string& name, float deltaTime);
  void PlayMatch(float deltaTime);
  void Steer(const StickIntent& intent, float deltaTime);
  // Where on the joystick to press: its centre, or another point of its area
  // that nothing covers. False when it cannot be pressed now.
  bool StickPress(glm::vec2& press, glm::vec2& centre, glm::vec2& reach) const;
  bool KillerUnlocked() const;

  AutoplayMode mode_;
  AutoplaySkill skill_;
  engine::RandomGenerator random_;
  AutopilotFinger thumb_;  // on the joystick
  AutopilotFinger finger_;  // taps buttons
  engine::Subscription stateEntered_;
  int hook_ = 0;
  std::string state_;         // the state last entered
  std::string handledState_;  // the state the finger has caught up with
  bool controlsFree_ = false;  // the player's side has been set free this match
  CharacterType side_ = CharacterType::None;
  CharacterType lastPlayed_ = CharacterType::None;
  // A button seen at the same place for this long is taken to have settled.
  std::string buttonName_;
  glm::vec2 buttonPoint_{-1.0f};
  float buttonStill_ = 0.0f;
  // After a lift (an action) the finger stays up a moment before it steers again.
  float liftedPause_ = 0.0f;
  std::unique_ptr<AutopilotSurvivor> survivor_;
  std::unique_ptr<AutopilotKiller> killer_;
  std::unique_ptr<AutopilotSight> sight_;
  std::unique_ptr<AutopilotNoviceSurvivor> noviceSurvivor_;
  std::unique_ptr<AutopilotNoviceKiller> noviceKiller_;
};

}  // namespace stonewall::app
