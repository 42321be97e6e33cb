/*
 * Resolves a font path, falling back to the default, and keeps the loaded fonts in a cache for the
 * rest of the run.
 */
#include "platform/ui/FontLibrary.h"

#include <cstdlib>
#include <map>

#include "platform/ui/Font.h"

namespace engine {
namespace {

std::string& OverridePath() {
  static std::string path;
  return path;
}

std::map<std::string, std::shared_ptr<const Font>>& Cache() {
  static std::map<std::string, std::shared_ptr<const Font>> fonts;
  return fonts;
}

}  // namespace

std::string FontLibrary::DefaultFontPath() {
  if (!OverridePath().empty()) return OverridePath();
  const char* fromEnvironment = std::getenv("STONEWALL_FONT");
  if (fromEnvironment && *fromEnvironment) return fromEnvironment;
  return kBuiltInFontPath;
}

void FontLibrary::SetDefaultFontPath(std::string path) { OverridePath() = std::move(path); }

std::shared_ptr<const Font> FontLibrary::Get(const std::string& path) {
  // The resolved path is the key, so "" and the default's own path share one font, and a new
  // default leaves loaded fonts alone.
  const std::string file = path.empty() ? DefaultFontPath() : path;
  auto& cache = Cache();
  auto it = cache.find(file);
  // A font that throws while loading is not cached, so the next call tries again.
  if (it == cache.end()) it = cache.emplace(file, std::make_shared<const Font>(file)).first;
  return it->second;
}

}  // namespace engine
