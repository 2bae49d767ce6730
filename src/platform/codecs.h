/*
 * Converts field values to and from JSON and copies them between objects, choosing a Codec
 * specialisation at compile time from the field's type. Lists, arrays and described structs hand
 * each element or field to that type's own codec, so nested values need no code of their own. Bad
 * input ends in ctx.Fail, and the lines after such a call rely on it not returning. Component
 * references are looked up in a deferred step that writes through the destination's address, so a
 * value being read must not move before that step has run. Copy carries the clone map down to the
 * references; plain values ignore it.
 */
#pragma once
// How each kind of field value reads from a scene file, prints in a dump and copies on Instantiate.
#include <array>
#include <string>
#include <vector>

#include "platform/reflection.h"

namespace gw {

void CheckNumber(const json& j, LoadContext& ctx);
// A path from a file, resolved once every object exists; "" or null is no object. A path into
// a part of the scene the load left out gives null; any other path that finds nothing refuses.
GameObject* ResolveReference(const json& j, LoadContext& ctx, std::string* componentType);
json DumpObjectRef(const GameObject* go);
Vector3 ReadVector(const json& j, LoadContext& ctx, int minSize, int maxSize, float fill);
GameObject* RemapObject(GameObject* go, const CloneMap& map);
Behaviour* RemapComponent(Behaviour* b, const CloneMap& map);
// `matches` is a plain function pointer, so this search can stay outside the templates while each
// caller still supplies a dynamic_cast to its own component type.
Behaviour* FindComponentByName(GameObject* go, const std::string& typeName, const std::type_info& want,
                               bool (*matches)(Behaviour*));
void ReadBinding(Binding& b, const json& j, LoadContext& ctx);

// bool counts as arithmetic in C++, so it is excluded here and left to its own codec, which
// accepts only true and false.
template <class M>
struct Codec<M, std::enable_if_t<std::is_arithmetic_v<M> && !std::is_same_v<M, bool>>> {
  static void Read(M& v, const json& j, LoadContext& ctx) {
    CheckNumber(j, ctx);
    if constexpr (std::is_integral_v<M>) {
      // The JSON library stores 3.0 as floating point, so an integer field takes 3 but refuses
      // 3.0.
      if (!j.is_number_integer() && !j.is_number_unsigned()) ctx.Fail("expected a whole number, got " + j.dump());
      v = j.get<M>();
    } else {
      // A floating-point field also takes whole numbers: 2 reads as 2.0.
      v = j.get<M>();
    }
  }
  static json Write(const M& v) { return v; }
  static void Copy(const M& s, M& d, const CloneMap&) { d = s; }
};

template <>
struct Codec<bool> {
  static void Read(bool& v, const json& j, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false, got " + j.dump());
    v = j.get<bool>();
  }
  static json Write(const bool& v) { return v; }
  static void Copy(const bool& s, bool& d, const CloneMap&) { d = s; }
};

template <>
struct Codec<std::string> {
  static void Read(std::string& v, const json& j, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a text, got " + j.dump());
    v = j.get<std::string>();
  }
  static json Write(const std::string& v) { return v; }
  static void Copy(const std::string& s, std::string& d, const CloneMap&) { d = s; }
};

template <>
struct Codec<Vector3> {
  static void Read(Vector3& v, const json& j, LoadContext& ctx) { v = ReadVector(j, ctx, 3, 3, 0); }
  static json Write(const Vector3& v) { return json::array({v.x, v.y, v.z}); }
  static void Copy(const Vector3& s, Vector3& d, const CloneMap&) { d = s; }
};

template <>
struct Codec<Vector2> {
  static void Read(Vector2& v, const json& j, LoadContext& ctx) {
    Vector3 t = ReadVector(j, ctx, 2, 2, 0);
    v = {t.x, t.y};
  }
  static json Write(const Vector2& v) { return json::array({v.x, v.y}); }
  static void Copy(const Vector2& s, Vector2& d, const CloneMap&) { d = s; }
};

// Colours: [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
template <>
struct Codec<Color> {
  static void Read(Color& v, const json& j, LoadContext& ctx);
  // Dumps as four numbers whichever form the file used, so a "#rrggbb" text does not come back as
  // one.
  static json Write(const Color& v) { return json::array({v.r, v.g, v.b, v.a}); }
  static void Copy(const Color& s, Color& d, const CloneMap&) { d = s; }
};

// Rotations are written as Euler angles in degrees.
template <>
struct Codec<Quaternion> {
  static void Read(Quaternion& v, const json& j, LoadContext& ctx) { v = QuatFromEuler(ReadVector(j, ctx, 3, 3, 0)); }
  // A quaternion does not remember the angles it was made from, so a dump may show other angles
  // for the same rotation.
  static json Write(const Quaternion& v) { return Codec<Vector3>::Write(EulerFromQuat(v)); }
  static void Copy(const Quaternion& s, Quaternion& d, const CloneMap&) { d = s; }
};

template <>
struct Codec<Ref<GameObject>> {
  static void Read(Ref<GameObject>& v, const json& j, LoadContext& ctx);
  static json Write(const Ref<GameObject>& v) { return DumpObjectRef(v.get()); }
  static void Copy(const Ref<GameObject>& s, Ref<GameObject>& d, const CloneMap& m) { d = RemapObject(s.get(), m); }
};

template <>
struct Codec<Ref<Transform>> {
  static void Read(Ref<Transform>& v, const json& j, LoadContext& ctx);
  static json Write(const Ref<Transform>& v);
  static void Copy(const Ref<Transform>& s, Ref<Transform>& d, const CloneMap& m);
};

// A reference to a component: "path" (the first component of the field's type there) or
// "path:TypeName".
template <class C>
struct Codec<Ref<C>, std::enable_if_t<std::is_base_of_v<Behaviour, C>>> {
  static void Read(Ref<C>& v, const json& j, LoadContext& ctx) {
    // Cleared first, so every early return, here or in the deferred step, leaves a null reference
    // instead of an old one.
    v = nullptr;
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return;
    if (!j.is_string()) ctx.Fail("expected a path, got " + j.dump());
    // The target may not exist yet while fields are being read. `j` is captured by value because
    // the step can run after the caller's JSON is gone; `v` is captured by reference and must
    // still be at the same address then.
    ctx.Defer([&v, j](LoadContext& c) {
      std::string typeName;
      GameObject* go = ResolveReference(j, c, &typeName);
      if (!go) return;  // it lies in a part of the scene this load left out
      Behaviour* found = FindComponentByName(go, typeName, typeid(C),
                                             [](Behaviour* b) { return dynamic_cast<C*>(b) != nullptr; });
      // Must come before the failure below, or a component that was deliberately left out would
      // stop the load.
      if (!found && c.IsLeftOut(go)) return;  // left out with its components
      if (!found) c.Fail("no component " + (typeName.empty() ? DemangledTypeName(typeid(C)) : typeName) + " at " + j.dump());
      // This cast is unchecked: it relies on the search returning only components that pass the
      // dynamic_cast test.
      v = static_cast<C*>(found);
    });
  }
  static json Write(const Ref<C>& v);
  static void Copy(const Ref<C>& s, Ref<C>& d, const CloneMap& m) {
    d = static_cast<C*>(RemapComponent(s.get(), m));
  }
};

template <class E>
struct Codec<std::vector<E>> {
  static void Read(std::vector<E>& v, const json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list, got " + j.dump());
    // Emptying the list first gives each element its defaults. A described struct leaves fields
    // absent from the file untouched, so reused elements would keep old values.
    v.clear();
    v.resize(j.size());  // sized once, so deferred references keep valid element addresses
    for (size_t i = 0; i < j.size(); ++i) Codec<E>::Read(v[i], j[i], ctx);
  }
  static json Write(const std::vector<E>& v) {
    json out = json::array();
    for (auto& e : v) out.push_back(Codec<E>::Write(e));
    return out;
  }
  static void Copy(const std::vector<E>& s, std::vector<E>& d, const CloneMap& m) {
    // `s` and `d` must be different lists, since clearing `d` would otherwise empty the source.
    d.clear();
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) Codec<E>::Copy(s[i], d[i], m);
  }
};

