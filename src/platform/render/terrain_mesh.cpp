/*
 * Turns a terrain's heights and layer weights into OpenGL buffers and a texture that are drawn
 * chunk by chunk. The constructor lays out the chunks and their indices once, then fills the
 * vertices, bounds and weights through the same functions that later edits use. Edits only widen a
 * dirty rectangle through the listener; Refresh clips each rectangle, clears it and sends that
 * part again. Vertices and chunk bounds both follow from the heights, while the weight texture and
 * each chunk's onlyFirstLayer both follow from the weights, so each pair is updated together.
 */
#include "platform/render/terrain_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace gw {

namespace {
// Neighbouring chunks share their border samples: with 50 samples a side they span 0..32 and
// 32..49, the last one cut short.
constexpr int kChunkQuads = 32;

// A sample: its position, and its normal packed into 10-bit signed fractions (plenty for light).
struct Vertex {
  float x, y, z;
  uint32_t normal;
};
static_assert(sizeof(Vertex) == 16);

// Each part is a 10-bit two's complement number, x lowest: 1 becomes 511, and -1 becomes -511,
// which the mask turns into 0x201. Without the mask a negative part would spill its sign bits over
// the parts above it. The top two bits stay 0.
uint32_t PackNormal(const Vector3& n) {
  auto part = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 511.0f)) & 0x3ffu; };
  return part(n.x) | part(n.y) << 10 | part(n.z) << 20;
}
}  // namespace

// The resolution, size and skirt depth are taken from the data once, here. The chunks must exist
// before UpdateBounds and UploadWeights run, since both write into them. The skirt is 5% of the
// terrain's height but at least 1: a height of 100 gives 5.
TerrainMesh::TerrainMesh(const std::shared_ptr<TerrainData>& data)
    : data_(data), n_(data->heightmapResolution()), size_(data->size()), skirt_(std::max(1.0f, data->size().y * 0.05f)) {
  const TerrainData& s = *data;
  // The listener only notes the rectangle and makes no GL call; the sending waits for Refresh.
  listener_ = data->AddEditListener([this](const TerrainEdit& e) {
    (e.heights ? dirtyHeights_ : dirtyWeights_).Add(e);
  });
  // Each sample is followed by its lowered copy, so a chunk's indices, counted from its first
  // sample, fit in 16 bits.
  std::vector<uint16_t> indices;
  const uint16_t lowered = 1;
  for (int cz = 0; cz < n_ - 1; cz += kChunkQuads)
    for (int cx = 0; cx < n_ - 1; cx += kChunkQuads) {
      Chunk c{{}, {}, cx, cz, std::min(cx + kChunkQuads, n_ - 1), std::min(cz + kChunkQuads, n_ - 1), {}, {}};
      c.baseVertex = 2 * (cz * n_ + cx);
      // Rows lie n_ samples apart even inside a chunk, so the largest index grows with the map: 2
      // * (32 * n_ + 32) + 1 has to stay within 65535. With 513 samples a side it is 32897.
      auto at = [&](int x, int z) { return static_cast<uint16_t>(2 * ((z - c.z0) * n_ + (x - c.x0))); };
      for (int lod = 0; lod < kLods; ++lod) {
        const int step = 1 << lod;
        c.first[lod] = static_cast<GLsizei>(indices.size());
        // The last step is shortened to land on the chunk's edge, whatever the level: from 32 to
        // 49 in steps of 8 it visits 32, 40, 48 and 49.
        auto next = [step](int v, int end) { return std::min(v + step, end); };
        for (int z = c.z0; z < c.z1; z = next(z, c.z1))
          for (int x = c.x0; x < c.x1; x = next(x, c.x1)) {
            uint16_t a = at(x, z), b = at(next(x, c.x1), z), d = at(x, next(z, c.z1)), e = at(next(x, c.x1), next(z, c.z1));
            // Up-facing: cross(b − a, c − a) points along +y in this winding.
            indices.insert(indices.end(), {a, d, e, a, e, b});
          }
        // Skirts hang from the chunk's edges to hide the cracks next to a chunk of another
        // detail; drawn from both sides.
        auto skirt = [&](uint16_t p, uint16_t q) {
          const uint16_t pl = p + lowered, ql = q + lowered;
          indices.insert(indices.end(), {p, q, ql, p, ql, pl});
          // The same two triangles wound the other way, so one side shows even when back faces are
          // culled.
          indices.insert(indices.end(), {p, ql, q, p, pl, ql});
        };
        for (int x = c.x0; x < c.x1; x = next(x, c.x1)) {
          skirt(at(x, c.z0), at(next(x, c.x1), c.z0));
          skirt(at(x, c.z1), at(next(x, c.x1), c.z1));
        }
        for (int z = c.z0; z < c.z1; z = next(z, c.z1)) {
          skirt(at(c.x0, z), at(c.x0, next(z, c.z1)));
          skirt(at(c.x1, z), at(c.x1, next(z, c.z1)));
        }
        // A full chunk takes 7680 indices at level 0 (6144 surface, 1536 skirt) and 288 at level 3
        // (96 and 192).
        c.count[lod] = static_cast<GLsizei>(indices.size()) - c.first[lod];
      }
      chunks_.push_back(c);
    }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Two copies of the grid, pair by pair: the surface, and the same points lowered for the skirts.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(2 * static_cast<size_t>(n_) * n_ * sizeof(Vertex)), nullptr,
               GL_DYNAMIC_DRAW);
  const Rect all{0, 0, n_ - 1, n_ - 1};
  Send(s, all);
  UpdateBounds(s, all);
  // The vertex array records this binding, so it has to be made while vao_ is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glBindVertexArray(0);

  glGenTextures(1, &weights_);
  glBindTexture(GL_TEXTURE_2D, weights_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, s.alphamapWidth(), s.alphamapHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The texture has no mipmaps, and GL's default minifying filter would need them.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  UploadWeights(s, {0, 0, s.alphamapWidth() - 1, s.alphamapHeight() - 1});
}

