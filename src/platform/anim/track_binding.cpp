/*
 * Resolves a track's path and property once, then reads or writes that place during playback. Bind
 * settles the kind of target and, for component fields, the JSON form of the value; Read and Write
 * follow those choices. Values travel as a Color: vectors fill its first components, while flags
 * and numbers use x. Rotations differ: samples arrive as Euler angles, but Read returns a
 * quaternion, which Write expects back as from.
 */
#include "platform/anim/track_binding.h"

#include <cctype>
#include <cmath>

#include "platform/log.h"

namespace gw {

namespace {

Color ToColor(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
// glm's quaternion constructor takes w first, while the Color holds it last.
Quaternion ToQuat(const Color& c) { return Quaternion(c.w, c.x, c.y, c.z); }

}  // namespace

std::optional<TrackBinding> TrackBinding::Bind(GameObject& root, const AnimationTrack& track, std::string* why) {
  TrackBinding b;
  b.label_ = (track.path.empty() ? std::string(".") : track.path) + " " + track.property;
  if (track.keys.empty()) {
    *why = "no keys";
    return std::nullopt;
  }
  Transform* t = track.path.empty() || track.path == "." ? &root.transform() : root.transform().Find(track.path);
  if (!t) {
    *why = "no object '" + track.path + "' below " + root.path();
    return std::nullopt;
  }
  b.target_ = t->gameObject();
  const std::string& p = track.property;
  if (p == "localPosition") b.kind_ = Kind::Position;
  else if (p == "localEulerAngles") b.kind_ = Kind::Euler;
  else if (p == "localScale") b.kind_ = Kind::Scale;
  else if (p == "active") b.kind_ = Kind::Active;
  else {
    auto dot = p.find('.');
    if (dot == std::string::npos) {
      *why = "unknown property '" + p + "'";
      return std::nullopt;
    }
    std::string typeName = p.substr(0, dot), fieldName = p.substr(dot + 1);
    // The first live component of that type name is bound; further ones of the same type are not
    // reached.
    for (auto& c : t->gameObject()->components())
      if (!c->destroyed() && c->type().name == typeName) {
        b.component_ = c.get();
        break;
      }
    if (!b.component_) {
      *why = "no component " + typeName + " on " + t->gameObject()->path();
      return std::nullopt;
    }
    b.field_ = b.component_->type().FindField(fieldName);
    if (!b.field_) {
      *why = "component " + typeName + " has no field '" + fieldName + "'";
      return std::nullopt;
    }
    // The field's present value shows its form: write serialises the field to JSON, and read loads
    // it back. Integers are tested before numbers because is_number is true for them too.
    json now = b.field_->write(*b.component_);
    if (now.is_boolean()) b.form_ = Form::Bool;
    else if (now.is_number_integer() || now.is_number_unsigned()) b.form_ = Form::Int;
    else if (now.is_number()) b.form_ = Form::Number;
    else if (now.is_array() && now.size() >= 2 && now.size() <= 4 && now[0].is_number()) {
      b.form_ = Form::Vector;
      b.size_ = static_cast<int>(now.size());
    } else {
      *why = "field '" + fieldName + "' is not a number, vector, colour or true/false";
      return std::nullopt;
    }
    b.kind_ = Kind::Field;
    // A field with a setter operation ("value" and "SetValue") is written through it, so an
    // animated slider reports its changes the way a dragged one does.
    std::string setter = "Set" + fieldName;
    setter[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(setter[3])));
    // Vectors are kept off the setter and go straight to the field.
    if (const MethodEntry* m = b.component_->type().FindMethod(setter); m && m->takesArgument && b.form_ != Form::Vector)
      b.setter_ = m;
  }
  return b;
}

Color TrackBinding::Read() const {
  GameObject* go = target_.get();
  // An object gone since Bind gives zeros here, and Write skips it.
  if (!go) return Color(0);
  Transform& t = go->transform();
  switch (kind_) {
    case Kind::Position:
      return Color(t.localPosition, 0);
    case Kind::Euler:
      return ToColor(t.localRotation);
    case Kind::Scale:
      return Color(t.localScale, 0);
    case Kind::Active:
      return Color(go->activeSelf() ? 1.0f : 0.0f);
    case Kind::Field:
      break;
  }
  Behaviour* c = component_.get();
  if (!c) return Color(0);
  json now = field_->write(*c);
  Color v(0);
  if (now.is_boolean()) v.x = now.get<bool>() ? 1.0f : 0.0f;
  else if (now.is_number()) v.x = now.get<float>();
  else if (now.is_array())
    for (size_t i = 0; i < now.size() && i < 4; ++i) v[static_cast<int>(i)] = now[i].get<float>();
  return v;
}

void TrackBinding::Write(const Color& sampled, const Color* from, float weight) const {
  GameObject* go = target_.get();
  if (!go) return;
  Transform& t = go->transform();
  switch (kind_) {
    case Kind::Position:
      t.localPosition = from ? glm::mix(Vector3(*from), Vector3(sampled), weight) : Vector3(sampled);
      return;
    case Kind::Euler: {
      // The cross-fade runs between quaternions with slerp, which takes the shorter way round:
      // from 350 to 10 degrees about one axis it passes 0 and not 180.
      Quaternion q = QuatFromEuler(Vector3(sampled));
      t.localRotation = from ? glm::slerp(ToQuat(*from), q, weight) : q;
      return;
    }
    case Kind::Scale:
      t.localScale = from ? glm::mix(Vector3(*from), Vector3(sampled), weight) : Vector3(sampled);
      return;
    case Kind::Active:
      // SetActive is called only on a change, since playback writes this repeatedly. The flag
      // ignores from and weight, so it switches at the first write of a cross-fade.
      if (go->activeSelf() != (sampled.x > 0.5f)) go->SetActive(sampled.x > 0.5f);
      return;
    case Kind::Field:
      // Mixing from 2 to 6 at weight 0.25 gives 3; a true/false field takes its sample unmixed.
      WriteField(from && !stepped() ? glm::mix(*from, sampled, weight) : sampled);
      return;
  }
}

void TrackBinding::WriteField(const Color& v) const {
  Behaviour* c = component_.get();
  if (!c || broken_) return;
  json j;
  switch (form_) {
    case Form::Bool:
      j = v.x > 0.5f;
      break;
    case Form::Int:
      // Rounds to the nearest integer, so a value animated from 0 to 1 turns to 1 at 0.5.
      j = static_cast<int>(std::lround(v.x));
      break;
    case Form::Number:
      j = v.x;
      break;
    case Form::Vector:
      for (int i = 0; i < size_; ++i) j.push_back(v[i]);
      break;
  }
  LoadContext ctx;
  ctx.file = "animation";
  ctx.objectPath = c->gameObject()->path();
  ctx.field = label_;
  try {
    if (setter_) setter_->invoke(*c, j);
    else field_->read(*c, j, ctx);
  } catch (const LoadError& e) {
    log::Error("{}", e.what());
    broken_ = true;
  }
}

}  // namespace gw
