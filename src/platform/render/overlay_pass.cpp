/*
 * Draws flat quads, placed in screen pixels, over whatever the bound frame buffer holds. Draw
 * turns each quad into six vertices, uploads them together, then issues one draw per stretch of
 * quads sharing a texture. CreateTexture keeps its ids in a set, which tells known ids from
 * unknown ones and lists what the destructor deletes. After drawing, depth testing and culling are
 * on and blending is off, whatever they were before.
 */
#include "platform/render/overlay_pass.h"

#include <cmath>

namespace gw {

namespace {

// Pixel y runs down and clip space up, hence the flip: on a screen 600 high, y = 0 gives 1, 300
// gives 0 and 600 gives -1.
const char* kVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* kFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = vColor * texture(uTex, vUv); }
)";

// Position 2, uv 2, colour 4; the attribute offsets and the order Draw writes must agree with
// this.
constexpr int kFloatsPerVertex = 8;

}  // namespace

OverlayPass::OverlayPass() : program_(kVs, kFs) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  const uint8_t white[4] = {255, 255, 255, 255};
  // Joins textures_ like the rest, so the destructor needs no separate delete.
  white_ = CreateTexture(1, 1, white, false);
}

OverlayPass::~OverlayPass() {
  for (GLuint t : textures_) glDeleteTextures(1, &t);
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &buffer_);
}

gfx::TextureId OverlayPass::CreateTexture(int w, int h, const uint8_t* pixels, bool alphaOnly) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // Rows of one-byte pixels are packed tight; with the default of 4, a row 5 wide would be read as
  // 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (alphaOnly) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    // Sampling gives white with the stored byte as alpha, so one shader serves masks and pictures
    // alike.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  textures_.insert(t);
  return t;
}

// Ids handed out before the renderer existed (or by nobody) draw as plain colour.
GLuint OverlayPass::TextureFor(gfx::TextureId id) const { return textures_.count(id) ? id : white_; }

void OverlayPass::Draw(const std::vector<gfx::Quad2D>& quads, int screenWidth, int screenHeight) {
  if (quads.empty()) return;
  vertices_.clear();
  for (const gfx::Quad2D& q : quads) {
    float cx = q.x + q.w / 2, cy = q.y + q.h / 2;
    float a = q.rotationDegrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    const float corners[6][4] = {{0, 0, q.u0, q.v0}, {1, 0, q.u1, q.v0}, {1, 1, q.u1, q.v1},
                                 {0, 0, q.u0, q.v0}, {1, 1, q.u1, q.v1}, {0, 1, q.u0, q.v1}};
    for (auto& k : corners) {
      // Turned about the quad's centre; with y downwards a positive angle is clockwise: at 90
      // degrees (1, 0) becomes (0, 1), from right to down.
      float dx = q.x + k[0] * q.w - cx, dy = q.y + k[1] * q.h - cy;
      vertices_.insert(vertices_.end(), {cx + dx * c - dy * s, cy + dx * s + dy * c, k[2], k[3], q.color.r, q.color.g,
                                         q.color.b, q.color.a});
    }
  }
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
               GL_STREAM_DRAW);
  program_.Use();
  program_.Set("uScreen", Vector2(static_cast<float>(screenWidth), static_cast<float>(screenHeight)));
  program_.Set("uTex", 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque buffer stays opaque: 0.5 over 1 gives 0.5 + 0.5 *
  // 1 = 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  // Consecutive quads with the same texture go in one draw; the order is kept.
  for (size_t start = 0; start < quads.size();) {
    size_t end = start + 1;
    while (end < quads.size() && quads[end].texture == quads[start].texture) ++end;
    glBindTexture(GL_TEXTURE_2D, TextureFor(quads[start].texture));
    // Vertices lie in quad order, six each, so quads 2 to 4 are vertices 12 to 29.
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6), static_cast<GLsizei>((end - start) * 6));
    start = end;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace gw
