/*
 * Holds the heights and texture weights of the ground, builds them from a JSON file, and lets
 * callers read, edit, keep and put back both maps. Loading checks the counts, adds relief to a
 * flat base, clamps the sums and paints the weights; only a finished result is shared by name.
 * Heights sit in one array that stays in place, so a keep of them is filled by the first write
 * that follows it. Weights sit in blocks shared by pointer and copied when written. Edits are
 * clipped to the map, and listeners hear of them after the new values are in.
 */
#include "platform/physics/terrain_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/scene_loader.h"

namespace gw {

namespace {

// Eases from 0 to 1 with no slope at either end, so shapes meet the flat ground without a crease;
// a quarter of the way gives 0.156. Input outside 0..1 is held to the ends.
float Smooth(float t) {
  t = Clamp(t, 0, 1);
  return t * t * (3 - 2 * t);
}

// Reads a ground position, whose second number is z although it lands in the vector's y. A missing
// key reads as an empty list and fails the count of two. The object check comes first because
// value() throws on anything else.
bool ReadPoint(const nlohmann::json& j, const char* key, Vector2* out, std::string* error) {
  if (!j.is_object()) {
    *error = "a relief or paint entry is an object, not " + j.dump();
    return false;
  }
  auto v = j.value(key, std::vector<float>{});
  if (v.size() != 2) {
    *error = std::string("\"") + key + "\" needs two numbers (x, z)";
    return false;
  }
  *out = Vector2(v[0], v[1]);
  return true;
}

// The grid indices within `reach` metres of `at` along one side (cells of `cell` metres), one
// wider on each side and held to the grid: a shape only visits the part of the grid it can
// change, which matters for a big site read at every load.
std::pair<int, int> Span(float at, float reach, float cell, int cells) {
  // With 1 metre cells, a reach of 3 around 10 gives the indices 6 to 14.
  double first = std::floor((static_cast<double>(at) - reach) / cell) - 1;
  double last = std::ceil((static_cast<double>(at) + reach) / cell) + 1;
  const double end = cells - 1;
  // Clamped while still a double: a ring's reach of 1e30 does not fit an int. A shape wholly off
  // the map is left with the edge index.
  return {static_cast<int>(std::clamp(first, 0.0, end)), static_cast<int>(std::clamp(last, 0.0, end))};
}

// The relief of a terrain file, added to the flat base: the sums are held to 0..1 by the caller,
// once every shape is in.
bool Relief(HeightGrid& heights, const Vector3& size, const nlohmann::json& doc, std::string* error) {
  const int n = heights.width;
  for (const auto& s : doc.value("relief", nlohmann::json::array())) {
    Vector2 centre;
    // The file gives the rise in metres, while heights are stored as a share of size.y. A negative
    // rise digs.
    float rise = s.value("rise", 0.0f) / size.y;
    bool ring = s.contains("ring");
    if (!ReadPoint(s, ring ? "ring" : "mound", &centre, error)) return false;
    float inner = ring ? s.value("inner", 0.0f) : 0.0f;
    float outer = ring ? s.value("outer", 0.0f) : s.value("radius", 0.0f);
    // Equal radii would divide by zero in the slope below. This also refuses a mound with no
    // radius.
    if (outer <= inner) {
      *error = "a relief shape needs an outer radius beyond its inner one";
      return false;
    }
    // A mound ends at its radius; a ring's bank reaches everywhere beyond it.
    const float reach = ring ? 1e30f : outer;
    const auto [x0, x1] = Span(centre.x, reach, size.x / (n - 1), n);
    const auto [z0, z1] = Span(centre.y, reach, size.z / (n - 1), n);
    const double cell = static_cast<double>(size.x) / (n - 1);
    for (int z = z0; z <= z1; ++z) {
      // A ring's bank adds nothing inside its inner radius and its whole rise beyond its outer
      // one: the samples clearly there (by a millimetre, far beyond rounding) take that at once.
      const double dz = static_cast<double>(z * size.z / (n - 1)) - centre.y;
      auto chord = [&](double radius) {  // the half width of the circle at this row; negative: missed
        return std::abs(dz) < radius ? std::sqrt(radius * radius - dz * dz) : -1.0;
      };
      // These defaults suit a mound: the flat run is empty and the bank run covers the whole span,
      // so every sample goes through the formula.
      int flatFrom = x1 + 1, flatTo = x1, bankFrom = x0, bankTo = x1;
      if (ring) {
        // The run is drawn in by a sample at each end, leaving doubtful ones to the formula. In
        // the row through a centre at 160, with inner radius 110 and 1 metre cells, samples 52 to
        // 268 are skipped.
        if (const double half = chord(static_cast<double>(inner) - 1e-3); half >= 0) {
          flatFrom = static_cast<int>(std::ceil((centre.x - half) / cell)) + 1;
          flatTo = static_cast<int>(std::floor((centre.x + half) / cell)) - 1;
        }
        const double half = chord(static_cast<double>(outer) + 1e-3);
        // A row that misses the outer circle gets an empty bank run, so each of its samples takes
        // the whole rise.
        bankFrom = half < 0 ? x1 + 1 : static_cast<int>(std::floor((centre.x - half) / cell)) - 1;
        bankTo = half < 0 ? x0 - 1 : static_cast<int>(std::ceil((centre.x + half) / cell)) + 1;
      }
      for (int x = x0; x <= x1; ++x) {
        if (x < bankFrom || x > bankTo) {
          heights.at(z, x) += rise;
          continue;
        }
        if (x >= flatFrom && x <= flatTo) continue;
        Vector2 p(x * size.x / (n - 1), z * size.z / (n - 1));
        float d = glm::length(p - centre);
        // For a mound inner is 0, so t is the share of the radius and the slope runs the other
        // way. A mound of radius 12 and rise 3 adds 1.5 metres at distance 6; a ring from 110 to
        // 150 with rise 8 adds 4 metres at 130.
        float t = (d - inner) / (outer - inner);
        heights.at(z, x) += rise * (ring ? Smooth(t) : Smooth(1 - t));
      }
    }
  }
  return true;
}

// The paint of a terrain file, over the weight map.
bool Paint(TerrainData& data, const nlohmann::json& doc, std::string* error) {
  // Leaving here spares an unpainted map the copy, and its blocks stay shared.
  if (!doc.contains("paint")) return true;
  const Vector3 size = data.size();
  const int a = data.alphamapWidth(), layers = data.alphamapLayers();
  // All discs are painted on a copy that is written back once at the end, so a bad entry leaves
  // the map as it was.
  AlphaGrid weights = data.GetAlphamaps(0, 0, a, a);
  for (const auto& s : doc.value("paint", nlohmann::json::array())) {
    Vector2 centre;
    if (!ReadPoint(s, "disc", &centre, error)) return false;
    int layer = s.value("layer", 0);
    float radius = s.value("radius", 0.0f);
    if (layer < 0 || layer >= layers) {
      *error = "paint names layer " + std::to_string(layer) + " of " + std::to_string(layers);
      return false;
    }
    // Nothing is painted past the rim, a texel beyond the radius.
    const float reach = radius + std::max(size.x, size.z) / a;
    const auto [x0, x1] = Span(centre.x, reach, size.x / a, a);
    const auto [z0, z1] = Span(centre.y, reach, size.z / a, a);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        // Weights belong to texel centres, hence the half and the division by a; height samples
        // sit on the map's edges and divide by n - 1.
        Vector2 p((x + 0.5f) * size.x / a, (z + 0.5f) * size.z / a);
        // A soft rim of two texels.
        float w = Smooth((radius - glm::length(p - centre)) / (2 * size.x / a) + 0.5f);
        // The weight is one half at the radius, full a texel inside it and zero a texel outside.
        if (w <= 0) continue;
        // Fading all layers before adding w keeps their sum at one: weights (1, 0) painted with
        // 0.25 of the second layer become (0.75, 0.25). Later discs cover earlier ones.
        for (int l = 0; l < layers; ++l) weights.at(z, x, l) *= 1 - w;
        weights.at(z, x, layer) += w;
      }
  }
  data.SetAlphamaps(0, 0, weights);
  return true;
}

// Both ends are allowed values.
struct Range {
  int lo, hi;
};

// An absent field takes the fallback, which is not checked against the range. A present one must
// be an integer within it; on failure out is left alone and error says why.
bool ReadCount(const nlohmann::json& doc, const char* field, int fallback, Range range, int* out,
               std::string* error) {
  auto it = doc.find(field);
  if (it == doc.end()) {
    *out = fallback;
    return true;
  }
  // A value that is not an integer, 2.0 included, is turned into one just below the range so that
  // the same check refuses it. Reading 64 bits keeps a large number from wrapping into range.
  const int64_t value = it->is_number_integer() ? it->get<int64_t>() : int64_t{range.lo} - 1;
  if (value < range.lo || value > range.hi) {
    *error = fmt::format("{} must be a whole number from {} to {}", field, range.lo, range.hi);
    return false;
  }
  *out = static_cast<int>(value);
  return true;
}

}  // namespace

