/*
 * Holds the off-screen images a frame passes through on its way to the window. Bind makes the
 * scene buffer, with colour and depth, the drawing target; SmoothEdges filters its colour into a
 * second buffer; CopyToWindow or Read then takes the result from there. That order matters,
 * because both of the last two see only the smoothed image, never the raw scene. Everything here
 * needs a current OpenGL context, the destructor included.
 */
#include "platform/render/frame_target.h"

#include <cstring>
#include <string>
#include <stdexcept>

namespace gw {

namespace {

const char* kVs = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Fast approximate anti-aliasing: where the brightness changes sharply, blend along the edge
// rather than across it, a pixel or so either way.
const char* kFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uPixel;
out vec4 oColor;
const vec3 kLuma = vec3(0.299, 0.587, 0.114);
void main() {
  // The four diagonal neighbours and the pixel itself, read exactly; only an edge pays for more.
  ivec2 p = ivec2(gl_FragCoord.xy);
  vec3 m = texelFetch(uScene, p, 0).rgb;
  float lNw = dot(texelFetch(uScene, p + ivec2(-1, 1), 0).rgb, kLuma);
  float lNe = dot(texelFetch(uScene, p + ivec2(1, 1), 0).rgb, kLuma);
  float lSw = dot(texelFetch(uScene, p + ivec2(-1, -1), 0).rgb, kLuma);
  float lSe = dot(texelFetch(uScene, p + ivec2(1, -1), 0).rgb, kLuma);
  float lM = dot(m, kLuma);
  float lMin = min(lM, min(min(lNw, lNe), min(lSw, lSe)));
  float lMax = max(lM, max(max(lNw, lNe), max(lSw, lSe)));
  if (lMax - lMin < max(0.05, lMax * 0.15)) {
    oColor = vec4(m, 1.0);
    return;
  }
  // Blend along the edge: two filtered reads a third of the way either side.
  vec2 dir = vec2(-((lNw + lNe) - (lSw + lSe)), (lNw + lSw) - (lNe + lSe));
  float reduce = max((lNw + lNe + lSw + lSe) * 0.03125, 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-8.0), vec2(8.0)) * uPixel;
  vec3 a = 0.5 * (texture(uScene, vUv - dir / 6.0).rgb + texture(uScene, vUv + dir / 6.0).rgb);
  oColor = vec4(a, 1.0);
}
)";

// The pixels are undefined until something is drawn. The linear minifying filter is needed because
// the default expects mipmaps, which this texture lacks, and clamping keeps reads at the border
// from wrapping to the opposite edge. The texture is left bound.
GLuint ColorTexture(int width, int height) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

// Checks whichever frame buffer is bound, so it has to follow the attachments directly, before
// another one is bound.
void Complete(const char* what) {
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error(std::string("the ") + what + " frame buffer cannot be made complete");
}

}  // namespace

// The triangle's corners come from gl_VertexID, so the vertex array holds no attributes, but the
// core profile still requires one to be bound when drawing. It does not depend on the size and
// outlives every Release.
FrameTarget::FrameTarget() : smooth_(kVs, kFs) { glGenVertexArrays(1, &vao_); }

FrameTarget::~FrameTarget() {
  Release();
  glDeleteVertexArrays(1, &vao_);
}

// OpenGL ignores the name 0 when deleting, so this also works before the first Bind. Zeroing the
// names makes a repeated call harmless and makes the next Bind rebuild.
void FrameTarget::Release() {
  glDeleteFramebuffers(1, &scene_);
  glDeleteTextures(1, &sceneColor_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteFramebuffers(1, &shown_);
  glDeleteTextures(1, &shownColor_);
  scene_ = sceneColor_ = depth_ = shown_ = shownColor_ = 0;
}

// Buffers are rebuilt only on the first call or when the size changes; otherwise this just binds.
// It neither clears nor sets the viewport, which stay with the caller.
void FrameTarget::Bind(int width, int height) {
  if (width != width_ || height != height_ || !scene_) {
    Release();
    width_ = width;
    height_ = height;
    sceneColor_ = ColorTexture(width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &scene_);
    glBindFramebuffer(GL_FRAMEBUFFER, scene_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    Complete("scene");
    // The second buffer gets no depth attachment, since the smoothing pass draws with the depth
    // test off. It is a separate texture because a shader must not sample the image it is drawing
    // into.
    shownColor_ = ColorTexture(width, height);
    glGenFramebuffers(1, &shown_);
    glBindFramebuffer(GL_FRAMEBUFFER, shown_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, shownColor_, 0);
    Complete("shown");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, scene_);
}

// Depth test and culling are switched on again at the end whatever they were before, while
// blending stays off and the smoothed buffer stays bound.
void FrameTarget::SmoothEdges() {
  glBindFramebuffer(GL_FRAMEBUFFER, shown_);
  // Covers the whole image, as a smaller viewport left by a camera would smooth only part of it.
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  smooth_.Use();
  smooth_.Set("uScene", 0);
  smooth_.Set("uPixel", Vector2(1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_)));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sceneColor_);
  glBindVertexArray(vao_);
  // Vertices 0, 1 and 2 land at (−1, −1), (3, −1) and (−1, 3), one triangle that covers the screen
  // without a diagonal seam.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
}

// Stretches the image when the sizes differ: 1280×720 into 1920×1080 is scaled by 1.5 with linear
// filtering. Afterwards the window is bound for both reading and drawing.
void FrameTarget::CopyToWindow(int windowWidth, int windowHeight) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, shown_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Before any buffer exists the image comes back with zeroed pixels. The read binding and the pack
// alignment stay changed after a real read.
PixelImage FrameTarget::Read() const {
  PixelImage img;
  img.width = width_;
  img.height = height_;
  img.rgba.resize(static_cast<size_t>(width_) * height_ * 4);
  if (!shown_) return img;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, shown_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<uint8_t> bottomUp(img.rgba.size());
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // OpenGL counts rows from the bottom; images count them from the top.
  const size_t row = static_cast<size_t>(width_) * 4;
  // With a height of 720, image row 0 takes OpenGL row 719 and image row 719 takes row 0.
  for (int y = 0; y < height_; ++y)
    std::memcpy(&img.rgba[y * row], &bottomUp[(height_ - 1 - y) * row], row);
  return img;
}

}  // namespace gw
