#pragma once

namespace engine {

// What kind of build is running. There is one binary for every use, so the
// debug flag is chosen at run time (the app's --debug option); the editor flag
// stays false in the game and is set only by tools that host it.
struct BuildInfo {
  static inline bool debugBuild = false;
  static inline bool inEditor = false;
};

}  // namespace engine
