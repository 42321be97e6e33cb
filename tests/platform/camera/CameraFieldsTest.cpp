/*
 * Checks that camera components can be filled from JSON content and that bad content is refused.
 * ReadComponentFields takes a component's content name and a JSON object and hands back a
 * component whose fields are then compared. Together the cases fix the names and value forms that
 * content files depend on, so renaming a field here means changing the content too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraFramingTransposer.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/CameraTransposer.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/content/ReadComponentFields.h"

namespace engine {
namespace {

using nlohmann::json;

using testing::ReadComponentFields;

TEST(CameraFieldsTest, ContentSetsEveryField) {
  auto vcam = ReadComponentFields<VirtualCamera>("VirtualCamera", json::parse(R"({"priority": 3, "fieldOfView": 45})"));
  EXPECT_EQ(vcam->priority, 3);
  EXPECT_FLOAT_EQ(vcam->fieldOfView, 45.0f);

  // Vectors are written as arrays of three numbers, in x, y, z order.
  auto transposer = ReadComponentFields<CameraTransposer>("CameraTransposer",
                                           json::parse(R"({"followOffset": [0, 9, -7], "damping": 0.3})"));
  EXPECT_EQ(transposer->followOffset, glm::vec3(0, 9, -7));
  EXPECT_FLOAT_EQ(transposer->damping, 0.3f);

  auto framing = ReadComponentFields<CameraFramingTransposer>("CameraFramingTransposer",
                                               json::parse(R"({"cameraDistance": 14, "damping": 0.2, "trackedOffset": [1, 0, -2]})"));
  EXPECT_FLOAT_EQ(framing->cameraDistance, 14.0f);
  EXPECT_FLOAT_EQ(framing->damping, 0.2f);
  EXPECT_EQ(framing->trackedOffset, glm::vec3(1.0f, 0.0f, -2.0f));

  // Whole numbers are accepted for float fields, such as the 12 for frequency.
  auto noise = ReadComponentFields<CameraNoise>("CameraNoise", json::parse(R"({
      "amplitudeGain": 0, "frequencyGain": 2, "positionAmplitude": [0.1, 0.2, 0], "rotationAmplitude": [3, 2, 1],
      "frequency": 12, "seed": 5})"));
  EXPECT_FLOAT_EQ(noise->amplitudeGain, 0.0f);
  EXPECT_FLOAT_EQ(noise->frequencyGain, 2.0f);
  EXPECT_EQ(noise->positionAmplitude, glm::vec3(0.1f, 0.2f, 0));
  EXPECT_EQ(noise->rotationAmplitude, glm::vec3(3, 2, 1));
  EXPECT_FLOAT_EQ(noise->frequency, 12.0f);
  EXPECT_EQ(noise->seed, 5);

  // The ease is stored as its number, 0 being Linear, so reordering the Ease values would change
  // what existing content means.
  auto brain = ReadComponentFields<CameraBrain>("CameraBrain", json::parse(R"({"defaultBlendTime": 1.5, "defaultBlendEase": 0})"));
  EXPECT_FLOAT_EQ(brain->defaultBlendTime, 1.5f);
  EXPECT_EQ(brain->defaultBlendEase, Ease::Linear);
}

TEST(CameraFieldsTest, MisnamedOrMistypedFieldsAreContentErrors) {
  // Names are case-sensitive, and an unknown one is an error rather than being skipped.
  EXPECT_THROW(ReadComponentFields<VirtualCamera>("VirtualCamera", json::parse(R"({"Priority": 3})")), ContentError);
  // A single number is not spread over the three axes.
  EXPECT_THROW(ReadComponentFields<CameraTransposer>("CameraTransposer", json::parse(R"({"followOffset": 4})")), ContentError);
  EXPECT_THROW(ReadComponentFields<CameraNoise>("CameraNoise", json::parse(R"({"amplitude": 1})")), ContentError);
}

}  // namespace
}  // namespace engine
