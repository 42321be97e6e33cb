/*
 * Remembers which per-frame hooks each exact component type takes part in, and assumes all three
 * for a type that was never noted.
 */
#include "platform/core/FrameHooks.h"

#include <unordered_map>

namespace engine {
namespace {

std::unordered_map<std::type_index, unsigned char>& NotedHooks() {
  static std::unordered_map<std::type_index, unsigned char> noted;
  return noted;
}

constexpr unsigned char kEveryHook = 1 | 2 | 4;

}  // namespace

void NoteFrameHooks(std::type_index type, unsigned char hooks) { NotedHooks()[type] = hooks; }

unsigned char FrameHooksFor(const Component& component) {
  const auto& noted = NotedHooks();
  // typeid on the reference gives the object's run-time type, not Component.
  const auto it = noted.find(typeid(component));
  return it == noted.end() ? kEveryHook : it->second;
}

}  // namespace engine
