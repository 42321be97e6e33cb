/*
 * Numbers objects from 1 in construction order, each with its own token.
 */
#include "platform/core/Object.h"

namespace engine {
namespace {
int nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++), alive_(std::make_shared<char>(0)) {}
Object::~Object() = default;

}  // namespace engine
