#include "platform/physics/terrain_data.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/scene_loader.h"

namespace gw {

TerrainData::TerrainData(int heightmapResolution, const Vector3& size, float baseHeight, int alphamapResolution,
                         int alphamapLayers)
    : resolution_(std::max(2, heightmapResolution)),
      size_(size),
      heights_(static_cast<size_t>(resolution_) * resolution_, Clamp(baseHeight, 0, 1)),
      alphaResolution_(std::max(1, alphamapResolution)),
      alphaLayers_(std::max(1, alphamapLayers)),
      alphas_(static_cast<size_t>(alphaResolution_) * alphaResolution_ * alphaLayers_, 0.0f) {
  for (size_t i = 0; i < alphas_.size(); i += alphaLayers_) alphas_[i] = 1;
}

std::shared_ptr<TerrainData> TerrainData::Load(const std::string& name) {
  static std::map<std::string, std::weak_ptr<TerrainData>> live;
  if (auto existing = live[name].lock()) return existing;
  std::ifstream in(SceneLoader::DataDir() / "terrain" / (name + ".json"));
  if (!in) return nullptr;
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    log::Error("terrain '{}': not a JSON object", name);
    return nullptr;
  }
  auto size = doc.value("size", std::vector<float>{100, 20, 100});
  if (size.size() != 3) {
    log::Error("terrain '{}': size needs three numbers", name);
    return nullptr;
  }
  auto data = std::make_shared<TerrainData>(doc.value("resolution", 129), Vector3(size[0], size[1], size[2]),
                                            doc.value("height", 0.0f), doc.value("alphamapResolution", 16),
                                            doc.value("alphamapLayers", 1));
  data->name = name;
  live[name] = data;
  return data;
}

float TerrainData::GetHeight(int x, int z) const {
  x = std::clamp(x, 0, resolution_ - 1);
  z = std::clamp(z, 0, resolution_ - 1);
  return heights_[static_cast<size_t>(z) * resolution_ + x] * size_.y;
}

HeightGrid TerrainData::GetHeights(int xBase, int zBase, int width, int height) const {
  HeightGrid out(std::max(0, width), std::max(0, height));
  for (int r = 0; r < out.height; ++r)
    for (int c = 0; c < out.width; ++c) {
      int x = xBase + c, z = zBase + r;
      if (x >= 0 && z >= 0 && x < resolution_ && z < resolution_)
        out.at(r, c) = heights_[static_cast<size_t>(z) * resolution_ + x];
    }
  return out;
}

void TerrainData::SetHeights(int xBase, int zBase, const HeightGrid& grid) {
  int x0 = std::max(0, xBase), z0 = std::max(0, zBase);
  int x1 = std::min(resolution_, xBase + grid.width), z1 = std::min(resolution_, zBase + grid.height);
  if (x0 >= x1 || z0 >= z1) return;
  for (int z = z0; z < z1; ++z)
    for (int x = x0; x < x1; ++x)
      heights_[static_cast<size_t>(z) * resolution_ + x] = Clamp(grid.at(z - zBase, x - xBase), 0, 1);
  Announce({true, x0, z0, x1 - x0, z1 - z0});
}

AlphaGrid TerrainData::GetAlphamaps(int xBase, int zBase, int width, int height) const {
  AlphaGrid out(std::max(0, width), std::max(0, height), alphaLayers_);
  for (int r = 0; r < out.height; ++r)
    for (int c = 0; c < out.width; ++c) {
      int x = xBase + c, z = zBase + r;
      if (x < 0 || z < 0 || x >= alphaResolution_ || z >= alphaResolution_) continue;
      for (int l = 0; l < alphaLayers_; ++l)
        out.at(r, c, l) = alphas_[(static_cast<size_t>(z) * alphaResolution_ + x) * alphaLayers_ + l];
    }
  return out;
}

void TerrainData::SetAlphamaps(int xBase, int zBase, const AlphaGrid& grid) {
  int x0 = std::max(0, xBase), z0 = std::max(0, zBase);
  int x1 = std::min(alphaResolution_, xBase + grid.width), z1 = std::min(alphaResolution_, zBase + grid.height);
  int layers = std::min(alphaLayers_, grid.layers);
  if (x0 >= x1 || z0 >= z1 || layers <= 0) return;
  for (int z = z0; z < z1; ++z)
    for (int x = x0; x < x1; ++x)
      for (int l = 0; l < layers; ++l)
        alphas_[(static_cast<size_t>(z) * alphaResolution_ + x) * alphaLayers_ + l] = grid.at(z - zBase, x - xBase, l);
  Announce({false, x0, z0, x1 - x0, z1 - z0});
}

int TerrainData::AddEditListener(EditListener fn) {
  listeners_.emplace_back(nextListener_, std::move(fn));
  return nextListener_++;
}

void TerrainData::RemoveEditListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void TerrainData::Announce(const TerrainEdit& edit) {
  auto copy = listeners_;  // a listener may remove itself
  for (auto& [id, fn] : copy) fn(edit);
}

}  // namespace gw