// The array is sized with the same minimum of 2 that the other constructor applies to the
// resolution, so its length and resolution_ agree.
TerrainData::TerrainData(int heightmapResolution, const Vector3& size, float baseHeight, int alphamapResolution,
                         int alphamapLayers)
    : TerrainData(std::vector<float>(static_cast<size_t>(std::max(2, heightmapResolution)) * std::max(2, heightmapResolution),
                                     Clamp(baseHeight, 0, 1)),
                  heightmapResolution, size, alphamapResolution, alphamapLayers) {}

// The heights must hold resolution times resolution values, row by row; this is not checked. The
// block count rounds up, so 100 texels need 4 blocks of 32, and it reads alphaResolution_, which
// must stay declared before it.
TerrainData::TerrainData(std::vector<float> heights, int heightmapResolution, const Vector3& size,
                         int alphamapResolution, int alphamapLayers)
    : resolution_(std::max(2, heightmapResolution)),
      size_(size),
      heights_(std::move(heights)),
      alphaResolution_(std::max(1, alphamapResolution)),
      alphaLayers_(std::max(1, alphamapLayers)),
      alphaBlocks_((alphaResolution_ + kAlphaBlock - 1) / kAlphaBlock) {
  // Every block starts as one shared block of layer 0 at full weight.
  auto first = std::make_shared<std::vector<float>>(static_cast<size_t>(kAlphaBlock) * kAlphaBlock * alphaLayers_, 0.0f);
  // Each texel's weights lie side by side, so a stride of alphaLayers_ lands on layer 0 each time.
  for (size_t i = 0; i < first->size(); i += alphaLayers_) (*first)[i] = 1;
  alphas_.assign(static_cast<size_t>(alphaBlocks_) * alphaBlocks_, first);
}

