/*
 * Feeds the store broken content and checks that each error names the file, the place in its JSON
 * and the fault. A table holds the faults, and one test writes every entry into a temporary root,
 * loads it the way the entry asks and takes the exception apart. The fixture class fills that root
 * with a few valid files that the entries refer to. The remaining tests cover what surrounds an
 * error: caching, checking a whole root, references that must be accepted and paths that must be
 * refused.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "platform/content/ContentError.h"

namespace engine::probe {
namespace {

// Picks the store call that has to find the fault. Scene stands for a check of the whole root, not
// for reading one scene.
enum class Load { Template, DataAsset, Scene, BuildList };

// One broken file and the error it must cause. The file must not be one the fixture writes itself,
// because the test deletes it after its case.
struct BrokenFile {
  const char* what;
  Load load;
  const char* file;     // under the root, with extension
  const char* content;
  // A JSON Pointer with indices from zero: /components/1/type is the type of the second component.
  // It is empty when the fault belongs to the whole document, such as a missing name or invalid
  // JSON.
  const char* pointer;  // where the fault is
  const char* fault;    // part of the message
};

// Each entry has a single fault, so nothing else can cause the error. Object paths start
// differently by kind of file: in these templates "A" is a child of the root object X, while in a
// scene the path begins with the name of a root object, as in "A/G". The hits value 3000000000 is
// a whole number but exceeds 2147483647, the largest a signed 32-bit integer holds, so it fails
// for its range and not its type. Good, Body, Level and Text/Escape come from the fixture class
// below.
const BrokenFile kBrokenFiles[] = {
    {"unknown component type", Load::Template, "Prefabs/Broken.json",
     R"({"name": "X", "components": [{"type": "ProbeTag"}, {"type": "Nope"}]})", "/components/1/type",
     "unknown component type 'Nope'"},
    {"unknown field", Load::Template, "Prefabs/Broken.json",
     R"({"name": "X", "components": [{"type": "ProbeBody", "fields": {"sped": 2}}]})", "/components/0/fields/sped",
     "unknown field 'sped'"},
    {"unknown field in a nested record", Load::Template, "Prefabs/Broken.json",
     R"({"name": "X", "children": [{"name": "Y", "components": [{"type": "ProbeBody", "fields": {"route": [{}, {"pause": 1}]}}]}]})",
     "/children/0/components/0/fields/route/1/pause", "unknown field 'pause'"},
    {"wrong type", Load::Template, "Prefabs/Broken.json",
     R"({"name": "X", "components": [{"type": "ProbeBody", "fields": {"speed": "fast"}}]})",
     "/components/0/fields/speed", "expected a number, got a string"},
    {"fractional integer", Load::Template, "Prefabs/Broken.json",
     R"({"name": "X", "components": [{"type": "ProbeBody", "fields": {"hits": 2.5}}]})", "/components/0/fields/hits",
     "expected an integer"},
    {"integer out of range", Load::Template, "Prefabs/Broken.json",
     R"({"name": "X", "components": [{"type": "ProbeBody", "fields": {"hits": 3000000000}}]})", "/components/0/fields/hits",
     "out of range"},
    {"vector of the wrong size", Load::Template, "Prefabs/Broken.json",
     R"({"name": "X", "components": [{"type": "ProbeBody", "fields": {"size": [1, 2, 3]}}]})",
     "/components/0/fields/size", "expected an array of 2 numbers"},
    {"list element of the wrong type", Load::Template, "Prefabs/Broken.json",
     R"({"name": "X", "components": [{"type": "ProbeBody", "fields": {"counts": [1, true]}}]})",
     "/components/0/fields/counts/1", "expected an integer, got a boolean"},
    {"missing referenced path", Load::Template, "Prefabs/Broken.json",
     R"({"name": "X", "children": [{"name": "A"}], "components": [{"type": "ProbeBody", "fields": {"target": "A/B"}}]})",
     "/components/0/fields/target", "no object at path 'A/B'"},
    {"referenced object lacks the component", Load::Template, "Prefabs/Broken.json",
     R"({"name": "X", "children": [{"name": "A"}], "components": [{"type": "ProbeBody", "fields": {"partner": "A"}}]})",
     "/components/0/fields/partner", "has no engine::probe::ProbeBody"},
    {"path escaping the root", Load::Template, "Prefabs/Broken.json",
     R"({"name": "X", "components": [{"type": "ProbeBody", "fields": {"icon": "../Outside"}}]})",
     "/components/0/fields/icon", "'..' segment"},
    {"absolute asset path", Load::Template, "Prefabs/Broken.json",
     R"({"name": "X", "components": [{"type": "ProbeBody", "fields": {"spawn": "/Prefabs/Broken"}}]})",
     "/components/0/fields/spawn", "is absolute"},
    {"symlink escaping the root", Load::Template, "Prefabs/Broken.json",
     R"({"name": "X", "components": [{"type": "ProbeBody", "fields": {"notes": "Text/Escape"}}]})",
     "/components/0/fields/notes", "outside the content root"},
    {"missing asset", Load::Template, "Prefabs/Broken.json",
     R"({"name": "X", "components": [{"type": "ProbeBody", "fields": {"icon": "Sprites/None"}}]})",
     "/components/0/fields/icon", "no sprite 'Sprites/None'"},
    {"data asset of another type", Load::Template, "Prefabs/Broken.json",
     R"({"name": "X", "components": [{"type": "ProbeBody", "fields": {"settings": "ScriptableObjects/Level"}}]})",
     "/components/0/fields/settings", "is a ProbeLevelData"},
    {"bad layer name", Load::Template, "Prefabs/Broken.json",
     R"({"name": "X", "children": [{"name": "Y", "layer": "Lava"}]})", "/children/0/layer", "unknown layer 'Lava'"},
    {"unknown object key", Load::Template, "Prefabs/Broken.json", R"({"name": "X", "colour": "red"})", "/colour",
     "unknown key 'colour'"},
    {"missing name", Load::Template, "Prefabs/Broken.json", R"({"tag": "Enemy"})", "", "missing \"name\""},
    {"plain component disabled", Load::Template, "Prefabs/Broken.json",
     R"({"name": "X", "components": [{"type": "ProbeTag", "enabled": false}]})", "/components/0/enabled",
     "cannot be disabled"},
    {"invalid JSON", Load::Template, "Prefabs/Broken.json", R"({"name": "X",)", "", "invalid JSON"},
    {"unknown data asset type", Load::DataAsset, "ScriptableObjects/Broken.json", R"({"type": "Nope"})", "/type",
     "unknown data asset type 'Nope'"},
    {"data asset field of the wrong type", Load::DataAsset, "ScriptableObjects/Broken.json",
     R"({"type": "ProbeSettings", "fields": {"names": ["a", 2]}})", "/fields/names/1", "expected a string, got an integer"},
    {"scene instance of a missing template", Load::Scene, "Scenes/Broken.json",
     R"({"objects": [{"name": "A"}, {"template": "Prefabs/Nope"}]})", "/objects/1/template", "no template 'Prefabs/Nope'"},
    {"scene instance overriding components", Load::Scene, "Scenes/Broken.json",
     R"({"objects": [{"template": "Prefabs/Good", "components": []}]})", "/objects/0/components",
     "unknown key 'components'"},
    {"scene reference to a missing root", Load::Scene, "Scenes/Broken.json",
     R"({"objects": [{"name": "A", "components": [{"type": "ProbeBody", "fields": {"target": "B"}}]}]})",
     "/objects/0/components/0/fields/target", "no object at path 'B'"},
    // Scenes are checked without copying their instances: references into an
    // instance are looked up in its template (Prefabs/Body: Body > Arm (ProbeBody)).
    {"scene reference into an instance, misspelt", Load::Scene, "Scenes/Broken.json",
     R"({"objects": [{"template": "Prefabs/Body", "name": "P"},
                     {"name": "A", "components": [{"type": "ProbeBody", "fields": {"target": "P/Leg"}}]}]})",
     "/objects/1/components/0/fields/target", "no object at path 'P/Leg'"},
    {"scene reference to a component an instance lacks", Load::Scene, "Scenes/Broken.json",
     R"({"objects": [{"name": "A", "children": [{"template": "Prefabs/Good", "name": "G"}],
                      "components": [{"type": "ProbeBody", "fields": {"partner": "A/G"}}]}]})",
     "/objects/0/components/0/fields/partner", "object 'A/G' has no"},
    // A file of another kind is the fault of the file that names it.
    {"template field naming a data asset", Load::Template, "Prefabs/Broken.json",
     R"({"name": "X", "components": [{"type": "ProbeBody", "fields": {"spawn": "ScriptableObjects/Level"}}]})",
     "/components/0/fields/spawn", "'ScriptableObjects/Level' is not a template (ScriptableObjects/Level.json: missing \"name\")"},
    {"data asset field naming a template", Load::Template, "Prefabs/Broken.json",
     R"({"name": "X", "components": [{"type": "ProbeBody", "fields": {"settings": "Prefabs/Good"}}]})",
     "/components/0/fields/settings", "'Prefabs/Good' is not a data asset (Prefabs/Good.json: missing \"type\")"},
    {"scene instance of a data asset", Load::Scene, "Scenes/Broken.json",
     R"({"objects": [{"template": "ScriptableObjects/Level"}]})", "/objects/0/template",
     "'ScriptableObjects/Level' is not a template"},
    {"build list naming a missing scene", Load::BuildList, "Scenes/BuildList.json", R"({"scenes": ["Good", "Gone"]})",
     "/scenes/1", "no scene file 'Scenes/Gone.json'"},
};

// Builds the valid surroundings of the broken files. They must pass ValidateAll by themselves, or
// the scene cases would report a fault in one of them instead of their own.
class ContentErrorTest : public ContentTest {
 protected:
  ContentErrorTest() {
    // The link's target really exists, so loading it can only be refused for lying outside the
    // root, not for being missing.
    outside_.Write("Secret.txt", "not content");
    root_.Write("Prefabs/Good.json", R"({"name": "Good"})");
    // The Arm child carries the only ProbeBody. Scene references into an instance of this template
    // therefore have something to find at Arm and nothing at Leg.
    root_.Write("Prefabs/Body.json", R"({"name": "Body", "children": [{"name": "Arm", "components": [{"type": "ProbeBody"}]}]})");
    root_.Write("Scenes/Good.json", R"({"objects": []})");
    root_.Write("ScriptableObjects/Level.json", R"({"type": "ProbeLevelData"})");
    // Creating a link doesn't create its parent folder, so the folder has to come first.
    std::filesystem::create_directories(root_.path() / "Text");
    std::filesystem::create_symlink(outside_.path() / "Secret.txt", root_.path() / "Text/Escape.txt");
  }

  // Two separate temporary folders, neither inside the other. Removing root_ deletes the link
  // itself and doesn't follow it into outside_.
  TempContentRoot outside_;
  TempContentRoot root_;
};

TEST_F(ContentErrorTest, NamesTheFileTheJsonPathAndTheFault) {
  for (const BrokenFile& c : kBrokenFiles) {
    SCOPED_TRACE(c.what);
    // Written before the root is set, so the store starts on this case's content.
    root_.Write(c.file, c.content);
    ResourceStore& store = UseRoot(root_.path());
    std::string resource = c.file;
    // Loads take a path without extension: "Prefabs/Broken.json" becomes "Prefabs/Broken". Every
    // file in the table needs a dot, since erasing from a position that wasn't found would throw.
    resource.erase(resource.rfind('.'));
    try {
      // Only the first two calls use the resource path. ValidateAll goes through the root and
      // LoadBuildList takes no path, so for those the written file is found by its place in the
      // root.
      switch (c.load) {
        case Load::Template: store.LoadTemplate(resource); break;
        case Load::DataAsset: store.LoadDataAsset(resource); break;
        case Load::Scene: store.ValidateAll(); break;
        case Load::BuildList: store.LoadBuildList(); break;
      }
      ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), c.file) << e.what();
      EXPECT_EQ(e.pointer(), c.pointer) << e.what();
      EXPECT_NE(e.fault().find(c.fault), std::string::npos) << e.what();
      const std::string message = e.what();
      // The message starts with the file name, followed later by the pointer and a colon. With an
      // empty pointer the second check looks just for the colon and space.
      EXPECT_EQ(message.find(c.file), 0u) << message;
      EXPECT_NE(message.find(std::string(c.pointer) + ": "), std::string::npos) << message;
    }
    // A leftover file would spoil later cases: ValidateAll could stop at an old
    // Prefabs/Broken.json before it reached the broken scene.
    std::filesystem::remove(root_.path() / c.file);
  }
}

TEST_F(ContentErrorTest, ABrokenFileIsNotCachedAndFailsAgain) {
  root_.Write("Prefabs/Broken.json", R"({"name": "X", "components": [{"type": "Nope"}]})");
  ResourceStore& store = UseRoot(root_.path());
  EXPECT_THROW(store.LoadTemplate("Prefabs/Broken"), ContentError);
  // The second attempt must fail like the first. Had the broken template been kept, this call
  // could return it without an error.
  EXPECT_THROW(store.LoadTemplate("Prefabs/Broken"), ContentError);
  // Counts nothing as loaded, so the failed attempts left no partial entry behind.
  EXPECT_EQ(store.loadedCount(), 0u);
}

TEST_F(ContentErrorTest, ValidateAllStopsAtTheFirstBrokenFile) {
  ResourceStore& store = UseRoot(root_.path());
  // Shows that the fixture's files are valid before the bad one is added, so the later error can
  // only come from that one. The link out of the root is present too and doesn't make the check
  // fail by itself.
  EXPECT_NO_THROW(store.ValidateAll());
  // Placed a folder deeper than the other data asset, which shows that the check goes into
  // subfolders.
  root_.Write("ScriptableObjects/Deep/Bad.json", R"({"type": "ProbeSettings", "fields": {"volume": "loud"}})");
  try {
    UseRoot(root_.path()).ValidateAll();
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "ScriptableObjects/Deep/Bad.json");
    EXPECT_EQ(e.pointer(), "/fields/volume");
  }
}

TEST_F(ContentErrorTest, TheFixtureContentIsValid) { EXPECT_NO_THROW(UseFixtures().ValidateAll()); }

// The check finds what a load would find inside instances, at any depth.
TEST_F(ContentErrorTest, SceneReferencesIntoInstancesPassTheCheck) {
  // P is an instance at the top of the scene and Q is one below an ordinary object. The references
  // reach inside both, to an Arm that is written only in the template and not in this file.
  root_.Write("Scenes/Deep.json", R"({"objects": [
    {"template": "Prefabs/Body", "name": "P"},
    {"name": "Holder", "children": [{"template": "Prefabs/Body", "name": "Q"}]},
    {"name": "A", "components": [{"type": "ProbeBody", "fields": {"target": "P/Arm", "partner": "Holder/Q/Arm"}}]}]})");
  EXPECT_NO_THROW(UseRoot(root_.path()).ValidateAll());
  // The check alone doesn't show where the references lead, so the scene is now read into real
  // objects. They come back in file order: P, Holder, A.
  const auto roots = UseRoot(root_.path()).ReadScene("Deep");
  ASSERT_EQ(roots.size(), 3u);
  const ProbeBody* probe = roots[2]->GetComponent<ProbeBody>();
  ASSERT_NE(probe, nullptr);
  // The target has to be the Arm of this scene's own instance, hence the comparison of addresses
  // and not of names.
  EXPECT_EQ(probe->target.Get(), &roots[0]->transform().Find("Arm")->gameObject());
  // Find starts below the object it is called on, so the path here is "Q/Arm", while the scene
  // file writes "Holder/Q/Arm" from the root's name.
  EXPECT_EQ(probe->partner.Get(), roots[1]->transform().Find("Q/Arm")->gameObject().GetComponent<ProbeBody>());
}

// The same path rules hold for a direct call as for a path inside a file: no climbing out with
// "..", no link that leads outside. The last path contains one backslash, which is refused as
// well.
TEST_F(ContentErrorTest, LoadingABadPathThrows) {
  ResourceStore& store = UseRoot(root_.path());
  EXPECT_THROW(store.LoadTemplate("../Prefabs/Good"), ContentError);
  EXPECT_THROW(store.LoadText("Text/Escape"), ContentError);
  EXPECT_THROW(store.LoadSprite("Sprites\\Dot"), ContentError);
}

}  // namespace
}  // namespace engine::probe