template <class E, size_t N>
struct Codec<std::array<E, N>> {
  static void Read(std::array<E, N>& v, const json& j, LoadContext& ctx) {
    // The length is part of the type, so shorter and longer lists are both refused rather than
    // padded or cut.
    if (!j.is_array() || j.size() != N) ctx.Fail("expected a list of " + std::to_string(N) + ", got " + j.dump());
    for (size_t i = 0; i < N; ++i) Codec<E>::Read(v[i], j[i], ctx);
  }
  static json Write(const std::array<E, N>& v) {
    json out = json::array();
    for (auto& e : v) out.push_back(Codec<E>::Write(e));
    return out;
  }
  static void Copy(const std::array<E, N>& s, std::array<E, N>& d, const CloneMap& m) {
    for (size_t i = 0; i < N; ++i) Codec<E>::Copy(s[i], d[i], m);
  }
};

// Plain data structs declare their fields with `static void Describe(StructReflection<S>&)`.
template <class S>
struct Codec<S, std::enable_if_t<requires(StructReflection<S>& r) { S::Describe(r); }>> {
  static const std::vector<FieldEntry<S>>& Fields() {
    // Built on the first call for each struct type and kept for the rest of the run, so the
    // pointers Read takes into it stay valid.
    static const std::vector<FieldEntry<S>> fields = [] {
      std::vector<FieldEntry<S>> f;
      StructReflection<S> r(f);
      S::Describe(r);
      return f;
    }();
    return fields;
  }
  static void Read(S& v, const json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object, got " + j.dump());
    // Goes through the file's keys, not the struct's fields: a misspelt key fails, while an absent
    // one keeps the member's present value. A transition given only "from" and "to" keeps its
    // blend of 0.15 and an empty condition list.
    for (auto& [key, value] : j.items()) {
      const FieldEntry<S>* f = nullptr;
      for (auto& e : Fields())
        if (e.name == key) f = &e;
      if (!f) ctx.Fail("unknown field '" + key + "'");
      f->read(v, value, ctx);
    }
  }
  static json Write(const S& v) {
    json out = json::object();
    for (auto& f : Fields()) out[f.name] = f.write(v);
    return out;
  }
  static void Copy(const S& s, S& d, const CloneMap& m) {
    // Copies field by field because assigning the whole struct would bypass the clone map and
    // leave references as they were in the source.
    for (auto& f : Fields()) f.copy(s, d, m);
  }
};

