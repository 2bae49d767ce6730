#pragma once
// Which of the 32 object layers collide with which. Symmetric; every pair collides at first.
#include <array>
#include <cstdint>

namespace gw {

class LayerMatrix {
 public:
  LayerMatrix() { rows_.fill(~0u); }

  void Set(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (collide) {
      rows_[a] |= 1u << b;
      rows_[b] |= 1u << a;
    } else {
      rows_[a] &= ~(1u << b);
      rows_[b] &= ~(1u << a);
    }
  }
  bool Collides(int a, int b) const { return (rows_[a & 31] >> (b & 31)) & 1u; }
  // The layers that any layer of the set `layers` collides with.
  uint32_t MaskFor(uint32_t layers) const {
    uint32_t mask = 0;
    for (int i = 0; i < 32; ++i)
      if ((layers >> i) & 1u) mask |= rows_[i];
    return mask;
  }

 private:
  std::array<uint32_t, 32> rows_;
};

}  // namespace gw