TerrainMesh::~TerrainMesh() {
  // The listener holds a pointer to this mesh, so it must go first if the data outlives the mesh.
  if (auto data = data_.lock()) data->RemoveEditListener(listener_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ebo_);
  glDeleteTextures(1, &weights_);
}

// Expects r to lie inside the grid, and leaves vbo_ bound, which the constructor's attribute setup
// relies on.
void TerrainMesh::Send(const TerrainData& s, const Rect& r) {
  const float* h = s.heightData();
  const float dx = size_.x / static_cast<float>(n_ - 1), dz = size_.z / static_cast<float>(n_ - 1);
  auto at = [&](int x, int z) { return h[std::clamp(z, 0, n_ - 1) * n_ + std::clamp(x, 0, n_ - 1)] * size_.y; };
  // Row by row, made here and sent: the buffer holds the only copy.
  const size_t rowLength = static_cast<size_t>(r.x1 - r.x0 + 1);
  std::vector<Vertex> row(2 * rowLength);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  for (int z = r.z0; z <= r.z1; ++z) {
    for (int x = r.x0; x <= r.x1; ++x) {
      // The slope comes from the neighbours on both sides: heights 3 and 1 around a sample, 1
      // apart, give (3 - 1) / 2 = 1, a normal leaning towards the lower side. At the map's rim the
      // clamp in `at` keeps the reads inside the array.
      Vector3 normal = glm::normalize(Vector3((at(x - 1, z) - at(x + 1, z)) / (2 * dx), 1,
                                              (at(x, z - 1) - at(x, z + 1)) / (2 * dz)));
      Vertex* pair = &row[2 * static_cast<size_t>(x - r.x0)];
      pair[0] = {static_cast<float>(x) * dx, at(x, z), static_cast<float>(z) * dz, PackNormal(normal)};
      pair[1] = pair[0];
      pair[1].y -= skirt_;
    }
    const size_t first = 2 * (static_cast<size_t>(z) * n_ + r.x0);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(Vertex)),
                    static_cast<GLsizeiptr>(row.size() * sizeof(Vertex)), row.data());
  }
}

void TerrainMesh::DrawChunk(const Chunk& c, int lod) const {
  // The offset is in bytes while first counts indices; baseVertex is added after the 16-bit index
  // is read, which lets it reach any part of the grid.
  glDrawElementsBaseVertex(GL_TRIANGLES, c.count[lod], GL_UNSIGNED_SHORT,
                           reinterpret_cast<void*>(static_cast<size_t>(c.first[lod]) * sizeof(uint16_t)), c.baseVertex);
}

void TerrainMesh::UpdateBounds(const TerrainData& s, const Rect& r) {
  const float* h = s.heightData();
  for (Chunk& c : chunks_) {
    // The ranges are inclusive, so an edit on a shared border updates the chunks on both sides.
    if (c.z1 < r.z0 || c.z0 > r.z1 || c.x1 < r.x0 || c.x0 > r.x1) continue;
    // The whole chunk is scanned, not just r, because an edit may have lowered its former peak or
    // filled its lowest point.
    float lo = 1e30f, hi = -1e30f;
    for (int z = c.z0; z <= c.z1; ++z)
      for (int x = c.x0; x <= c.x1; ++x) {
        float y = h[static_cast<size_t>(z) * n_ + x] * size_.y;
        lo = std::min(lo, y);
        hi = std::max(hi, y);
      }
    const float dx = size_.x / static_cast<float>(n_ - 1), dz = size_.z / static_cast<float>(n_ - 1);
    // The skirt's depth is included, or a chunk could be culled while its skirt is still in view.
    c.lo = Vector3(static_cast<float>(c.x0) * dx, lo - skirt_, static_cast<float>(c.z0) * dz);
    c.hi = Vector3(static_cast<float>(c.x1) * dx, hi, static_cast<float>(c.z1) * dz);
  }
}

