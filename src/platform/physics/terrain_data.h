#pragma once
// The height and texture-weight maps of a level's ground, shared by the terrain collider and the
// terrain drawing. Heights are kept normalised (0..1 of size.y) in one array that the physics
// height field reads in place; edits are announced to listeners with the edited rectangle.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"

namespace gw {

// A rectangle of height samples: `height` rows along z, `width` columns along x.
struct HeightGrid {
  int width = 0;
  int height = 0;
  std::vector<float> values;

  HeightGrid() = default;
  HeightGrid(int w, int h) : width(w), height(h), values(static_cast<size_t>(w) * h, 0.0f) {}
  float& at(int row, int col) { return values[static_cast<size_t>(row) * width + col]; }
  float at(int row, int col) const { return values[static_cast<size_t>(row) * width + col]; }
};

// A rectangle of texture weights: rows along z, columns along x, `layers` weights per sample.
struct AlphaGrid {
  int width = 0;
  int height = 0;
  int layers = 0;
  std::vector<float> values;

  AlphaGrid() = default;
  AlphaGrid(int w, int h, int l) : width(w), height(h), layers(l), values(static_cast<size_t>(w) * h * l, 0.0f) {}
  float& at(int row, int col, int layer) { return values[(static_cast<size_t>(row) * width + col) * layers + layer]; }
  float at(int row, int col, int layer) const {
    return values[(static_cast<size_t>(row) * width + col) * layers + layer];
  }
};

struct TerrainEdit {
  bool heights = true;  // false: texture weights
  int xBase = 0, zBase = 0, width = 0, height = 0;  // in samples of the edited map
};

class TerrainData {
 public:
  // A flat field at normalised height `baseHeight`, texture layer 0 at full weight.
  TerrainData(int heightmapResolution, const Vector3& size, float baseHeight = 0, int alphamapResolution = 16,
              int alphamapLayers = 1);
  TerrainData(const TerrainData&) = delete;
  TerrainData& operator=(const TerrainData&) = delete;

  // From data/terrain/<name>.json: {"resolution", "size", "height", "alphamapResolution", "alphamapLayers"},
  // with optional shapes on the flat base, positions in metres from the map's corner (x, z):
  //   "relief": [{"ring": [160, 160], "inner": 110, "outer": 150, "rise": 8},   a bank rising outward
  //              {"mound": [60, 40], "radius": 12, "rise": 3}],                 a rounded heap
  //   "paint":  [{"layer": 2, "disc": [160, 160], "radius": 30}]                a layer at full weight
  // Loads of the same name share one live copy.
  static std::shared_ptr<TerrainData> Load(const std::string& name);
  std::string name;

  int heightmapResolution() const { return resolution_; }
  Vector3 size() const { return size_; }
  // World units above the terrain's base, at sample (x, z).
  float GetHeight(int x, int z) const;
  // Normalised heights; the rectangle is clipped to the map (missing samples read 0).
  HeightGrid GetHeights(int xBase, int zBase, int width, int height) const;
  // Values are clamped to 0..1; samples falling outside the map are skipped.
  void SetHeights(int xBase, int zBase, const HeightGrid& heights);
  const float* heightData() const { return heights_.data(); }

  // The whole height map as it is when taken, to be put back with RestoreHeights. It is copied
  // only when the map is first written after it was taken: a map that stays as it is costs
  // nothing to keep.
  class HeightKeep {
    friend class TerrainData;
    struct Copy {
      bool made = false;
      std::vector<float> values;
    };
    std::shared_ptr<Copy> copy_;
  };
  HeightKeep KeepHeights();
  // Puts back the map a keep of this terrain holds, announced as an edit of the whole map.
  void RestoreHeights(const HeightKeep& kept);

  int alphamapWidth() const { return alphaResolution_; }
  int alphamapHeight() const { return alphaResolution_; }
  int alphamapLayers() const { return alphaLayers_; }
  AlphaGrid GetAlphamaps(int xBase, int zBase, int width, int height) const;
  void SetAlphamaps(int xBase, int zBase, const AlphaGrid& weights);

  // The whole weight map as it is when taken, to be put back with RestoreAlphamaps. The map is
  // kept in square blocks that a keep shares with it until one of them is written, so a keep
  // costs only the blocks painted since.
  class AlphaKeep {
    friend class TerrainData;
    std::vector<std::shared_ptr<std::vector<float>>> blocks_;
  };
  AlphaKeep KeepAlphamaps() const;
  // Puts back the map a keep of this terrain holds, announced as an edit of the whole map.
  void RestoreAlphamaps(const AlphaKeep& kept);
  // Puts back only a rectangle of it (clipped to the map), announced as an edit of that.
  void RestoreAlphamaps(const AlphaKeep& kept, int xBase, int zBase, int width, int height);

  using EditListener = std::function<void(const TerrainEdit&)>;
  int AddEditListener(EditListener fn);
  void RemoveEditListener(int id);

 private:
  static constexpr int kAlphaBlock = 32;  // texels along each side of a block of the weight map

  TerrainData(std::vector<float> heights, int heightmapResolution, const Vector3& size, int alphamapResolution,
              int alphamapLayers);
  void Announce(const TerrainEdit& edit);
  // Before the heights change: every keep still sharing the map takes its copy.
  void CopyIntoKeeps();
  const float* AlphaBlock(int blockX, int blockZ) const;
  float* WritableAlphaBlock(int blockX, int blockZ);

  int resolution_;
  Vector3 size_;
  std::vector<float> heights_;  // row z, column x; never resized, the height field points into it
  std::vector<std::weak_ptr<HeightKeep::Copy>> keepsSharingHeights_;
  int alphaResolution_;
  int alphaLayers_;
  int alphaBlocks_;  // blocks along each side
  // Row by row, each block of kAlphaBlock x kAlphaBlock texels (row z, column x, then layers);
  // a block shared with keeps, or among untouched parts of the map, is copied before a write.
  std::vector<std::shared_ptr<std::vector<float>>> alphas_;
  std::vector<std::pair<int, EditListener>> listeners_;
  int nextListener_ = 1;
};

}  // namespace gw
