// Physics components read from scene files, and copied by Instantiate.
#include <algorithm>
#include <fstream>

#include "physics_fixture.h"
#include "platform/log_capture.h"
#include "platform/physics/terrain_data.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/terrain_collider.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene_loader.h"
#include "platform/temp_dir.h"

namespace gw::test {
namespace {

// Points the loader at a temporary folder holding one small terrain, "site". The data folder is
// shared by the whole process, so the old path is saved before the constructor body replaces it,
// and the destructor puts it back while dir still exists. Without that, later tests would look for
// their data in this folder.
class PhysicsSceneFile : public PhysicsTest {
 protected:
  TempDir dir;
  std::filesystem::path oldDataDir = SceneLoader::DataDir();
  PhysicsSceneFile() {
    std::filesystem::create_directories(dir.path() / "terrain");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything loads it. The other terrain files here are written in the same way.
    std::ofstream(dir.path() / "terrain" / "site.json")
        << R"({"resolution": 33, "size": [64, 10, 64], "height": 0.5, "alphamapLayers": 2})";
    SceneLoader::SetDataDir(dir.path());
  }
  ~PhysicsSceneFile() override { SceneLoader::SetDataDir(oldDataDir); }
};

TEST_F(PhysicsSceneFile, ARingBankRisesSmoothlyFromItsInnerToItsOuterRadius) {
  std::ofstream(dir.path() / "terrain" / "bowl.json")
      << R"({"resolution": 65, "size": [64, 10, 64], "height": 0.2,
             "relief": [{"ring": [30, 34], "inner": 10, "outer": 20, "rise": 4}]})";
  auto bowl = TerrainData::Load("bowl");
  ASSERT_NE(nullptr, bowl);
  for (int z = 0; z < 65; ++z)
    for (int x = 0; x < 65; ++x) {
      // With 65 samples over 64 m, grid indices equal metres, so the distance to the ring's centre
      // needs no conversion. The centre's two coordinates differ, which would expose swapped axes.
      const float d = glm::length(Vector2(x, z) - Vector2(30, 34));
      const float t = std::clamp((d - 10) / 10, 0.0f, 1.0f);
      // Heights are fractions of the 10 m size: the base is 0.2 and the rise of 4 m adds 0.4.
      // Halfway up the bank, at distance 15, t is 0.5 and the height 0.4, or 4 m. The clamp keeps
      // the inside flat at 2 m and everything beyond the outer radius at 6 m, such as (30, 9) at
      // distance 25.
      const float want = 0.2f + 0.4f * t * t * (3 - 2 * t);
      ASSERT_NEAR(bowl->GetHeight(x, z) / 10, want, 1e-6f) << x << "," << z;
    }
  EXPECT_FLOAT_EQ(bowl->GetHeight(30, 34), 2);
  EXPECT_FLOAT_EQ(bowl->GetHeight(30, 9), 6);
}

TEST_F(PhysicsSceneFile, ComponentsTakeTheirFieldsFromTheFile) {
  std::string error;
  ASSERT_TRUE(SceneLoader::Load(json::parse(R"({"objects": [
    {"name": "Ground", "position": [-32, 0, -32],
     "components": [{"type": "TerrainCollider", "terrainData": "site"}]},
    {"name": "Truck", "position": [0, 8, 0], "components": [
      {"type": "Rigidbody", "mass": 900, "drag": 0.5, "automaticCenterOfMass": false, "centerOfMass": [0, -0.2, 0]},
      {"type": "BoxCollider", "size": [2, 1, 4], "center": [0, 0.1, 0]},
      {"type": "CapsuleCollider", "radius": 0.3, "height": 1.5, "direction": 2, "isTrigger": true}],
     "children": [{"name": "Wheel", "position": [0.9, -0.4, 1.4], "components": [
      {"type": "WheelCollider", "radius": 0.45, "suspensionDistance": 0.25,
       "suspensionSpring": {"spring": 30000, "damper": 3000, "targetPosition": 0.4},
       "sidewaysFriction": {"stiffness": 0.8}, "motorTorque": 100}]}]}]})"),
                                "physics.json", &error))
      << error;
  GameObject* truck = GameObject::Find("/Truck");
  ASSERT_NE(truck, nullptr);
  auto* rb = truck->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(rb->mass, 900);
  EXPECT_FALSE(rb->automaticCenterOfMass);
  EXPECT_FLOAT_EQ(rb->centerOfMass.y, -0.2f);
  EXPECT_EQ(truck->GetComponent<BoxCollider>()->size, Vector3(2, 1, 4));
  EXPECT_TRUE(truck->GetComponent<CapsuleCollider>()->isTrigger);
  auto* wheel = GameObject::Find("/Truck/Wheel")->GetComponent<WheelCollider>();
  EXPECT_FLOAT_EQ(wheel->suspensionSpring.damper, 3000);
  EXPECT_FLOAT_EQ(wheel->sidewaysFriction.stiffness, 0.8f);
  auto* ground = GameObject::Find("/Ground")->GetComponent<TerrainCollider>();
  ASSERT_NE(ground->terrainData, nullptr);
  EXPECT_EQ(ground->terrainData->heightmapResolution(), 33);
  EXPECT_EQ(ground->terrainData->alphamapLayers(), 2);
  // Pointers are compared, not contents: loading the same name again must hand back the object the
  // collider already holds.
  EXPECT_EQ(ground->terrainData, TerrainData::Load("site"));  // one shared copy

  // The truck falls onto the 5 m high field.
  Steps(200);
  // The truck has a single wheel, at one corner, so no exact resting height is asked for, only
  // that it lies on the field and has not sunk through it.
  EXPECT_GT(truck->transform().position().y, 5);
  EXPECT_LT(truck->transform().position().y, 6.5f);
  EXPECT_TRUE(wheel->isGrounded());
}

