#pragma once
#include <unordered_map>
#include <vector>

#include "framework/audio/AudioController.h"
#include "platform/content/Prefab.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korva {

class IAudioData;

// Plays one-shot sounds on a growing set of controllers: the first one that is
// not playing, or a new one when all are busy. Controllers are kept for the run.
class AudioManager : public engine::Component {
 public:
  engine::Prefab<AudioController> audioControllerPrefab;
  int startAudioControllerCount = 5;
  // Must outlive scene loads (a child of the framework object).
  engine::Ref<engine::GameObject> sourceParent;

  void Visit(engine::FieldVisitor& visitor) override;

  void Initialize();

  // Returns the ID of the controller that plays the sound.
  int PlayAudio(const IAudioData& audioData);
  void MuteAll(bool value);
  void StopPlaying(int id);
  void StopPlayingAll();
  AudioController* GetAudioController(int id) const;

  // Every controller, in creation order.
  std::vector<AudioController*> AudioControllers() const;

 private:
  AudioController& CreateAudioController();
  AudioController& ChooseAudioController();
  AudioController& Find(int id) const;

  // Keyed by ID; `order` keeps the creation order that the choice walks.
  std::unordered_map<int, engine::Ref<AudioController>> audioControllers;
  std::vector<int> order;
};

}  // namespace korva
