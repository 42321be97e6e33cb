#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/anim/AnimatorParameter.h"
#include "platform/anim/AnimatorState.h"
#include "platform/anim/AnimatorTransition.h"
#include "platform/content/Asset.h"

namespace engine {

// The states, transitions, parameters and clips that animators play: a JSON data
// asset ({"type": "AnimationStateMachine", "fields": {...}}, see platform/anim/README.md),
// shared by every animator that names it.
class AnimationStateMachine : public DataAsset {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<AnimatorState> states;
  std::string defaultState;
  std::vector<AnimatorTransition> transitions;

  // Names the fields, then compiles them: a broken controller fails as it loads.
  void Visit(FieldVisitor& v) override;

  // Checks the lists and builds the graph that animators play from; throws
  // ContentError naming the field at fault. Call it again after changing the lists:
  // animators playing the controller start over from its default state.
  void Compile();
  // The compiled graph, compiling on first use.
  const std::shared_ptr<const AnimatorGraph>& graph();

 private:
  std::shared_ptr<const AnimatorGraph> graph_;
};

}  // namespace engine
