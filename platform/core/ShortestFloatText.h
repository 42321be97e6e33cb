#pragma once
#include <string>

namespace engine {

// The shortest decimal text that reads back as exactly `value` ("0.1", "3", "1e-05").
std::string ShortestFloatText(float value);

}  // namespace engine
