#pragma once
#include <array>

namespace korva {

// The names of every event the game raises on the bus. The bus's configured
// list must hold each of them once.
struct CallbackKeys {
  static constexpr const char* OnDamageReceiverDead = "OnDamageReceiverDead";
  static constexpr const char* OnInputStart = "OnInputStart";
  static constexpr const char* OnInputStop = "OnInputStop";
  static constexpr const char* OnInput = "OnInput";
  static constexpr const char* OnSwipeRight = "OnSwipeRight";
  static constexpr const char* OnSwipeLeft = "OnSwipeLeft";
  static constexpr const char* OnSwipeUp = "OnSwipeUp";
  static constexpr const char* OnSwipeDown = "OnSwipeDown";
  static constexpr const char* OnDebugNextLevel = "OnDebugNextLevel";
  static constexpr const char* OnDebugPreviosLevel = "OnDebugPreviosLevel";
  static constexpr const char* OnDebugRestartLevel = "OnDebugRestartLevel";
  static constexpr const char* OnDebugResetGame = "OnDebugResetGame";

  static constexpr std::array<const char*, 12> All{
      OnDamageReceiverDead, OnInputStart, OnInputStop,     OnInput,
      OnSwipeRight,         OnSwipeLeft,  OnSwipeUp,       OnSwipeDown,
      OnDebugNextLevel,     OnDebugPreviosLevel, OnDebugRestartLevel, OnDebugResetGame};
};

}  // namespace korva