// Returns null when the file is missing or wrong; only a wrong one is logged.
std::shared_ptr<TerrainData> TerrainData::Load(const std::string& name) {
  // Weak pointers let the data go with its last user; the next load then reads the file again.
  static std::map<std::string, std::weak_ptr<TerrainData>> live;
  if (auto existing = live[name].lock()) return existing;
  const std::filesystem::path path = SceneLoader::DataDir() / "terrain" / (name + ".json");
  std::ifstream in(path);
  if (!in) return nullptr;
  const std::string file = path.string();
  // The false turns off exceptions, so bad JSON comes back as a discarded value.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    log::Error("terrain {}: not a JSON object", file);
    return nullptr;
  }
  auto size = doc.value("size", std::vector<float>{100, 20, 100});
  if (size.size() != 3) {
    log::Error("terrain {}: size needs three numbers", file);
    return nullptr;
  }
  // The grids are allocated from these, so a wrong or absurd one is refused before anything is.
  int resolution = 0, alphaResolution = 0, alphaLayers = 0;
  std::string error;
  if (!ReadCount(doc, "resolution", 129, {2, 4097}, &resolution, &error) ||
      !ReadCount(doc, "alphamapResolution", 16, {1, 2048}, &alphaResolution, &error) ||
      !ReadCount(doc, "alphamapLayers", 1, {1, 8}, &alphaLayers, &error)) {
    log::Error("terrain {}: {}", file, error);
    return nullptr;
  }
  const Vector3 extent(size[0], size[1], size[2]);
  HeightGrid heights;
  heights.width = heights.height = resolution;
  // The base height is already normalised, unlike the rise of a relief shape.
  heights.values.assign(static_cast<size_t>(resolution) * resolution, Clamp(doc.value("height", 0.0f), 0, 1));
  if (!Relief(heights, extent, doc, &error)) {
    log::Error("terrain {}: {}", file, error);
    return nullptr;
  }
  // Clamping only now lets overlapping shapes cancel: 0.9 + 0.3 - 0.3 stays 0.9, where clamping
  // after each would give 0.7.
  for (float& h : heights.values) h = Clamp(h, 0, 1);
  // The constructor that takes a height array is private, which make_shared could not call.
  std::shared_ptr<TerrainData> data(
      new TerrainData(std::move(heights.values), resolution, extent, alphaResolution, alphaLayers));
  if (!Paint(*data, doc, &error)) {
    log::Error("terrain {}: {}", file, error);
    return nullptr;
  }
  data->name = name;
  // Entered only after everything succeeded, so a failed load is tried afresh next time.
  live[name] = data;
  return data;
}

