/*
 * Turns data/materials.json into shared Material objects and answers lookups on them. The first
 * Material::Load call reads the whole file through LoadAll, which hands each entry to Read, and
 * the resulting map serves later calls. Callers get the stored pointer, not a copy, so they share
 * one object per name.
 */
#include "platform/render/material.h"

#include "platform/codecs.h"
#include "platform/render/procedural_texture.h"
#include "platform/scene_loader.h"

namespace gw {

namespace {

// The context's field is set before each value is read, so a failure can be tied to its key. Keys
// absent from the entry leave the Material's defaults in place.
std::shared_ptr<Material> Read(const std::string& name, const json& j, LoadContext& ctx) {
  auto m = std::make_shared<Material>();
  m->name = name;
  if (!j.is_object()) ctx.Fail("expected an object, got " + j.dump());
  for (auto& [key, value] : j.items()) {
    ctx.field = key;
    if (key == "color") {
      Codec<Color>::Read(m->color, value, ctx);
    } else if (key == "texture") {
      Codec<std::string>::Read(m->texture, value, ctx);
      if (!ProceduralTexture::Has(m->texture)) ctx.Fail("no texture named " + value.dump());
    } else if (key == "mainTextureOffset") {
      Codec<Vector2>::Read(m->mainTextureOffset, value, ctx);
    } else if (key == "mainTextureScale") {
      Codec<Vector2>::Read(m->mainTextureScale, value, ctx);
    } else if (key == "unlit") {
      Codec<bool>::Read(m->unlit, value, ctx);
    } else if (key == "floats") {
      // Without this check an array would pass too: items() walks it with its indices as keys, so
      // [0.5] would become a property named "0".
      if (!value.is_object()) ctx.Fail("expected an object of numbers, got " + value.dump());
      for (auto& [p, v] : value.items()) Codec<float>::Read(m->floats[p], v, ctx);
    } else if (key == "colors") {
      if (!value.is_object()) ctx.Fail("expected an object of colours, got " + value.dump());
      for (auto& [p, v] : value.items()) Codec<Color>::Read(m->colors[p], v, ctx);
    } else {
      // A misspelt key is reported rather than skipped, which would leave the default value in
      // force unnoticed.
      ctx.Fail("unknown material field");
    }
  }
  return m;
}

std::map<std::string, std::shared_ptr<Material>> LoadAll() {
  std::filesystem::path file = SceneLoader::DataDir() / "materials.json";
  json doc;
  std::string error;
  if (!SceneLoader::ReadJsonFile(file, &doc, &error)) throw LoadError(error);
  LoadContext ctx;
  ctx.file = file.string();
  std::map<std::string, std::shared_ptr<Material>> all;
  for (auto& [name, entry] : doc.items()) {
    ctx.objectPath = name;
    all[name] = Read(name, entry, ctx);
  }
  return all;
}

}  // namespace

// Looks up with find, so asking for an unset property adds no entry to the map.
float Material::GetFloat(const std::string& property, float fallback) const {
  auto it = floats.find(property);
  return it == floats.end() ? fallback : it->second;
}

Color Material::GetColor(const std::string& property, const Color& fallback) const {
  auto it = colors.find(property);
  return it == colors.end() ? fallback : it->second;
}

std::shared_ptr<Material> Material::Load(const std::string& name) {
  // One malformed entry fails the load for every name, since all are read here together. If
  // LoadAll throws, the static stays uninitialised and the next call tries again.
  static const std::map<std::string, std::shared_ptr<Material>> all = LoadAll();
  auto it = all.find(name);
  return it == all.end() ? nullptr : it->second;
}

}  // namespace gw
