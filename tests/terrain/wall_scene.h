#pragma once
// The play scene with physics, for bricks, bushes and the machine parts that knock them.
#include <memory>
#include <string>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "tasks/play_scene.h"
#include "terrain/dwg_collider_enabler.h"

namespace gw::test {

class WallScene : public PlayScene {
 protected:
  void SetUp() override {
    PlayScene::SetUp();
    w.engine.AddSubsystem(std::make_unique<PhysicsWorld>());
  }
  // A standing piece: held still, tagged "Destructible", its trigger the size of a brick, a child
  // (the leaves of a bush). Built off and woken after the level is set, as a scene load does.
  GameObject* Piece(const Vector3& at, bool withBody = true, bool trigger = true) {
    GameObject* go = Make("Brick" + std::to_string(++pieces), nullptr, false);
    go->SetTag("Destructible");
    go->transform().SetPosition(at);
    if (withBody) go->AddComponent<Rigidbody>()->isKinematic = true;
    auto* box = go->AddComponent<BoxCollider>();
    box->size = {0.5f, 0.25f, 0.25f};
    box->isTrigger = trigger;
    go->AddComponent<MeshRenderer>();
    go->AddComponent<DWGColliderEnabler>();
    Make("Leaves", go);
    go->SetActive(true);
    return go;
  }
  // A machine part on a layer, placed away from everything; Touch moves it onto a point.
  GameObject* Part(int layer, const Vector3& at = {0, -50, 0}, const Vector3& size = {1, 1, 1}) {
    GameObject* go = Make("Part" + std::to_string(layer));
    go->layer = layer;
    go->transform().SetPosition(at);
    go->AddComponent<BoxCollider>()->size = size;
    return go;
  }
  void Touch(GameObject* part, const Vector3& at) {
    part->transform().SetPosition(at);
    w.Seconds(0.05);
  }
  int pieces = 0;
};

}  // namespace gw::test