// A sample outside the map reads as the nearest edge one, whereas GetHeights leaves it at 0.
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
  // Must come before the first changed sample, and comes after the empty check so that an edit off
  // the map does not make the keeps copy.
  CopyIntoKeeps();
  // The grid is indexed from the base before clipping: with xBase -2, map column 0 takes grid
  // column 2.
  for (int z = z0; z < z1; ++z)
    for (int x = x0; x < x1; ++x)
      heights_[static_cast<size_t>(z) * resolution_ + x] = Clamp(grid.at(z - zBase, x - xBase), 0, 1);
  Announce({true, x0, z0, x1 - x0, z1 - z0});
}

// Copies no heights yet, but registers the keep so that the next write fills it. The list holds it
// weakly, so a keep thrown away before then costs no copy.
TerrainData::HeightKeep TerrainData::KeepHeights() {
  std::erase_if(keepsSharingHeights_, [](const auto& k) { return k.expired(); });
  HeightKeep kept;
  kept.copy_ = std::make_shared<HeightKeep::Copy>();
  keepsSharingHeights_.push_back(kept.copy_);
  return kept;
}

void TerrainData::CopyIntoKeeps() {
  for (auto& weak : keepsSharingHeights_)
    if (auto copy = weak.lock()) {
      copy->values = heights_;
      copy->made = true;
    }
  // The keeps now own their values, so later writes must not reach them again.
  keepsSharingHeights_.clear();
}

// The keep must come from KeepHeights of this same terrain: a default one has no copy to look at,
// and another size would not fit the array.
void TerrainData::RestoreHeights(const HeightKeep& kept) {
  // If no copy was made, the heights have not been written since the keep was taken, and only the
  // announcement is left to do.
  if (kept.copy_->made) {
    // Keeps taken later may still share the heights about to be overwritten. The one being
    // restored already has its copy and left the list then.
    CopyIntoKeeps();
    // Written into the existing storage because the physics height field holds a pointer to it.
    std::copy(kept.copy_->values.begin(), kept.copy_->values.end(), heights_.begin());
  }
  Announce({true, 0, 0, resolution_, resolution_});
}

const float* TerrainData::AlphaBlock(int blockX, int blockZ) const {
  return alphas_[static_cast<size_t>(blockZ) * alphaBlocks_ + blockX]->data();
}

// Gives a block that only the map owns, copying it first if a keep or another part of the map
// shares it. Ask again for each round of writing, since a keep taken in between shares the block
// once more.
float* TerrainData::WritableAlphaBlock(int blockX, int blockZ) {
  auto& block = alphas_[static_cast<size_t>(blockZ) * alphaBlocks_ + blockX];
  if (block.use_count() > 1) block = std::make_shared<std::vector<float>>(*block);
  return block->data();
}

AlphaGrid TerrainData::GetAlphamaps(int xBase, int zBase, int width, int height) const {
  AlphaGrid out(std::max(0, width), std::max(0, height), alphaLayers_);
  const int x0 = std::max(0, xBase), z0 = std::max(0, zBase);
  const int x1 = std::min(alphaResolution_, xBase + out.width), z1 = std::min(alphaResolution_, zBase + out.height);
  // Each row is copied in runs that stop at block borders, because texels are contiguous only
  // within a block. Columns 20 to 69 become the runs 20-31, 32-63 and 64-69. Samples off the map
  // stay 0.
  for (int z = z0; z < z1; ++z)
    for (int x = x0; x < x1;) {
      // The run of this row within one block.
      const int blockX = x / kAlphaBlock, end = std::min(x1, (blockX + 1) * kAlphaBlock);
      const float* from =
          AlphaBlock(blockX, z / kAlphaBlock) + ((z % kAlphaBlock) * kAlphaBlock + x % kAlphaBlock) * alphaLayers_;
      std::copy_n(from, (end - x) * alphaLayers_, &out.at(z - zBase, x - xBase, 0));
      x = end;
    }
  return out;
}

