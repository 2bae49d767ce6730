#pragma once
// A world with physics for tests: one physics step per frame, and helpers to build bodies,
// colliders and a component that records the contact reports it receives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace gw::test {

// Records "label:Kind:other" per report, with the physics step it arrived in.
class ContactProbe : public Behaviour {
 public:
  struct Entry {
    std::string text;
    int step;
    Collision collision;
  };
  std::string label = "probe";
  std::vector<Entry>* log = nullptr;
  int* step = nullptr;

  void OnTriggerEnter(Collider* c) override { Add("TriggerEnter", c); }
  void OnTriggerStay(Collider* c) override { Add("TriggerStay", c); }
  void OnTriggerExit(Collider* c) override { Add("TriggerExit", c); }
  void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", c.collider, c); }

 private:
  void Add(const char* kind, Collider* other, const Collision& c = {}) {
    if (log) log->push_back({label + ":" + kind + ":" + other->gameObject()->name, step ? *step : 0, c});
  }
};

// Counts the physics steps, so reports can be matched to them.
class StepCounter : public Behaviour {
 public:
  int* step = nullptr;
  void FixedUpdate() override { ++*step; }
};

// Moves its object at a constant velocity: a dynamic body by velocity, a kinematic one by
// MovePosition, an object without a body by its transform.
class Mover : public Behaviour {
 public:
  Vector3 velocity{0, 0, 0};
  void FixedUpdate() override {
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (rb && !rb->isKinematic) rb->SetVelocity(velocity);
    else if (rb) rb->MovePosition(transform()->position() + velocity * Time::fixedDeltaTime);
    else transform()->Translate(velocity * Time::fixedDeltaTime);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  Engine engine{EngineOptions{true, 0.02f, 8}};
  PhysicsWorld* physics = engine.AddSubsystem(std::make_unique<PhysicsWorld>());
  std::vector<ContactProbe::Entry> log;
  int step = 0;

  PhysicsTest() { engine.CreateObject("StepCounter")->AddComponent<StepCounter>()->step = &step; }

  GameObject* Object(const std::string& name, const Vector3& pos, GameObject* parent = nullptr) {
    GameObject* go = engine.CreateObject(name, parent ? &parent->transform() : nullptr);
    go->transform().SetPosition(pos);
    return go;
  }
  BoxCollider* Box(GameObject* go, const Vector3& size, bool trigger = false) {
    auto* b = go->AddComponent<BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return b;
  }
  Rigidbody* Body(GameObject* go, float mass = 1, bool kinematic = false) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->mass = mass;
    rb->isKinematic = kinematic;
    return rb;
  }
  GameObject* Ground(float top = 0, const Vector3& size = {50, 1, 50}) {
    GameObject* g = Object("Ground", {0, top - size.y / 2, 0});
    Box(g, size);
    return g;
  }
  ContactProbe* Probe(GameObject* go, const std::string& label) {
    auto* p = go->AddComponent<ContactProbe>();
    p->label = label;
    p->log = &log;
    p->step = &step;
    return p;
  }
  void Steps(int n) { engine.StepFrames(n); }
  int Count(const std::string& text) const {
    int n = 0;
    for (auto& e : log) n += e.text == text;
    return n;
  }
  int First(const std::string& text) const {
    for (size_t i = 0; i < log.size(); ++i)
      if (log[i].text == text) return static_cast<int>(i);
    return -1;
  }
  int Last(const std::string& text) const {
    for (size_t i = log.size(); i-- > 0;)
      if (log[i].text == text) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace gw::test
