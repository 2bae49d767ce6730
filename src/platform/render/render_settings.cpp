/*
 * Starts with no sky material and a slightly bluish grey ambient light.
 */
#include "platform/render/render_settings.h"

namespace gw {

std::shared_ptr<Material> RenderSettings::skybox;
Color RenderSettings::ambientLight{0.4f, 0.42f, 0.45f, 1};

}  // namespace gw
