/*
 * Plays a sound by picking an idle controller, letting the sound data write its settings into that
 * controller's source, and starting it. The map and the order list share the same IDs and are
 * filled together, so a walk over the order can look up each controller through Find. Initialize
 * must run first to create the starting set.
 */
#include "framework/audio/AudioManager.h"

#include <string>

#include "framework/access/FrameworkError.h"
#include "framework/audio/IAudioData.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Instantiate.h"

namespace korva {

ENGINE_REGISTER_COMPONENT(AudioManager);

void AudioManager::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("audioControllerPrefab", audioControllerPrefab);
  visitor.Field("startAudioControllerCount", startAudioControllerCount);
  visitor.Field("sourceParent", sourceParent);
}

void AudioManager::Initialize() {
  audioControllers.clear();
  order.clear();
  for (int i = 0; i < startAudioControllerCount; ++i) CreateAudioController();
}

AudioController& AudioManager::CreateAudioController() {
  // Both fields are checked before anything is instantiated, so a wrong set-up leaves no
  // half-registered controller behind.
  if (!audioControllerPrefab) throw FrameworkError("Field \"audioControllerPrefab\" of AudioManager is empty");
  engine::GameObject* parent = sourceParent.Get();
  if (!parent) throw FrameworkError("Field \"sourceParent\" of AudioManager is empty");
  AudioController& controller = *engine::Instantiate(audioControllerPrefab, &parent->transform());
  audioControllers.emplace(controller.ID(), &controller);
  order.push_back(controller.ID());
  return controller;
}

AudioController& AudioManager::ChooseAudioController() {
  // The earliest idle controller wins: if the first two of five are playing, the third is
  // returned. With all five playing, a sixth is created and stays in the set.
  for (int id : order) {
    AudioController& controller = Find(id);
    if (!controller.IsPlaying()) return controller;
  }
  return CreateAudioController();
}

AudioController& AudioManager::Find(int id) const {
  auto it = audioControllers.find(id);
  // An unknown ID and an entry whose reference is empty end in the same error.
  AudioController* controller = it == audioControllers.end() ? nullptr : it->second.Get();
  if (!controller) throw FrameworkError("AudioController with " + std::to_string(id) + " ID is not found");
  return *controller;
}

int AudioManager::PlayAudio(const IAudioData& audioData) {
  AudioController& controller = ChooseAudioController();
  // Settings go in before Play, so the source starts with the new clip and volume.
  audioData.ApplyTo(*controller.AudioSource());
  controller.Play();
  // The ID names the controller, not the sound. Once the sound ends the controller can be chosen
  // again, so a kept ID may then refer to a later sound.
  return controller.ID();
}

void AudioManager::MuteAll(bool value) {
  for (int id : order) Find(id).Mute(value);
}

void AudioManager::StopPlaying(int id) { Find(id).StopPlaying(); }

void AudioManager::StopPlayingAll() {
  for (int id : order) Find(id).StopPlaying();
}

AudioController* AudioManager::GetAudioController(int id) const { return &Find(id); }

std::vector<AudioController*> AudioManager::AudioControllers() const {
  std::vector<AudioController*> out;
  for (int id : order) out.push_back(&Find(id));
  return out;
}

}  // namespace korva
