#include "game/ui/info/LevelExperienceDisplay.h"

#include <string>

#include "game/data/LevelExperience.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(LevelExperienceDisplay)

namespace {
constexpr const char* kLevel = "Level ";
}  // namespace

void LevelExperienceDisplay::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_container", _container);
  visitor.Field("_fillImage", _fillImage);
  visitor.Field("_lvlText", _lvlText);
}

void LevelExperienceDisplay::Initialize(LevelExperience& levelExperience) {
  _levelExperience = &levelExperience;
  _lastTargetExperience = 0;
  // Handlers made from this component are skipped once it is gone, so a counter
  // that outlives the screen never calls into it.
  levelExperience.OnExperienceChanged.Subscribe(this, &LevelExperienceDisplay::OnExperienceChanged);
  levelExperience.OnLevelUp.Subscribe(this, &LevelExperienceDisplay::OnLevelUp);
  UpdateFill();
  UpdateText();
}

void LevelExperienceDisplay::Show() {
  if (engine::GameObject* container = _container.Get()) container->SetActive(true);
}

void LevelExperienceDisplay::Hide() {
  if (engine::GameObject* container = _container.Get()) container->SetActive(false);
}

void LevelExperienceDisplay::OnExperienceChanged() { UpdateFill(); }

void LevelExperienceDisplay::OnLevelUp() {
  // The counter announces the level before it moves the target on, so this is
  // the target just reached.
  _lastTargetExperience = _levelExperience->TargetExperience();
  if (engine::Image* fill = _fillImage.Get()) fill->fillAmount = 0.0f;
  UpdateText();
}

void LevelExperienceDisplay::UpdateFill() {
  engine::Image* fill = _fillImage.Get();
  if (!fill || !_levelExperience) return;
  const float gained = static_cast<float>(_levelExperience->CurrentExperience() - _lastTargetExperience);
  const float span = static_cast<float>(_levelExperience->TargetExperience() - _lastTargetExperience);
  fill->fillAmount = gained / span;
}

void LevelExperienceDisplay::UpdateText() {
  if (engine::Text* text = _lvlText.Get(); text && _levelExperience) {
    text->text = kLevel + std::to_string(_levelExperience->CurrentExperienceLevel());
  }
}

}  // namespace stonewall