void TerrainData::SetAlphamaps(int xBase, int zBase, const AlphaGrid& grid) {
  int x0 = std::max(0, xBase), z0 = std::max(0, zBase);
  int x1 = std::min(alphaResolution_, xBase + grid.width), z1 = std::min(alphaResolution_, zBase + grid.height);
  // A grid with fewer layers leaves the map's remaining ones as they are, and surplus layers are
  // ignored. The weights are stored as given, neither clamped nor scaled to a sum of one.
  int layers = std::min(alphaLayers_, grid.layers);
  if (x0 >= x1 || z0 >= z1 || layers <= 0) return;
  for (int z = z0; z < z1; ++z)
    for (int x = x0; x < x1;) {
      const int blockX = x / kAlphaBlock, end = std::min(x1, (blockX + 1) * kAlphaBlock);
      // Fetched for each run; after the first run in a block the map owns it alone, so no further
      // copy is made.
      float* to = WritableAlphaBlock(blockX, z / kAlphaBlock) +
                  ((z % kAlphaBlock) * kAlphaBlock + x % kAlphaBlock) * alphaLayers_;
      for (; x < end; ++x, to += alphaLayers_)
        for (int l = 0; l < layers; ++l) to[l] = grid.at(z - zBase, x - xBase, l);
    }
  Announce({false, x0, z0, x1 - x0, z1 - z0});
}

TerrainData::AlphaKeep TerrainData::KeepAlphamaps() const {
  AlphaKeep kept;
  // Copies only the pointers. The raised use count is what makes WritableAlphaBlock copy a block
  // before its next write.
  kept.blocks_ = alphas_;
  return kept;
}

void TerrainData::RestoreAlphamaps(const AlphaKeep& kept) {
  RestoreAlphamaps(kept, 0, 0, alphaResolution_, alphaResolution_);
}

// The keep must come from this terrain, as its blocks are found by the same index.
void TerrainData::RestoreAlphamaps(const AlphaKeep& kept, int xBase, int zBase, int width, int height) {
  const int x0 = std::max(0, xBase), z0 = std::max(0, zBase);
  const int x1 = std::min(alphaResolution_, xBase + width), z1 = std::min(alphaResolution_, zBase + height);
  if (x0 >= x1 || z0 >= z1) return;
  // The ends are exclusive, so the last block is that of texel x1 - 1; with x1 at 64 it is block
  // 1, not 2.
  for (int blockZ = z0 / kAlphaBlock; blockZ <= (z1 - 1) / kAlphaBlock; ++blockZ)
    for (int blockX = x0 / kAlphaBlock; blockX <= (x1 - 1) / kAlphaBlock; ++blockX) {
      const size_t i = static_cast<size_t>(blockZ) * alphaBlocks_ + blockX;
      // The texels of this block inside the rectangle (a block may reach past the map's edge).
      const int bx0 = std::max(x0, blockX * kAlphaBlock), bx1 = std::min(x1, (blockX + 1) * kAlphaBlock);
      const int bz0 = std::max(z0, blockZ * kAlphaBlock), bz1 = std::min(z1, (blockZ + 1) * kAlphaBlock);
      // A block at the map's edge counts as whole once its texels inside the map are covered.
      const bool whole = bx0 == blockX * kAlphaBlock && bz0 == blockZ * kAlphaBlock &&
                         bx1 == std::min(alphaResolution_, (blockX + 1) * kAlphaBlock) &&
                         bz1 == std::min(alphaResolution_, (blockZ + 1) * kAlphaBlock);
      if (whole) {
        // Taking the kept pointer restores the block without copying texels and shares it with the
        // keep again.
        alphas_[i] = kept.blocks_[i];
        continue;
      }
      const float* from = kept.blocks_[i]->data();
      float* to = WritableAlphaBlock(blockX, blockZ);
      for (int z = bz0; z < bz1; ++z) {
        // The offset within a block is the same for source and target: column 40 is column 8 of
        // its block in both.
        const size_t at = (static_cast<size_t>(z % kAlphaBlock) * kAlphaBlock + bx0 % kAlphaBlock) * alphaLayers_;
        std::copy_n(from + at, static_cast<size_t>(bx1 - bx0) * alphaLayers_, to + at);
      }
    }
  Announce({false, x0, z0, x1 - x0, z1 - z0});
}

// Ids count up from 1 and are not reused, so a stale one cannot remove somebody else's listener.
int TerrainData::AddEditListener(EditListener fn) {
  listeners_.emplace_back(nextListener_, std::move(fn));
  return nextListener_++;
}

void TerrainData::RemoveEditListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void TerrainData::Announce(const TerrainEdit& edit) {
  auto copy = listeners_;  // a listener may remove itself
  // Since the copy is walked, a listener removed by another one during the round is still called
  // this once, and one added waits for the next edit.
  for (auto& [id, fn] : copy) fn(edit);
}

}  // namespace gw
