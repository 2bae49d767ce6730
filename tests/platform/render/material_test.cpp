// Materials by name from data/materials.json, and render components filled from scene files.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "test_world.h"

namespace gw::test {
namespace {

// Loading goes by name and yields one instance per name. An unknown name gives null instead of a
// default material, so callers have to check for it.
TEST(MaterialTest, NamedMaterialsAreLoadedOnceAndShared) {
  auto a = Material::Load("machine_yellow");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name, "machine_yellow");
  EXPECT_GT(a->color.r, 0.9f);
  EXPECT_LT(a->color.b, 0.1f);
  // Comparing the shared pointers compares addresses, so a second, equal copy of the material
  // would fail here.
  EXPECT_EQ(Material::Load("machine_yellow"), a) << "one shared asset";
  EXPECT_EQ(Material::Load("no such material"), nullptr);
}

TEST(MaterialTest, EveryLookTheGameNeedsIsInTheFile) {
  // Expectations instead of assertions let one run list each name that is missing. The checks
  // after the loop dereference three of these same names and rely on them being present.
  for (const char* name : {"ground_plain", "ground_snow", "dug_earth", "sky_plain", "sky_snow", "brick", "bush",
                           "barrel", "excavator_track", "marker_checkpoint"})
    EXPECT_NE(Material::Load(name), nullptr) << name;
  EXPECT_EQ(Material::Load("excavator_track")->texture, "tracks");
  EXPECT_TRUE(Material::Load("sky_plain")->floats.count("_Rotation"));
  EXPECT_TRUE(Material::Load("marker_checkpoint")->transparent());
}

// A fresh Material holds no properties. A missing float reads as 0, while a missing colour reads
// as whatever fallback the caller passes in.
TEST(MaterialTest, FloatAndColourPropertiesFallBackWhenMissing) {
  Material m;
  EXPECT_EQ(m.GetFloat("_Rotation"), 0);
  m.SetFloat("_Rotation", 12.5f);
  EXPECT_EQ(m.GetFloat("_Rotation"), 12.5f);
  EXPECT_EQ(m.GetColor("_HorizonColor", Color(1, 0, 0, 1)), Color(1, 0, 0, 1));
}

TEST(RenderComponentFileTest, SceneFilesFillTheRenderComponents) {
  TestWorld w;
  // Load reports problems as text and success as an empty string. This has to be an assertion,
  // because the lookups below dereference the objects the scene should have created.
  ASSERT_EQ(w.Load(R"({"objects": [
    {"name": "Cam", "components": [{"type": "Camera", "depth": 2, "clearFlags": "depth", "fieldOfView": 40,
                                    "rect": {"x": 0.5, "width": 0.5}}]},
    {"name": "Sun", "components": [{"type": "Light", "shadows": true, "intensity": 0.7, "lightType": "directional"}]},
    {"name": "Body", "components": [{"type": "MeshRenderer", "mesh": "cylinder", "material": "machine_orange"}]},
    {"name": "Snow", "components": [{"type": "ParticleSystem", "shape": "box", "simulationSpace": "world",
                                     "startColor": "#ffffff", "emissionRate": 50}]}
  ]})"),
            "");
  auto* cam = GameObject::Find("Cam")->GetComponent<Camera>();
  EXPECT_EQ(cam->depth, 2);
  EXPECT_EQ(cam->clearFlags, ClearFlags::DepthOnly);
  EXPECT_EQ(cam->rect.x, 0.5f);
  // The file's rect gives only x and width, so a height of 1 shows that fields left out keep their
  // defaults.
  EXPECT_EQ(cam->rect.height, 1);
  EXPECT_TRUE(GameObject::Find("Sun")->GetComponent<Light>()->shadows);
  EXPECT_EQ(GameObject::Find("Sun")->GetComponent<Light>()->intensity, 0.7f);
  auto* body = GameObject::Find("Body")->GetComponent<MeshRenderer>();
  // Mesh and material names resolve to the same shared assets that code gets, which is why pointer
  // equality is enough.
  EXPECT_EQ(body->mesh, Primitives::Get("cylinder"));
  EXPECT_EQ(body->material, Material::Load("machine_orange"));
  auto* snow = GameObject::Find("Snow")->GetComponent<ParticleSystem>();
  EXPECT_EQ(snow->shape, ParticleShape::Box);
  EXPECT_EQ(snow->simulationSpace, SimulationSpace::World);
}

// One bad component in JSON, and the text its error message must contain.
struct RefusedCase {
  std::string component;
  std::string mentions;
};
class RenderFieldRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RenderFieldRefusedTest, ABadValueIsRefusedNamingTheField) {
  TestWorld w;
  // The component is spliced into a scene with a single object, so the message can be checked for
  // both the field and the object "Thing" that holds it.
  std::string error = w.Load(R"({"objects": [{"name": "Thing", "components": [)" + GetParam().component + "]}]}");
  EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
  EXPECT_NE(error.find("Thing"), std::string::npos) << error;
}

// Each case pairs a known component type with one bad value, so the refusal has to come from that
// field and not from the type.
INSTANTIATE_TEST_SUITE_P(
    Fields, RenderFieldRefusedTest,
    ::testing::Values(RefusedCase{R"({"type": "MeshRenderer", "mesh": "teapot"})", "mesh"},
                      RefusedCase{R"({"type": "MeshRenderer", "material": "plaid"})", "material"},
                      RefusedCase{R"({"type": "Camera", "clearFlags": "sometimes"})", "clearFlags"},
                      RefusedCase{R"({"type": "ParticleSystem", "shape": "torus"})", "shape"}));

// A mesh made in code has no primitive name to look it up by, so Instantiate must hand over the
// pointer itself. A copy that went through names would lose the mesh.
TEST(RenderComponentFileTest, ACopyKeepsAMeshBuiltInCode) {
  TestWorld w;
  GameObject* brick = w.Create("Brick");
  auto* r = brick->AddComponent<MeshRenderer>();
  r->mesh = std::make_shared<MeshData>();
  r->mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  r->mesh->indices = {0, 1, 2};
  GameObject* copy = Instantiate(brick);
  EXPECT_EQ(copy->GetComponent<MeshRenderer>()->mesh, r->mesh);
}

}  // namespace
}  // namespace gw::test
