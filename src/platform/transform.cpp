/*
 * Derives world position, rotation and scale from local values by following parent links to the
 * root, and converts world values back to local ones when they are set. A Transform stores no
 * world values, so a write to a local field shows in the object and its descendants at the next
 * read. WatchedPose sits on top: it keeps a copy of the chain's local values and reuses its last
 * pose while they still match. SetParent edits both ends of a link, parent_ and the parent's
 * children_, which must agree.
 */
#include "platform/transform.h"

#include <algorithm>
#include <string_view>

#include "platform/game_object.h"

namespace gw {

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

// Writes only localPosition. On an axis where a parent's scale is 0 the inverse gives 0, so the
// requested position may not be reached there.
void Transform::SetPosition(const Vector3& world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
  // Since world = parent * local, local = inverse(parent) * world. Normalizing stops rounding
  // errors from building up over repeated sets.
  localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : glm::normalize(world);
}

Vector3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation); }
void Transform::SetLocalEulerAngles(const Vector3& d) { localRotation = QuatFromEuler(d); }
Vector3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }
void Transform::SetEulerAngles(const Vector3& d) { SetRotation(QuatFromEuler(d)); }

// A per-axis product that ignores the rotations between links. The skew of a rotated child under
// an unevenly scaled parent appears only in localToWorldMatrix.
Vector3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale : localScale;
}

WorldPose Transform::worldPose() const {
  constexpr int kDeepest = 64;
  const Transform* chain[kDeepest];  // this object first, the root last
  int depth = 0;
  for (const Transform* t = this; t; t = t->parent_) {
    // The array holds 64 links; a deeper chain falls back to the recursive accessors, which have
    // no such limit.
    if (depth == kDeepest) return {position(), rotation(), lossyScale()};
    chain[depth++] = t;
  }
  // The same operations in the same order as the accessors: points go up from this object,
  // rotations and scales are multiplied from the root down.
  WorldPose w{localPosition, chain[depth - 1]->localRotation, chain[depth - 1]->localScale};
  for (int i = 1; i < depth; ++i)
    w.position = chain[i]->localRotation * (chain[i]->localScale * w.position) + chain[i]->localPosition;
  // Starts below the root, whose rotation and scale already seed w.
  for (int i = depth - 2; i >= 0; --i) {
    w.rotation = w.rotation * chain[i]->localRotation;
    w.scale = w.scale * chain[i]->localScale;
  }
  return w;
}

// Stored pointers are only compared, never followed; the values come from the live chain. Before
// the first Of the chain is empty, so this returns false and the pose gets computed.
bool WatchedPose::Unchanged(const Transform& t) const {
  size_t i = 0;
  for (const Transform* at = &t; at; at = at->parent(), ++i) {
    if (i == chain_.size()) return false;
    const Link& l = chain_[i];
    if (l.transform != at || l.position != at->localPosition || l.rotation != at->localRotation ||
        l.scale != at->localScale)
      return false;
  }
  // A shorter live chain, as after moving to the root, matches link by link but ends early; the
  // count catches it.
  return i == chain_.size();
}

// The returned reference is to this watcher's own pose, which a later call overwrites.
const WorldPose& WatchedPose::Of(const Transform& t) {
  if (Unchanged(t)) return pose_;
  chain_.clear();
  for (const Transform* at = &t; at; at = at->parent())
    chain_.push_back({at, at->localPosition, at->localRotation, at->localScale});
  pose_ = t.worldPose();
  return pose_;
}

glm::mat4 Transform::localToWorldMatrix() const {
  glm::mat4 local = glm::translate(glm::mat4(1), localPosition) * glm::mat4_cast(localRotation) *
                    glm::scale(glm::mat4(1), localScale);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  Vector3 local = localRotation * (localScale * p) + localPosition;
  return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  // Undoes the outermost parent first, then this link's offset, rotation and scale, the reverse of
  // TransformPoint. With offset 10, scale 2 and no rotation, 14 becomes (14 - 10) / 2 = 2.
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector3 unrotated = glm::inverse(localRotation) * (p - localPosition);
  auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {safeDiv(unrotated.x, localScale.x), safeDiv(unrotated.y, localScale.y), safeDiv(unrotated.z, localScale.z)};
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::Rotate(const Vector3& axis, float degrees) {
  localRotation = glm::normalize(localRotation * AngleAxis(degrees, axis));
}

void Transform::Rotate(const Vector3& e) {
  localRotation = glm::normalize(localRotation * QuatFromEuler(e));
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 d = target - position();
  // A target within about a millionth of a unit gives no usable direction, so the rotation stays
  // as it is.
  if (glm::dot(d, d) < 1e-12f) return;
  SetRotation(LookRotation(d, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a loop
  // Read before the link changes, to compare with the state under the new parent.
  bool wasActive = gameObject_->activeInHierarchy();
  // The world pose is needed only to hold it where it is.
  const WorldPose world = worldPositionStays ? worldPose() : WorldPose{};
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(world.position);
    SetRotation(world.rotation);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
    // Local scale is world scale over the parent's: 6 under a parent of 3 becomes 2. A parent
    // scale of 0 leaves the world value undivided.
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    const Vector3& ws = world.scale;
    localScale = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
  }
  bool nowActive = gameObject_->activeInHierarchy();
  if (wasActive != nowActive) gameObject_->PropagateActivation(nowActive);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return children_[index];
}

Transform* Transform::Find(const std::string& relativePath) const {
  const Transform* cur = this;
  const std::string_view path = relativePath;
  // Empty parts are skipped, so "a//b" equals "a/b" and an empty path returns this object. The
  // first child with a matching name is taken for good: if it lacks the next part, a later sibling
  // of the same name is not tried.
  for (size_t from = 0; from <= path.size();) {
    const size_t end = std::min(path.find('/', from), path.size());
    const std::string_view part = path.substr(from, end - from);
    from = end + 1;
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (!IsDestroyed(c) && c->gameObject_->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// An object counts as its own child here. A null argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace gw
