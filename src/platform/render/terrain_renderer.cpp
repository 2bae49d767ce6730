/*
 * Exposes the terrain component's two fields to reflection and keeps the list the terrain pass
 * walks: enabling adds the component to it and disabling takes it out.
 */
#include "platform/render/terrain_renderer.h"

#include "platform/render/active_list.h"

namespace gw {

void TerrainRenderer::Describe(Reflection<TerrainRenderer>& r) {
  r.field("terrainData", &TerrainRenderer::terrainData).field("layers", &TerrainRenderer::layers);
}
GW_REGISTER_COMPONENT(TerrainRenderer)

void TerrainRenderer::OnEnable() { ActiveList<TerrainRenderer>::Add(this); }
void TerrainRenderer::OnDisable() { ActiveList<TerrainRenderer>::Remove(this); }
const std::vector<TerrainRenderer*>& TerrainRenderer::All() { return ActiveList<TerrainRenderer>::Items(); }

}  // namespace gw
