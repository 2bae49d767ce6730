/*
 * Hands a component's reflected material to the scene-wide sky on waking; the last to wake wins,
 * even with a null material.
 */
#include "platform/render/scene_sky.h"

#include "platform/render/render_settings.h"

namespace gw {

void SceneSky::Describe(Reflection<SceneSky>& r) { r.field("skybox", &SceneSky::skybox); }

void SceneSky::Awake() { RenderSettings::skybox = skybox; }

}  // namespace gw

using gw::SceneSky;
GW_REGISTER_COMPONENT(SceneSky)
