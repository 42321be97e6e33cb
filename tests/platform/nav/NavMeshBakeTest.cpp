/*
 * Checks that a navigation mesh baked to a file stands in for building one, and that a file which
 * does not fit the scene is passed over. Bake gathers the scene's sources, builds mesh data apart
 * from the world and encodes the two together. Keep writes the bytes and points the resource store
 * at them, so it must come before the Build that is to load them. Crossing asks for the same path
 * each time, which lets loaded and built meshes be compared.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "NavFixture.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/LogCapture.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBake.h"
#include "platform/nav/NavMeshData.h"

namespace engine::navtest {
namespace {

namespace fs = std::filesystem;

// An arena whose floor is cut in two by a wall with a gap, baked into a content
// root of its own as the scene's Navigation/Arena.navmesh.
class NavMeshBakeTest : public NavFixture {
 protected:
  // A skip leaves SetUp at once, so the wall pointer stays null and no directory is made. TearDown
  // still runs, and removing a directory that is not there does nothing.
  void SetUp() override {
    if (!NavMeshData::CanLoadTiles()) GTEST_SKIP() << "this backend builds every mesh";
    Floor(20.0f);
    // The wall is 16 long around x = -2 and covers -10 to 6, which leaves the gap from 6 to 10.
    wall = &Wall(glm::vec2(-2.0f, 0.0f), glm::vec2(16.0f, 0.5f));
    fs::create_directories(root / "Navigation");
  }
  void TearDown() override { fs::remove_all(root); }

  NavBuildInput SceneInput() {
    std::vector<NavMeshSource*> sources;
    scene.FindComponents(sources);
    NavBuildInput input;
    // The bake uses the world's own settings, so that they are not what sets it apart from the
    // scene's build.
    input.settings = world().buildSettings;
    EXPECT_TRUE(AddNavMeshSources(sources, input));
    return input;
  }
  std::vector<std::uint8_t> Bake() {
    const NavBuildInput input = SceneInput();
    std::string error;
    const std::unique_ptr<NavMeshData> mesh = NavMeshData::Build(input, error);
    EXPECT_NE(mesh, nullptr) << error;
    // ASSERT macros work only in functions returning void, so a failed build is recorded above and
    // an empty file returned here, without touching the null mesh.
    return mesh ? nav_bake::Encode(input, *mesh) : std::vector<std::uint8_t>{};
  }
  void Keep(const std::vector<std::uint8_t>& file) {
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the store is given the root.
    std::ofstream(root / "Navigation" / "Arena.navmesh", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    engine.Module<ResourceStore>().SetRoot(root);
  }
  // From one side of the wall to the other: round its end.
  std::vector<glm::vec3> Crossing() {
    NavMeshPath path;
    EXPECT_TRUE(world().CalculatePath(glm::vec3(0.0f, 0.0f, -4.0f), glm::vec3(0.0f, 0.0f, 4.0f), NavMesh::AllAreas, path));
    return path.corners;
  }

  GameObject* wall = nullptr;
  // The process id keeps test processes running side by side out of each other's files.
  fs::path root = fs::temp_directory_path() / ("stonewall-navbake-" + std::to_string(::getpid()));
};

TEST_F(NavMeshBakeTest, ALoadedBakeIsTheMeshBuildingWouldMake) {
  // Nothing has been kept yet, so this first Build makes the mesh from geometry and provides the
  // values to compare with.
  Build();
  EXPECT_FALSE(world().meshFromBake());
  const int tiles = world().tileCount();
  const int polygons = world().polygonCount();
  const std::vector<glm::vec3> built = Crossing();
  ASSERT_GT(built.size(), 2u);  // it turns round the wall's end

  Keep(Bake());
  coretest::LogCapture log;
  Build();
  EXPECT_TRUE(world().meshFromBake());
  EXPECT_TRUE(log.infoAndWarnings().empty() && log.errors().empty());
  EXPECT_EQ(world().tileCount(), tiles);
  EXPECT_EQ(world().polygonCount(), polygons);
  const std::vector<glm::vec3> loaded = Crossing();
  ASSERT_EQ(loaded.size(), built.size());
  // Corners are compared exactly: a loaded mesh has to give the very same path, not one merely
  // close to it.
  for (std::size_t i = 0; i < built.size(); ++i) EXPECT_EQ(loaded[i], built[i]) << "corner " << i;
}

TEST_F(NavMeshBakeTest, ObstaclesCarveALoadedBake) {
  Keep(Bake());
  Build();
  ASSERT_TRUE(world().meshFromBake());
  const std::vector<glm::vec3> open = Crossing();
  // A box closing the gap at the wall's east end: the crossing must go round further.
  Obstacle(glm::vec2(8.0f, 0.0f), glm::vec2(4.0f, 1.0f));
  // Applies the carving directly, without running a frame.
  world().ApplyObstacleChanges();
  NavMeshPath path;
  EXPECT_TRUE(world().CalculatePath(glm::vec3(0.0f, 0.0f, -4.0f), glm::vec3(0.0f, 0.0f, 4.0f), NavMesh::AllAreas, path));
  // The box covers x from 6 to 10, the whole gap, so no complete way across remains.
  EXPECT_NE(path.status, NavMeshPathStatus::PathComplete);
  EXPECT_NE(path.corners, open);
}

// One way to spoil the match. `apply` gets both the file and the wall, so a case can change the
// bytes or the scene, and `reason` is the text the warning must give.
struct Misfit {
  const char* name;
  std::function<void(std::vector<std::uint8_t>& file, GameObject& wall)> apply;
  const char* reason;
};
// GoogleTest finds this through the argument's namespace and prints the case's name instead of its
// raw bytes.
void PrintTo(const Misfit& misfit, std::ostream* out) { *out << misfit.name; }

class NavMeshBakeMisfitTest : public NavMeshBakeTest, public ::testing::WithParamInterface<Misfit> {};

// A bake that does not fit the scene is never loaded: the mesh is built from the
// scene's geometry, with a warning naming the file and why.
TEST_P(NavMeshBakeMisfitTest, IsNotUsedAndTheMeshIsBuilt) {
  // The bake is taken before the change is applied, so a moved wall is not in the file.
  std::vector<std::uint8_t> file = Bake();
  GetParam().apply(file, *wall);
  Keep(file);
  coretest::LogCapture log;
  Build();
  EXPECT_FALSE(world().meshFromBake());
  EXPECT_TRUE(world().hasMesh());
  // Stops the test unless there is exactly one message, since the next check reads the first.
  ASSERT_EQ(log.infoAndWarnings().size(), 1u);
  // The bracket is left open in the expected text, so the warning may add details after the
  // reason.
  EXPECT_NE(log.infoAndWarnings()[0].find("Navigation/Arena.navmesh is not used (" + std::string(GetParam().reason)),
            std::string::npos)
      << log.infoAndWarnings()[0];
  EXPECT_GT(Crossing().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, NavMeshBakeMisfitTest,
    ::testing::Values(
        Misfit{"GeometryMovedSince",
               [](std::vector<std::uint8_t>&, GameObject& wall) {
                 // The file itself stays intact here; only the scene has moved on, by half a
                 // metre.
                 wall.transform().SetPosition(wall.transform().position() + glm::vec3(0.0f, 0.0f, 0.5f));
               },
               "baked from other geometry"},
        Misfit{"DamagedTiles", [](std::vector<std::uint8_t>& file, GameObject&) { file[file.size() / 2] ^= 0x5a; },
               "the tiles are damaged"},
        Misfit{"CutShort", [](std::vector<std::uint8_t>& file, GameObject&) { file.resize(10); },
               "the file is too short"},
        Misfit{"NotABake", [](std::vector<std::uint8_t>& file, GameObject&) { file[0] = 'X'; },
               "not a baked navigation mesh"}),
    [](const ::testing::TestParamInfo<Misfit>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::navtest
