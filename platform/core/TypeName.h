#pragma once
#include <string>
#include <typeinfo>

namespace engine {

// A type's name without its namespaces ("WinState" for stonewall::WinState).
std::string ShortTypeName(const std::type_info& type);

}  // namespace engine
