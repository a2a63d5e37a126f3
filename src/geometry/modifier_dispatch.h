#pragma once
// The function of each modifier kind, by kind. The editor and the tools link every kind through
// kModifierFunctions; an intro links a table of its own in its place, made by modifierTable from
// the kinds its pack uses, so the code of the others is left out.

#include <array>
#include <utility>

#include "geometry/modifier_step.h"

namespace wf {

using ModifierFunction = void (*)(const modifier::RowStep&);
using ModifierFunctions = std::array<ModifierFunction, kModifierKindCount>;

// A kind without a function does nothing.
extern const ModifierFunctions kModifierFunctions;

namespace modifier {
template <int Kind>
constexpr ModifierFunction functionOf() {
  static_assert(Kind >= 0 && Kind < kModifierKindCount);
  constexpr Family family = familyOf(Kind);
  if constexpr (family == Family::kGlobal) return &applyAlongRow<&applyGlobal<Kind>>;
  if constexpr (family == Family::kSelection) return &applyAlongRow<&applySelection<Kind>>;
  if constexpr (family == Family::kTextureMapping) {
    return &applyAlongRow<&applyTextureMapping<Kind>>;
  }
  if constexpr (family == Family::kAnimation) return &applyAlongRow<&applyAnimation<Kind>>;
  if constexpr (family == Family::kDeformation) return &applyAlongRow<&applyDeformation<Kind>>;
}
}  // namespace modifier

// The table with the functions of these kinds and no others.
template <int... Kinds>
constexpr ModifierFunctions modifierTable() {
  ModifierFunctions table{};
  ((table[Kinds] = modifier::functionOf<Kinds>()), ...);
  return table;
}

template <int... Kinds>
constexpr ModifierFunctions modifierTable(std::integer_sequence<int, Kinds...>) {
  return modifierTable<Kinds...>();
}

}  // namespace wf
