/*
 * Checks the wording of resource paths and, separately, the files they lead to. ResourcePathFault
 * needs no disk and reports a fault as text, empty for an accepted path. ResolveResourceFile is
 * tried on real temporary directories, since a well-formed path can still leave the root through a
 * link.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "platform/content/ResourcePath.h"

namespace engine::probe {
namespace {

TEST(ResourcePathTest, AcceptsRelativeSlashSeparatedPaths) {
  for (const char* path : {"Prefabs/FX/Crack", "Json/Names", "Scenes/Level 12", "a", "Sprites/Flags/x.y"}) {
    EXPECT_EQ(ResourcePathFault(path), "") << path;
  }
}

TEST(ResourcePathTest, RejectsPathsThatCouldLeaveTheRoot) {
  struct Case {
    const char* path;
    const char* fault;
  };
  const Case cases[] = {
      {"", "empty"},
      {"/etc/passwd", "absolute"},
      {"../secret", "'..'"},
      {"Prefabs/../../secret", "'..'"},
      {"Prefabs/./Crack", "'.'"},
      {"Prefabs//Crack", "empty segment"},
      {"Prefabs/", "empty segment"},
      {"Prefabs\\Crack", "backslash"},
  };
  for (const Case& c : cases) {
    // The expected text may sit anywhere in the message; its quotes keep '.' from matching a
    // report about '..'.
    EXPECT_NE(ResourcePathFault(c.path).find(c.fault), std::string::npos) << c.path << ": " << ResourcePathFault(c.path);
  }
}

TEST(ResourcePathTest, RejectsSymlinksThatLeadOutsideTheRoot) {
  TempContentRoot outside;
  outside.Write("secret.json", R"({"name": "Secret"})");
  TempContentRoot root;
  root.Write("Prefabs/Inside.json", R"({"name": "Inside"})");
  std::filesystem::create_symlink(outside.path() / "secret.json", root.path() / "Prefabs/Escape.json");
  std::filesystem::create_symlink(outside.path(), root.path() / "Linked");
  std::filesystem::create_symlink(root.path() / "Prefabs/Inside.json", root.path() / "Prefabs/Alias.json");
  const auto base = std::filesystem::canonical(root.path());

  EXPECT_FALSE(ResolveResourceFile(base, "Prefabs/Alias", ".json").empty());  // a link that stays inside is fine
  // A missing file gives an empty path, while one outside the root throws, so the two outcomes
  // stay distinct.
  EXPECT_TRUE(ResolveResourceFile(base, "Prefabs/Missing", ".json").empty());
  // Escape is itself a link to a file; Linked is a directory link partway along the path, before
  // an ordinary file name.
  for (const char* path : {"Prefabs/Escape", "Linked/secret"}) {
    try {
      ResolveResourceFile(base, path, ".json");
      ADD_FAILURE() << path << " resolved";
    } catch (const ResourcePathError& e) {
      EXPECT_NE(e.fault().find("outside the content root"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine::probe
