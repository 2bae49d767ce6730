#pragma once
// Where one animation track writes: a transform property or the active flag of an object below
// the animator, or a field of one of that object's components (through its reflection, or its
// setter operation "Set<Field>" when it has one).
#include <optional>
#include <string>

#include "platform/anim/animation_clip.h"
#include "platform/game_object.h"

namespace gw {

class TrackBinding {
 public:
  // Empty, with the reason in `why`, when the path, property or field does not resolve.
  static std::optional<TrackBinding> Bind(GameObject& root, const AnimationTrack& track, std::string* why);

  // Active flags and true/false fields jump from key to key instead of blending.
  bool stepped() const { return kind_ == Kind::Active || (kind_ == Kind::Field && form_ == Form::Bool); }
  // The property's present value, where a cross-fade starts (a rotation as quaternion x, y, z, w).
  Color Read() const;
  // Writes a sampled value; with `from`, the cross-fade from that value by `weight` (0..1).
  void Write(const Color& sampled, const Color* from, float weight) const;

 private:
  enum class Kind { Position, Euler, Scale, Active, Field };
  enum class Form { Bool, Int, Number, Vector };  // how a field's value is written
  TrackBinding() = default;
  void WriteField(const Color& v) const;

  Kind kind_ = Kind::Position;
  Ref<GameObject> target_;
  Ref<Behaviour> component_;
  const FieldEntry<Behaviour>* field_ = nullptr;
  const MethodEntry* setter_ = nullptr;  // "Set" + the field's name, when the component has one
  Form form_ = Form::Number;
  int size_ = 1;
  std::string label_;  // "path property", for messages
  mutable bool broken_ = false;  // a refused field write is reported once, then skipped
};

}  // namespace gw
