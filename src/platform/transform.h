#pragma once
#include <string>
#include <vector>

#include "platform/math.h"

namespace gw {

class GameObject;

// Position, rotation and scale in the world.
struct WorldPose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

// Position, rotation and scale relative to the parent; world values are derived on demand.
class Transform {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}
  // Parents and children point at this object by address; a copy would name a parent whose child
  // list does not hold it.
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return gameObject_; }

  // May be written directly, as nothing derived from these three is stored.
  Vector3 localPosition{0, 0, 0};
  Quaternion localRotation = kIdentity;
  Vector3 localScale{1, 1, 1};

  Vector3 position() const;
  void SetPosition(const Vector3& world);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);
  Vector3 lossyScale() const;
  // The three above from one walk up the parents (each of them walks it again), to the bit.
  WorldPose worldPose() const;

  // Forward is +Z, right is +X and up is +Y, turned by the world rotation and not scaled.
  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

  glm::mat4 localToWorldMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  // Rotation only: a direction keeps its length whatever the scale, and position plays no part.
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const;

  // Turns about an axis given in the object's own frame.
  void Rotate(const Vector3& axis, float degrees);
  void Rotate(const Vector3& eulerDegrees);
  void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
  void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3(0, 1, 0));

  Transform* parent() const { return parent_; }
  // Keeps the world pose by default, like re-parenting in an editor.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // A live view of the list: SetParent on a child changes it, so loop over a copy when moving
  // children.
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(const std::string& relativePath) const;
  Transform* root();
  bool IsChildOf(const Transform* other) const;
  int GetSiblingIndex() const;

 private:
  friend class GameObject;
  GameObject* gameObject_;
  // Null for a root. SetParent changes it together with the parent's children_, and the two must
  // agree.
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

// One object's world pose, worked out again only when a link of its chain to the root has
// changed since the last look: the object's or a parent's local values, or who the parents are.
// Checking the chain costs a fraction of walking it with the arithmetic.
class WatchedPose {
 public:
  // The pose worldPose() gives now, to the bit.
  const WorldPose& Of(const Transform& t);

 private:
  struct Link {
    const Transform* transform;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  bool Unchanged(const Transform& t) const;

  std::vector<Link> chain_;  // the object first, the root last
  WorldPose pose_;
};

}  // namespace gw
