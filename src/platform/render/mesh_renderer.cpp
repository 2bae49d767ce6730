/*
 * Names the renderer's fields for scene files and keeps the list that MeshPass::Collect walks: a
 * renderer joins it when enabled and leaves when disabled, so disabled ones are not drawn.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/render/active_list.h"

namespace gw {

void MeshRenderer::Describe(Reflection<MeshRenderer>& r) {
  r.field("mesh", &MeshRenderer::mesh).field("material", &MeshRenderer::material).field("castShadows",
                                                                                      &MeshRenderer::castShadows);
}
GW_REGISTER_COMPONENT(MeshRenderer)

void MeshRenderer::OnEnable() { ActiveList<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { ActiveList<MeshRenderer>::Remove(this); }
const std::vector<MeshRenderer*>& MeshRenderer::All() { return ActiveList<MeshRenderer>::Items(); }

}  // namespace gw
