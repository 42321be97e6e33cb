#pragma once
#include <string>
#include <vector>

namespace engine {
class ResourceStore;
}

namespace stonewall::app {

// What the game needs of its build list and boot scene before it starts: a
// list that is not empty and starts with "Boot", and exactly one Boot
// component in that scene. Throws ContentError naming the file, the JSON path
// and the fault.
void CheckGameBuild(engine::ResourceStore& store, const std::vector<std::string>& buildList);

}  // namespace stonewall::app
