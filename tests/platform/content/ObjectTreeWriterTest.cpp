/*
 * Checks that WriteTemplate turns an object tree into JSON that the store can load as a template,
 * and that it throws for references such JSON cannot express. The round trip writes a fixture,
 * loads the result from a temporary content root and writes it again, so reader and writer have to
 * agree.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ContentTestSupport.h"
#include "platform/content/internal/JsonFieldWriter.h"
#include "platform/content/internal/ObjectTreeWriter.h"

namespace engine::probe {
namespace {

class ObjectTreeWriterTest : public ContentTest {};

TEST_F(ObjectTreeWriterTest, WritesTemplatesInTheFormatItReads) {
  ResourceStore& store = UseFixtures();
  const nlohmann::json written = WriteTemplate(*store.LoadTemplate("Prefabs/Probe/Walker")->root());
  const nlohmann::json& fields = written["components"][0]["fields"];
  EXPECT_EQ(written["layer"], "Ground");
  EXPECT_EQ(written["transform"]["position"], nlohmann::json::parse("[1, 2, 3]"));
  EXPECT_EQ(fields["speed"], 2.5);
  EXPECT_EQ(fields["tint"], nlohmann::json::parse("[0.25, 0.5, 0.75, 1]"));
  EXPECT_EQ(fields["mode"], 2);
  EXPECT_EQ(fields["target"], "Body/Head");
  EXPECT_EQ(fields["partner"], "Body");
  // References are written as paths from the template's root: "." is the root itself, and an empty
  // reference stays in the list as null.
  EXPECT_EQ(fields["points"], nlohmann::json::parse(R"(["Body", "Body/Head", ".", null])"));
  EXPECT_EQ(fields["route"][1], nlohmann::json::parse(R"({"point": [0, 0, 2], "wait": 0})"));
  EXPECT_EQ(fields["icon"], "Sprites/Dots/Red");
  EXPECT_EQ(fields["settings"], "ScriptableObjects/Probe/Loud");
  EXPECT_EQ(fields["spawn"], "Prefabs/Probe/Spark");
  EXPECT_EQ(written["children"][1]["components"][0]["enabled"], false);

  // Read back, the tree writes the same again.
  TempContentRoot root;
  // The other fixtures come along because the written template names them, for example
  // Prefabs/Probe/Spark, and they are looked up in the same root.
  std::filesystem::copy(FixtureRoot(), root.path(), std::filesystem::copy_options::recursive);
  root.Write("Prefabs/Copy.json", written.dump(2));
  ResourceStore& again = UseRoot(root.path());
  auto copy = again.LoadTemplate("Prefabs/Copy");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(WriteTemplate(*copy->root()), written);
}

TEST_F(ObjectTreeWriterTest, RefusesWhatATemplateCannotHold) {
  Engine engine;
  GameObject root("Root", nullptr);
  GameObject outside("Outside", nullptr);
  auto& body = static_cast<ProbeBody&>(root.AddComponent(std::make_unique<ProbeBody>(), "ProbeBody"));
  body.target.Reset(&outside);
  EXPECT_THROW(WriteTemplate(root), std::invalid_argument);  // outside the tree

  GameObject& twin1 = GameObject::Create("Twin", root.transform());
  GameObject& twin2 = GameObject::Create("Twin", root.transform());
  body.target.Reset(&twin1);
  // Both children have the path "Twin", which leads to the first of them, so a reference to twin1
  // can still be written.
  EXPECT_NO_THROW(WriteTemplate(root));
  body.target.Reset(&twin2);
  EXPECT_THROW(WriteTemplate(root), std::invalid_argument);  // its path names its twin

  // Clears the refused reference, so that the icon alone causes the next throw.
  body.target.Reset();
  body.icon = std::make_shared<Sprite>();  // made in code, not from the store
  EXPECT_THROW(WriteTemplate(root), std::invalid_argument);
}

TEST(JsonFieldWriterTest, WritesFloatsAsTheirShortestDecimal) {
  // Plain widening of 0.1f gives about 0.10000000149, which is not the double 0.1.
  EXPECT_EQ(ShortestDouble(0.1f), 0.1);
  EXPECT_EQ(ShortestDouble(2.5f), 2.5);
  EXPECT_EQ(static_cast<float>(ShortestDouble(1.0f / 3.0f)), 1.0f / 3.0f);
}

}  // namespace
}  // namespace engine::probe
