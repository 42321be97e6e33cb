/*
 * Runs the frame loop and keeps the flat component lists that each phase of the frame walks. Tick
 * advances the clock, runs as many fixed steps as are due, then the update, routine, late-update
 * and drawing stages, and leaves destruction and list compaction to the end. A component that
 * leaves in mid-frame only has its slots set to null, so index walks under way stay valid until
 * CompactComponents closes the gaps.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Time.h"

namespace engine {
namespace {
// Engines nest: each one saves the pointer it found in previous_ and puts it back when it ends, so
// they are expected to end in reverse order of creation.
Engine* current = nullptr;

// Drops the null slots of a component list, keeping its order; `slot` names where
// each component keeps its index in the list.
template <typename Slot>
void CompactList(std::vector<Component*>& list, Slot&& slot) {
  // The write index never passes the read index, so the list can be packed in place: [A, null, B]
  // becomes [A, B], B's stored index drops from 2 to 1 and the size from 3 to 2.
  std::size_t write = 0;
  for (std::size_t read = 0; read < list.size(); ++read) {
    Component* c = list[read];
    if (!c) continue;
    slot(*c) = write;
    list[write++] = c;
  }
  list.resize(write);
}
}  // namespace

Engine::Engine() : Engine(Settings{}) {}

Engine::Engine(Settings settings)
    : settings_(settings),
      routines_(std::make_unique<RoutineScheduler>()),
      scenes_(std::make_unique<SceneManager>()),
      previous_(current) {
  current = this;
  Time::Reset();
  Time::fixedDeltaTime = settings_.fixedDeltaTime;
}

Engine::~Engine() {
  // Hooks that run during teardown reach the engine through Current(), so it must name the engine
  // being torn down.
  current = this;
  // Tearing objects down uses routines_ and the component lists, so the scenes are unloaded while
  // both still work.
  scenes_->UnloadAllImmediately();
  routines_->Clear();
  scenes_.reset();
  // Modules go in reverse order of creation: later ones may lean on earlier ones.
  modules_.clear();
  while (!moduleOrder_.empty()) moduleOrder_.pop_back();
  current = previous_;
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("no engine is running");
  return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

int Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
  hooks_.push_back({nextHookId_, phase, std::move(hook)});
  return nextHookId_++;
}

void Engine::RemovePhaseHook(int id) {
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [&](const Hook& h) { return h.id == id; }), hooks_.end());
}

void Engine::RunHooks(FramePhase phase) {
  // The size is read afresh on each turn, so a hook may add others: one added for this same phase
  // still runs in this pass.
  for (std::size_t i = 0; i < hooks_.size(); ++i) {
    if (hooks_[i].phase == phase) {
      auto fn = hooks_[i].fn;  // a hook may remove itself
      fn();
    }
  }
}

template <typename Fn>
void Engine::ForEachStarted(Phase phase, Fn&& fn) {
  static_assert(Component::kFixedUpdatePhase == 1u << kFixedUpdate && Component::kUpdatePhase == 1u << kUpdate &&
                    Component::kLateUpdatePhase == 1u << kLateUpdate,
                "a component's phase bits follow the engine's phase numbers");
  std::vector<Component*>& list = phaseLists_[phase];
  // The phases are numbered 0, 1 and 2, which gives bits 1, 2 and 4, the same ones FrameHooksOf
  // yields.
  const unsigned char bit = static_cast<unsigned char>(1u << phase);
  // Components added by a hook wait for the next frame; the list may grow meanwhile.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (!c) continue;
    if (!(c->phases_ & bit)) {
      // Its class does not override the hook: the base's no-op said so last time.
      list[i] = nullptr;
      // With no slot left, a later UnregisterComponent passes this list over.
      c->phaseSlots_[phase] = Component::kNoSlot;
      phaseListsDirty_[phase] = true;
      continue;
    }
    // A component whose Start is still queued is passed over, so no update hook runs ahead of
    // Start.
    if (c->started_ && c->isActiveAndEnabled()) fn(*c);
  }
}

void Engine::Tick(float frameTime) {
  if (suspended_) {
    RunHooks(FramePhase::WhileSuspended);
    return;
  }
  Time::unscaledDeltaTime = frameTime;
  // Time is summed in double and only then narrowed to float, so rounding errors do not pile up
  // over a long run.
  Time::timeAsDouble += frameTime;
  Time::unscaledTimeAsDouble += frameTime;
  Time::time = static_cast<float>(Time::timeAsDouble);
  Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
  ++Time::frameCount;

  RunHooks(FramePhase::Input);

  accumulator_ += frameTime;
  int steps = 0;
  const double fixed = settings_.fixedDeltaTime;
  // With steps of 0.02, a frame of 0.05 runs two steps and carries about 0.01 over to the next
  // frame. The 1e-9 still counts a step that rounding has left a hair short.
  while (accumulator_ + 1e-9 >= fixed && steps < settings_.maxFixedStepsPerFrame) {
    // Code that reads deltaTime during a step gets the step's length; the frame's own length is
    // put back after the loop.
    Time::deltaTime = settings_.fixedDeltaTime;
    Time::fixedTime += settings_.fixedDeltaTime;
    Time::inFixedStep = true;
    RunPendingStarts();
    ForEachStarted(kFixedUpdate, [](Component& c) { c.FixedUpdate(); });
    RunHooks(FramePhase::PhysicsStep);
    Time::inFixedStep = false;
    accumulator_ -= fixed;
    ++steps;
  }
  // After a frame of 1 second, 16 steps of 0.02 use up 0.32 and the remaining 0.68 is cut to 0.02.
  // The dropped time keeps one slow frame from burdening the following ones with a backlog.
  if (steps == settings_.maxFixedStepsPerFrame) accumulator_ = std::min(accumulator_, fixed);

  Time::deltaTime = frameTime;
  // Needed again here because a short frame may run no fixed step at all, and the steps may have
  // queued new starts.
  RunPendingStarts();
  ForEachStarted(kUpdate, [](Component& c) { c.Update(); });
  routines_->ResumeAfterUpdate();
  RunHooks(FramePhase::AfterUpdate);

  ForEachStarted(kLateUpdate, [](Component& c) { c.LateUpdate(); });
  RunHooks(FramePhase::Cameras);

  RunHooks(FramePhase::Render);

  routines_->ResumeEndOfFrame();
  // Destruction waits until rendering is done, so an object destroyed in Update still takes part
  // in the rest of its frame.
  ProcessDestroyQueue();
  RunHooks(FramePhase::AfterFrame);

  scenes_->CompletePending();
  // Comes last because the destroy queue and scene changes may both leave null slots behind.
  CompactComponents();
}

void Engine::Destroy(GameObject& object) {
  if (object.destroyQueued_ || object.IsDestroyed()) return;
  // The flag keeps a second request from queueing the object twice.
  object.destroyQueued_ = true;
  destroyObjects_.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
  if (component.destroyQueued_ || component.IsDestroyed()) return;
  component.destroyQueued_ = true;
  destroyComponents_.emplace_back(&component);
}

void Engine::DestroyImmediate(GameObject& object) {
  if (object.IsDestroyed()) return;
  // OnDisable for what was active, then OnDestroy for what had woken, children first.
  if (object.activeInHierarchy()) object.PropagateActivation(false);
  // These hooks may add components, children or routines to the dying tree: go over
  // it until nothing in it is left alive, so that nothing registered outlives it.
  for (bool tornDown = true; tornDown;) {
    tornDown = false;
    // Parents enter the order before their children, so walking it backwards tears children down
    // first: a root with children A and B is listed as root, B, A and handled as A, B, root.
    std::vector<GameObject*> stack{&object};
    std::vector<GameObject*> order;
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      order.push_back(o);
      for (const auto& child : o->children_) stack.push_back(child.get());
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      GameObject* o = *it;
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Component& component = *o->components_[i];
        if (component.IsDestroyed()) continue;
        // Any teardown calls for another pass, so a tree whose hooks add nothing takes two: one to
        // tear it down and one that finds nothing alive.
        tornDown = true;
        if (component.onEnableCalled_) {  // enabled by a hook after the tree was disabled
          component.onEnableCalled_ = false;
          component.OnDisable();
        }
        if (component.awoken_) component.OnDestroy();
        routines_->StopAllOwnedBy(&component);
        UnregisterComponent(component);
        component.MarkDestroyed();
      }
      if (!o->IsDestroyed()) {
        tornDown = true;
        o->MarkDestroyed();
      }
    }
  }
  // Detach and free.
  if (GameObject* parent = object.parent_) {
    auto& siblings = parent->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &object; });
    if (it != siblings.end()) {
      // Taking ownership first lets the entry leave the list before the object's destructor runs
      // at the end of this block.
      auto owned = std::move(*it);
      siblings.erase(it);
    }
  } else if (Scene* scene = object.scene_) {
    auto owned = scene->TakeRoot(object);
  }
}

void Engine::DontDestroyOnLoad(GameObject& object) { scenes_->MoveToKeptAlive(object); }

void Engine::SendApplicationFocus(bool hasFocus) {
  // The count is fixed up front, so components added by a handler do not hear of this change.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && c->isActiveAndEnabled()) c->OnApplicationFocus(hasFocus);
  }
}

void Engine::RegisterComponent(Component& component) {
  // Each component remembers its index in every list it joins, which lets UnregisterComponent find
  // it without a search.
  component.engineSlot_ = components_.size();
  components_.push_back(&component);
  for (int phase = 0; phase < kPhaseCount; ++phase) {
    if (!(component.phases_ & (1u << phase))) continue;
    component.phaseSlots_[phase] = phaseLists_[phase].size();
    phaseLists_[phase].push_back(&component);
  }
}

void Engine::UnregisterComponent(Component& component) {
  // The slot must really hold this component, so a call for one that was never registered, or was
  // already removed, changes nothing here.
  if (component.engineSlot_ < components_.size() && components_[component.engineSlot_] == &component) {
    components_[component.engineSlot_] = nullptr;
    componentsDirty_ = true;
  }
  component.engineSlot_ = Component::kNoSlot;
  for (int phase = 0; phase < kPhaseCount; ++phase) {
    std::vector<Component*>& list = phaseLists_[phase];
    std::size_t& slot = component.phaseSlots_[phase];
    if (slot < list.size() && list[slot] == &component) {
      list[slot] = nullptr;
      phaseListsDirty_[phase] = true;
    }
    slot = Component::kNoSlot;
  }
  if (component.startQueued_) {
    // The entry is nulled rather than erased, because RunPendingStarts may be walking the queue by
    // index.
    std::replace(pendingStarts_.begin(), pendingStarts_.end(), &component, static_cast<Component*>(nullptr));
    component.startQueued_ = false;
  }
}

void Engine::QueueStart(Component& component) {
  if (component.startQueued_ || component.started_) return;
  component.startQueued_ = true;
  pendingStarts_.push_back(&component);
}

void Engine::RunPendingStarts() {
  // Walked in place: a Start may queue more starts or tear queued components down
  // (which clears their slots), and one that throws leaves the rest queued.
  std::size_t next = 0;
  try {
    while (next < pendingStarts_.size()) {
      Component* c = pendingStarts_[next++];
      if (!c) continue;
      // Cleared before the checks, so a component found inactive leaves the queue and can be
      // queued again when PropagateActivation next turns it on.
      c->startQueued_ = false;
      if (c->started_ || !c->isActiveAndEnabled()) continue;
      // Set before the call, so a Start that throws is not run a second time.
      c->started_ = true;
      c->Start();
    }
  } catch (...) {
    // The index has already moved past the component that threw: if B throws in [A, B, C], next is
    // 2 and only C stays queued.
    pendingStarts_.erase(pendingStarts_.begin(), pendingStarts_.begin() + static_cast<std::ptrdiff_t>(next));
    throw;
  }
  pendingStarts_.clear();
}

void Engine::ProcessDestroyQueue() {
  // Hooks run below may queue further destruction, which is handled in this same frame.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    // The batch is moved out so that hooks can append to the member queue without disturbing this
    // walk.
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& ref : components) {
      Component* c = ref.Get();
      if (!c) continue;
      GameObject& owner = c->gameObject();
      if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
      }
      if (c->awoken_) c->OnDestroy();
      routines_->StopAllOwnedBy(c);  // after the hooks, which may start routines
      UnregisterComponent(*c);
      c->MarkDestroyed();
      auto& list = owner.components_;
      // The object owns the component, so erasing the entry frees it; c must not be used
      // afterwards.
      list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }), list.end());
    }
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& ref : objects) {
      if (GameObject* o = ref.Get()) DestroyImmediate(*o);
    }
  }
}

void Engine::CompactComponents() {
  if (componentsDirty_) {
    componentsDirty_ = false;
    CompactList(components_, [](Component& c) -> std::size_t& { return c.engineSlot_; });
  }
  for (int phase = 0; phase < kPhaseCount; ++phase) {
    if (!phaseListsDirty_[phase]) continue;
    phaseListsDirty_[phase] = false;
    CompactList(phaseLists_[phase], [phase](Component& c) -> std::size_t& { return c.phaseSlots_[phase]; });
  }
}

void Destroy(GameObject* object) {
  // Null is ignored before the engine is looked up, so that case needs no running engine.
  if (object) Engine::Current().Destroy(*object);
}
void Destroy(Component* component) {
  if (component) Engine::Current().Destroy(*component);
}
void DontDestroyOnLoad(GameObject& object) { Engine::Current().DontDestroyOnLoad(object); }

}  // namespace engine