void TerrainMesh::UploadWeights(const TerrainData& s, const Rect& r) {
  const int layers = std::min(s.alphamapLayers(), 4);
  AlphaGrid part = s.GetAlphamaps(r.x0, r.z0, r.x1 - r.x0 + 1, r.z1 - r.z0 + 1);
  // Starts at zero, so channels without a layer weigh nothing; layers past the fourth are left
  // out.
  std::vector<uint8_t> texels(static_cast<size_t>(part.width) * part.height * 4, 0);
  for (int row = 0; row < part.height; ++row)
    for (int x = 0; x < part.width; ++x)
      for (int l = 0; l < layers; ++l)
        texels[(static_cast<size_t>(row) * part.width + x) * 4 + l] =
            static_cast<uint8_t>(std::clamp(part.at(row, x, l), 0.0f, 1.0f) * 255 + 0.5f);
  glBindTexture(GL_TEXTURE_2D, weights_);
  glTexSubImage2D(GL_TEXTURE_2D, 0, r.x0, r.z0, part.width, part.height, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  UpdateLayersUsed(s, r);
}

void TerrainMesh::UpdateLayersUsed(const TerrainData& s, const Rect& r) {
  const int layers = std::min(s.alphamapLayers(), 4), w = s.alphamapWidth(), h = s.alphamapHeight();
  // The texels a chunk's filtered reads reach: those under its samples and one more each side.
  auto texel = [](int sample, int samples, int texels) {
    // The left one of the two texels that a linear read at this sample blends. With 513 samples
    // and 512 texels, sample 32 falls at 31.5 and gives 31, so a chunk over 32..64 reaches texels
    // 30 to 65.
    return static_cast<int>(std::floor(static_cast<float>(sample) / static_cast<float>(samples - 1) * texels - 0.5f));
  };
  for (Chunk& c : chunks_) {
    Rect reach{std::max(0, texel(c.x0, n_, w) - 1), std::max(0, texel(c.z0, n_, h) - 1),
               std::min(w - 1, texel(c.x1, n_, w) + 2), std::min(h - 1, texel(c.z1, n_, h) + 2)};
    if (reach.z1 < r.z0 || reach.z0 > r.z1 || reach.x1 < r.x0 || reach.x0 > r.x1) continue;
    AlphaGrid part = s.GetAlphamaps(reach.x0, reach.z0, reach.x1 - reach.x0 + 1, reach.z1 - reach.z0 + 1);
    // Read afresh over the whole reach, so the flag can also return to true once another layer is
    // gone. The test below has to round as UploadWeights does, or a chunk could lose a layer that
    // the texture still shows.
    c.onlyFirstLayer = true;
    // A weight that rounds to 0 in the weight map adds nothing.
    for (int row = 0; row < part.height && c.onlyFirstLayer; ++row)
      for (int x = 0; x < part.width; ++x)
        for (int l = 1; l < layers; ++l)
          if (part.at(row, x, l) * 255 + 0.5f >= 1) c.onlyFirstLayer = false;
  }
}

// Edits made between two calls merge into one bounding rectangle, so two small ones in opposite
// corners send everything between them.
void TerrainMesh::Refresh(const TerrainData& s) {
  if (!dirtyHeights_.empty()) {
    // The normals of the samples beside an edit change too.
    Rect r{std::max(0, dirtyHeights_.x0 - 1), std::max(0, dirtyHeights_.z0 - 1), std::min(n_ - 1, dirtyHeights_.x1 + 1),
           std::min(n_ - 1, dirtyHeights_.z1 + 1)};
    dirtyHeights_ = {};
    Send(s, r);
    UpdateBounds(s, r);
  }
  if (!dirtyWeights_.empty()) {
    Rect r{std::max(0, dirtyWeights_.x0), std::max(0, dirtyWeights_.z0), std::min(s.alphamapWidth() - 1, dirtyWeights_.x1),
           std::min(s.alphamapHeight() - 1, dirtyWeights_.z1)};
    dirtyWeights_ = {};
    // Clipping can leave nothing when the edit lay outside the weight map.
    if (r.x0 <= r.x1 && r.z0 <= r.z1) UploadWeights(s, r);
  }
}

}  // namespace gw
