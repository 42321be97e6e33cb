#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "../match/CameraRigFixture.h"
#include "game/effects/ScalePunch.h"
#include "platform/core/Transform.h"

namespace stonewall::cameratest {
namespace {

using ScalePunchTest = CameraRigFixture;

// Frames are 0.05 s. A pop grows every axis and comes back; a squash first
// flattens (y down, x and z out), then stretches (y up); both end exactly at the
// rest scale, whatever scale the target rests at.
TEST_F(ScalePunchTest, AKickLeavesTheRestScaleAndComesBackToItExactly) {
  struct Case {
    const char* name;
    const char* fields;
    glm::vec3 rest;
    int sign1;  // sign of (y - rest.y) after one frame, then after five
    int sign5;
    bool sameAxes;
  };
  const Case cases[] = {
      {"pop", R"({"_duration": 0.4, "_amount": 0.3})", {2, 2, 2}, +1, +1, true},
      {"squash", R"({"_duration": 0.4, "_amount": 0.3, "_axes": [0.5, -1, 0.5], "_cycles": 1})", {1, 0.5f, 1}, -1, +1,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string("Punch ") + c.name;
    nlohmann::json objects = nlohmann::json::parse(R"([{"name": ")" + name + R"(", "children": [
        {"name": "Body", "components": [{"type": "ScalePunch", "fields": )" + c.fields + "}]}]}]");
    objects[0]["children"][0]["transform"] = {{"scale", {c.rest.x, c.rest.y, c.rest.z}}};
    Build(objects);
    engine::Transform& body = Find(name + "/Body").transform();
    auto& punch = *body.gameObject().GetComponent<ScalePunch>();
    Frames(2);
    EXPECT_EQ(body.localScale(), c.rest) << "still until played";

    punch.Play();
    Frame();
    const glm::vec3 early = body.localScale();
    EXPECT_EQ(early.y > c.rest.y ? 1 : -1, c.sign1);
    if (c.sameAxes) {
      EXPECT_FLOAT_EQ(early.x / c.rest.x, early.y / c.rest.y);
    } else {
      EXPECT_GT(early.x, c.rest.x) << "flattened and wider";
    }
    Frames(4);
    EXPECT_EQ(body.localScale().y > c.rest.y ? 1 : -1, c.sign5);
    EXPECT_TRUE(punch.IsPlaying());
    Frames(4);  // 0.45 s in: over
    EXPECT_FALSE(punch.IsPlaying());
    EXPECT_EQ(body.localScale(), c.rest);

    // Played again half-way, it starts over; switched off, it rests at once.
    punch.Play();
    Frames(3);
    punch.Play();
    Frame();
    EXPECT_EQ(body.localScale(), early) << "a new kick starts from the beginning";
    punch.SetEnabled(false);
    EXPECT_EQ(body.localScale(), c.rest);
    EXPECT_FALSE(punch.IsPlaying());
  }
}

}  // namespace
}  // namespace stonewall::cameratest
