#include "game/data/RecordSoundness.h"

#include "game/data/OneTimeActions.h"
#include "game/data/PlayerProgress.h"
#include "game/data/SkinProgress.h"

namespace stonewall {
namespace {

bool IsSkin(SkinTypeId id) {
  const auto value = static_cast<std::int32_t>(id);
  return value >= static_cast<std::int32_t>(SkinTypeId::Among_red) &&
         value <= static_cast<std::int32_t>(SkinTypeId::Stickman);
}

std::optional<std::string> UnsoundSide(const char* worn, SkinTypeId wornId, const char* owned,
                                       const SerializableList<SkinTypeId>& ownedList) {
  if (!IsSkin(wornId)) {
    return std::string(worn) + " is " + std::to_string(static_cast<std::int32_t>(wornId)) + ", no skin there is";
  }
  if (ownedList.List.empty()) return std::string(owned) + " is empty";
  bool wornIsOwned = false;
  for (SkinTypeId id : ownedList.List) {
    if (!IsSkin(id)) {
      return std::string(owned) + " holds " + std::to_string(static_cast<std::int32_t>(id)) + ", no skin there is";
    }
    wornIsOwned |= id == wornId;
  }
  if (!wornIsOwned) return std::string(worn) + " is a skin " + owned + " does not hold";
  return std::nullopt;
}

}  // namespace

// The level number picks the level to load: below 1 there is none, and the game
// would wait for ever on a blank screen. Money and the level count only ever
// grow from 0 and 1 in play; a negative value is not a record the game wrote.
// High values, up to the 32-bit limit, are kept: play goes on and the counters
// stop at the limit.
std::optional<std::string> UnsoundField(const PlayerProgress& progress) {
  if (progress.LevelNumber < 1) return "LevelNumber is " + std::to_string(progress.LevelNumber) + ", below 1";
  if (progress.LevelCount < 1) return "LevelCount is " + std::to_string(progress.LevelCount) + ", below 1";
  if (progress.Money < 0) return "Money is " + std::to_string(progress.Money) + ", below 0";
  return std::nullopt;
}

// A worn skin must be one of the six and one the side owns (a character without
// a skin has no body for blows to hit); every side owns at least the skin it
// starts with. An id owned twice is kept: buying appends even an owned id.
std::optional<std::string> UnsoundField(const SkinProgress& progress) {
  if (auto fault = UnsoundSide("CurrentKillerSkinTypeId", progress.CurrentKillerSkinTypeId, "_openedKillerSkins",
                               progress._openedKillerSkins)) {
    return fault;
  }
  return UnsoundSide("CurrentSurvivorSkinTypeId", progress.CurrentSurvivorSkinTypeId, "_openedSurvivorSkins",
                     progress._openedSurvivorSkins);
}

// Two flags: any pair of values is one the game can be in.
std::optional<std::string> UnsoundField(const OneTimeActions&) { return std::nullopt; }

}  // namespace stonewall
