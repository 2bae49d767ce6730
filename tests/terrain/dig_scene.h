#pragma once
// A shown terrain for the digging components: 33 × 33 height samples over 32 m (one per metre
// and a bit), 20 m high, flat at 10 m, its corner away from the origin; a weight map of
// 16 × 16 texels and three layers; and a brush made in code.
#include <gtest/gtest.h>

#include <memory>

#include "machines/excavator_diging.h"
#include "platform/physics/terrain_data.h"
#include "platform/render/terrain_renderer.h"
#include "platform/render/texture2d.h"
#include "platform/time.h"
#include "test_world.h"

namespace gw::test {

class DigScene : public testing::Test {
 protected:
  static constexpr int kRes = 33;
  const Vector3 corner{-100, -10, 50};

  void SetUp() override {
    ExcavatorDiging::isdigg = false;
    ExcavatorDiging::hitPoint = vec::zero;
    ground = w.Create("Ground");
    ground->transform().SetPosition(corner);
    ground->AddComponent<TerrainRenderer>()->terrainData = data;
  }
  void TearDown() override {
    ExcavatorDiging::isdigg = false;
    Time::timeScale = 1;
  }

  // A brush w × h: opaque, with one transparent pixel at (tx, ty) when given.
  static std::shared_ptr<Texture2D> Brush(int width, int height, int tx = -1, int ty = -1) {
    auto b = std::make_shared<Texture2D>(width, height);
    if (tx >= 0) b->SetPixel(tx, ty, Color(1, 1, 1, 0));
    return b;
  }
  // Digging at the world point that lies (x, z) metres from the terrain's corner.
  void DigAt(float x, float z) {
    ExcavatorDiging::hitPoint = corner + Vector3(x, 9.5f, z);
    ExcavatorDiging::isdigg = true;
  }
  float Height(int x, int z) const { return data->GetHeights(x, z, 1, 1).at(0, 0); }

  TestWorld w;
  std::shared_ptr<TerrainData> data = std::make_shared<TerrainData>(kRes, Vector3(32, 20, 32), 0.5f, 16, 3);
  GameObject* ground = nullptr;
};

}  // namespace gw::test
