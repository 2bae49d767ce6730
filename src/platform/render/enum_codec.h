#pragma once
// Enum fields read and print as words. An enum opts in by specialising EnumNames:
//   template <> struct EnumNames<ClearFlags> { static constexpr std::pair<ClearFlags, const char*> table[] = {...}; };
#include <string>
#include <type_traits>
#include <utility>

#include "platform/reflection.h"

namespace gw {

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::table; };

template <NamedEnum E>
struct Codec<E> {
  static void Read(E& v, const json& j, LoadContext& ctx) {
    std::string words;
    for (auto& [value, word] : EnumNames<E>::table) {
      if (j.is_string() && j.get<std::string>() == word) {
        v = value;
        return;
      }
      words += std::string(words.empty() ? "" : ", ") + word;
    }
    ctx.Fail("expected one of " + words + ", got " + j.dump());
  }
  static json Write(const E& v) {
    for (auto& [value, word] : EnumNames<E>::table)
      if (value == v) return word;
    return nullptr;
  }
  static void Copy(const E& s, E& d, const CloneMap&) { d = s; }
};

}  // namespace gw
