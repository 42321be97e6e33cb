/*
 * Registers the probe components and data assets, so that fixture content can name them, and lists
 * their fields for visitors. ProbeBody's hooks count their calls, keep what its references held
 * during Awake and append to one shared log, where tests read the order of calls across objects.
 */
#include "ProbeComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace engine::probe {

ENGINE_REGISTER_COMPONENT(ProbeBody);
ENGINE_REGISTER_COMPONENT(ProbeTag);
ENGINE_REGISTER_DATA_ASSET(ProbeSettings);
ENGINE_REGISTER_DATA_ASSET(ProbeLevelData);

// One list for the whole process, made on first use. Nothing here clears it, so a test that
// compares the full log needs it empty at the start.
std::vector<std::string>& HookLog() {
  static std::vector<std::string> log;
  return log;
}

void ProbeSettings::Visit(FieldVisitor& v) {
  v.Field("volume", volume);
  v.Field("names", names);
  v.Field("sound", sound);
}

void ProbeLevelData::Visit(FieldVisitor& v) {
  v.Field("level", level);
  v.Field("quiet", quiet);
}

// The counters and the AtAwake members are left out, so visitors neither read nor set them.
void ProbeBody::Visit(FieldVisitor& v) {
  v.Field("armed", armed);
  v.Field("hits", hits);
  v.Field("speed", speed);
  v.Field("label", label);
  v.Field("size", size);
  v.Field("tint", tint);
  v.Field("facing", facing);
  v.Field("mode", mode);
  v.Field("target", target);
  v.Field("anchor", anchor);
  v.Field("partner", partner);
  v.Field("counts", counts);
  v.Field("flags", flags);
  v.Field("points", points);
  v.Field("route", route);
  v.Field("icon", icon);
  v.Field("sound", sound);
  v.Field("notes", notes);
  v.Field("settings", settings);
  v.Field("spawn", spawn);
}

void ProbeBody::Awake() {
  ++awakeCount;
  // Kept from inside the hook, because a later look at target could not tell whether it was
  // already set at this point.
  targetAtAwake = target.Get();
  partnerAtAwake = partner.Get();
  bodiesAtAwake = Engine::Current().FindObjectsOfType<ProbeBody>(true).size();
  HookLog().push_back("Awake:" + gameObject().name());
}

void ProbeBody::OnEnable() {
  ++enableCount;
  HookLog().push_back("OnEnable:" + gameObject().name());
}

void ProbeBody::Start() {
  ++startCount;
  HookLog().push_back("Start:" + gameObject().name());
}

}  // namespace engine::probe
