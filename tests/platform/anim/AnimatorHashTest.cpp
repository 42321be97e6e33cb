#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorHash.h"

namespace engine::animtest {
namespace {

// Ids are kept in the game's constants and content: they must never change.
TEST(AnimatorHashTest, IdsAreFnv1aOfTheName) {
  struct Case {
    const char* name;
    int id;
  };
  const Case cases[] = {
      {"", -2128831035},                               // 0x811c9dc5, the FNV offset basis
      {"a", -468965076},                               // 0xe40c292c
      {"foobar", -1080231576},                         // 0xbf9cf968
      {"Speed", 174817312},    {"speed", 2072037248},  // names are case-sensitive
      {"Attack", -1951845603}, {"Win", 1854038777},   {"hit", 47364266},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Animator::StringToHash(c.name), c.id);
  }
  static_assert(HashAnimatorName("Speed") == 174817312, "ids can be constants");
}

}  // namespace
}  // namespace engine::animtest