TEST_F(PhysicsSceneFile, InstantiatedCopiesCollideOnTheirOwn) {
  Ground(0);
  GameObject* brick = Object("Brick", {0, 3, 0});
  // Raising the centre by half the height puts the object's origin at the brick's underside, so
  // both bricks come to rest at y = 0. A copy that lost this offset would settle at 0.125 instead.
  Box(brick, {0.5f, 0.25f, 0.25f})->center = {0, 0.125f, 0};
  Body(brick, 2)->drag = 1;
  GameObject* copy = Instantiate(brick, Vector3(2, 3, 0), kIdentity);
  EXPECT_FLOAT_EQ(copy->GetComponent<Rigidbody>()->drag, 1);
  EXPECT_FLOAT_EQ(copy->GetComponent<BoxCollider>()->center.y, 0.125f);
  Steps(200);
  EXPECT_NEAR(brick->transform().position().y, 0, 0.02f);
  EXPECT_NEAR(copy->transform().position().y, 0, 0.02f);
  EXPECT_NEAR(copy->transform().position().x, 2, 0.02f);
}

// The name is resolved while the scene loads, so a misspelt terrain fails the whole load with its
// name in the message instead of leaving a collider without ground.
TEST_F(PhysicsSceneFile, AnUnknownTerrainIsRefused) {
  std::string error;
  EXPECT_FALSE(SceneLoader::Load(json::parse(R"({"objects": [
    {"name": "Ground", "components": [{"type": "TerrainCollider", "terrainData": "nowhere"}]}]})"),
                                 "physics.json", &error));
  EXPECT_NE(error.find("nowhere"), std::string::npos) << error;
}

// The grids are sized from these fields: a wrong one is refused with one line naming file and
// field, before anything is allocated.
TEST_F(PhysicsSceneFile, ATerrainWithAGridSizeOutOfBoundsIsRefusedNamingFileAndField) {
  // The cases cover a size far too large, one too small, a number given as text, a fraction, a
  // value beyond 32 bits and a negative count.
  const struct {
    const char* doc;
    const char* field;
  } cases[] = {
      {R"({"resolution": 2000000000})", "resolution"},
      {R"({"resolution": 1})", "resolution"},
      {R"({"resolution": "513"})", "resolution"},
      {R"({"resolution": 33.5})", "resolution"},
      {R"({"alphamapResolution": 99999999999})", "alphamapResolution"},
      {R"({"alphamapLayers": -3})", "alphamapLayers"},
  };
  for (const auto& c : cases) {
    std::ofstream(dir.path() / "terrain" / "huge.json") << c.doc;
    // Created anew for each case, so it holds only the lines of this one load, and the count of
    // exactly one is not upset by earlier cases.
    LogCapture log;
    EXPECT_EQ(nullptr, TerrainData::Load("huge")) << c.doc;
    auto lines = log.Lines();
    ASSERT_EQ(1u, lines.size()) << c.doc;
    EXPECT_NE(lines[0].find("huge.json"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.field), std::string::npos) << lines[0];
  }
  // A large grid within the bounds still loads, here with about 16.8 million heights. The file
  // name is the one refused above, so this also shows that a refusal is not remembered: the file
  // is read again.
  std::ofstream(dir.path() / "terrain" / "huge.json") << R"({"resolution": 4097, "alphamapLayers": 8})";
  auto largest = TerrainData::Load("huge");
  ASSERT_NE(nullptr, largest);
  EXPECT_EQ(4097, largest->heightmapResolution());
}

}  // namespace
}  // namespace gw::test