// Shared assets (clips, materials, sprites): named in files, loaded through A::Load(name).
template <class A>
struct Codec<std::shared_ptr<A>, std::enable_if_t<requires(const std::string& n) { A::Load(n); }>> {
  static void Read(std::shared_ptr<A>& v, const json& j, LoadContext& ctx) {
    // Only null means no asset. An empty text goes to Load like any other name, unlike in a
    // component reference, where it means none.
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    if (!j.is_string()) ctx.Fail("expected an asset name, got " + j.dump());
    v = A::Load(j.get<std::string>());
    if (!v) ctx.Fail("no asset named " + j.dump());
  }
  static json Write(const std::shared_ptr<A>& v) { return v ? json(v->name) : json(); }
  static void Copy(const std::shared_ptr<A>& s, std::shared_ptr<A>& d, const CloneMap&) { d = s; }
};

template <>
struct Codec<Binding> {
  static void Read(Binding& v, const json& j, LoadContext& ctx) { ReadBinding(v, j, ctx); }
  static json Write(const Binding& v) { return v.text; }
  static void Copy(const Binding& s, Binding& d, const CloneMap& m) {
    // The order matters: the assignment also copies the source's target, which the next line
    // replaces with the remapped one. Swapped, the remapping would be lost.
    d = s;
    d.target = RemapComponent(s.target.get(), m);
  }
};

}  // namespace gw

#include "platform/game_object.h"

namespace gw {
template <class C>
json Codec<Ref<C>, std::enable_if_t<std::is_base_of_v<Behaviour, C>>>::Write(const Ref<C>& v) {
  // A null reference dumps as null, which Read accepts; any other dumps as an object, which Read
  // refuses because it wants a path text.
  if (!v) return nullptr;
  json out = DumpObjectRef(v->gameObject());
  // Names the component's actual type, which may be derived from the field's type C.
  out["component"] = v->type().name;
  return out;
}
}  // namespace gw
