/*
 * Keeps the painters, the queued quads and the texture uploader in one shared state, created on
 * first use.
 */
#include "platform/gfx/overlay.h"

#include <algorithm>
#include <utility>

namespace gw::gfx {

namespace {
struct State {
  std::vector<std::pair<int, Overlay::Painter>> painters;
  std::vector<Quad2D> pending;
  Overlay::Uploader uploader;
  int nextPainter = 1;
  TextureId nextFakeTexture = 1;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

int Overlay::AddPainter(Painter p) {
  int id = S().nextPainter++;
  S().painters.emplace_back(id, std::move(p));
  return id;
}

void Overlay::RemovePainter(int id) {
  auto& v = S().painters;
  v.erase(std::remove_if(v.begin(), v.end(), [id](auto& e) { return e.first == id; }), v.end());
}

void Overlay::RunPainters() {
  // A painter may add or remove painters while running; on a copy, a removed one still runs in
  // this pass and a new one waits for the next.
  auto copy = S().painters;
  for (auto& [id, p] : copy) p();
}

void Overlay::Submit(const Quad2D& q) { S().pending.push_back(q); }
std::vector<Quad2D>& Overlay::Pending() { return S().pending; }
void Overlay::SetUploader(Uploader u) { S().uploader = std::move(u); }

TextureId Overlay::CreateTexture(int w, int h, const uint8_t* pixels, bool alphaOnly) {
  if (S().uploader) return S().uploader(w, h, pixels, alphaOnly);
  // Counts from 1, as 0 means no texture.
  return S().nextFakeTexture++;
}

}  // namespace gw::gfx
