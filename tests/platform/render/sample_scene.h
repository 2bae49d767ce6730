/*
 * Fills an engine with a complete scene through one call to Build, which sets the global skybox
 * first and then adds the objects. Visible solids go through Part, which pairs a primitive with a
 * named material, and Machine groups several parts under one root. They are placed from a common
 * ground height at the terrain's middle, which lies at the world origin. The engine holds the
 * objects, so the returned pointers are good only until they are destroyed there. The skybox stays
 * set after that, and the caller has to reset it.
 */
#pragma once
// A small construction site built in code, in the plain or the snow look: hilly terrain, sky,
// a sun with shadows, a yellow machine in the middle of the view, a wall of bricks and, in the
// snow look, falling snow around the camera. The render tests check its frames; the render
// benchmark builds it at level size.
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/terrain_renderer.h"
#include "sample_terrain.h"

namespace gw::test {

enum class Look { Plain, Snow };

// The terrain needs a resolution of at least 2, because its generator divides by resolution - 1.
// One machine is built even when `machines` is 0.
struct SampleSceneOptions {
  Look look = Look::Plain;
  int terrainResolution = 65;
  Vector3 terrainSize{120, 10, 120};
  int bricks = 24;
  int machines = 1;
};

// Handles to what Build made. `machine` is the one in the middle, and `snow` stays null in the
// plain look.
struct SampleScene {
  GameObject* camera = nullptr;
  GameObject* machine = nullptr;
  GameObject* snow = nullptr;
  std::shared_ptr<TerrainData> terrain;

  // Position and scale are relative to `parent`, and a null parent puts the part at the top level.
  // A box is one unit wide, so its scale is its size. A cylinder is two units tall, so a y scale
  // of 1.2 makes it 2.4 long.
  static GameObject* Part(Engine& e, const std::string& name, Transform* parent, const std::string& mesh,
                          const std::string& material, Vector3 position, Vector3 scale) {
    GameObject* go = e.CreateObject(name, parent);
    go->transform().localPosition = position;
    go->transform().localScale = scale;
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = Primitives::Get(mesh);
    r->material = Material::Load(material);
    return go;
  }

  // A machine about 3 m wide, 3 m tall and 5 m long, standing on the ground at `position`.
  static GameObject* Machine(Engine& e, Vector3 position, const std::string& paint) {
    GameObject* root = e.CreateObject("Machine");
    root->transform().localPosition = position;
    Transform* t = &root->transform();
    Part(e, "Body", t, "box", paint, {0, 1.2f, 0}, {3, 1.4f, 5});
    Part(e, "Cab", t, "box", paint, {0, 2.5f, -0.8f}, {2.4f, 1.4f, 2});
    // The cab ends at z = -1.8 and the glass reaches -1.835, so it stands slightly proud on the
    // side facing the camera. Flush surfaces would flicker.
    Part(e, "Window", t, "box", "machine_glass", {0, 2.6f, -1.81f}, {2, 0.8f, 0.05f});
    Part(e, "TrackL", t, "box", "excavator_track", {-1.6f, 0.45f, 0}, {0.7f, 0.9f, 5.2f});
    Part(e, "TrackR", t, "box", "excavator_track", {1.6f, 0.45f, 0}, {0.7f, 0.9f, 5.2f});
    Part(e, "Boom", t, "cylinder", "machine_dark", {0, 2.4f, 2.9f}, {0.35f, 1.2f, 0.35f})
        ->transform().localRotation = QuatFromEuler({60, 0, 0});
    return root;
  }

  static SampleScene Build(Engine& e, const SampleSceneOptions& o) {
    SampleScene s;
    const bool snow = o.look == Look::Snow;
    RenderSettings::skybox = Material::Load(snow ? "sky_snow" : "sky_plain");

    s.terrain = HillyTerrain(o.terrainResolution, o.terrainSize);
    GameObject* ground = e.CreateObject("Terrain");
    // Terrain extends from its corner, so moving it back by half its size brings its middle to the
    // origin.
    ground->transform().localPosition = Vector3(-o.terrainSize.x / 2, 0, -o.terrainSize.z / 2);
    auto* tr = ground->AddComponent<TerrainRenderer>();
    // The order matters: the weight map's layer 1 is the one that Dig raises.
    tr->layers = {Material::Load(snow ? "ground_snow" : "ground_plain"), Material::Load("dug_earth")};
    tr->terrainData = s.terrain;
    // HillyTerrain's flat middle lies at a tenth of the full height, so the default height of 10
    // gives 1.
    const float groundY = 0.1f * o.terrainSize.y;

    GameObject* sun = e.CreateObject("Sun");
    sun->transform().localRotation = QuatFromEuler({45, 60, 0});
    auto* light = sun->AddComponent<Light>();
    light->shadows = true;
    light->color = snow ? Color(0.85f, 0.9f, 1.0f, 1) : Color(1.0f, 0.95f, 0.85f, 1);
    light->intensity = snow ? 0.8f : 1.0f;

    s.machine = Machine(e, {0, groundY, 0}, "machine_yellow");
    const char* paints[] = {"machine_orange", "machine_red"};
    // Starts at 1 because the main machine already stands. With three machines the extra two stand
    // at x = -3.5 and 3.5, behind the first.
    for (int i = 1; i < o.machines; ++i) Machine(e, {i * 7.0f - 3.5f * o.machines, groundY, 14.0f + i * 3}, paints[i % 2]);

    // Walls of 12 bricks by 5 courses, side by side.
    for (int i = 0; i < o.bricks; ++i) {
      // Brick 77 is in wall 1, course 1, column 5.
      int wall = i / 60, course = (i % 60) / 12, column = i % 12;
      // Odd courses shift by 0.26, half the brick spacing, so the joints are staggered.
      Vector3 at(-14 + wall * 7.0f + column * 0.52f + (course % 2) * 0.26f, groundY + 0.13f + course * 0.26f, 8 + wall * 1.5f);
      Part(e, "Brick", nullptr, "box", "brick", at, {0.5f, 0.25f, 0.25f});
    }

    s.camera = e.CreateObject("Camera");
    s.camera->transform().localPosition = Vector3(0, groundY + 4, -14);
    // Tilted 10 degrees down from 4 above the ground, the view meets the machine 14 away at about
    // 1.5 above the ground, in its body.
    s.camera->transform().localRotation = QuatFromEuler({10, 0, 0});
    s.camera->AddComponent<Camera>();

    if (snow) {
      // The emitter follows the camera, but the flakes live in world space, so a moving camera
      // passes through them instead of dragging them along.
      s.snow = e.CreateObject("Snow", &s.camera->transform());
      auto* ps = s.snow->AddComponent<ParticleSystem>();
      ps->shape = ParticleShape::Box;
      ps->boxSize = Vector3(40, 14, 40);
      ps->startSpeed = 0;
      ps->gravityModifier = 0.05f;
      ps->startSize = 0.12f;
      ps->startLifetime = 6;
      ps->emissionRate = 300;
      // 300 flakes a second living 6 seconds make 1800, well under this cap.
      ps->maxParticles = 3000;
      ps->simulationSpace = SimulationSpace::World;
    }
    return s;
  }
};

}  // namespace gw::test
