#pragma once
// The modifier stack: an object's modifier list run on the current point of a build.

#include <array>
#include <string_view>

#include "geometry/build_state.h"
#include "geometry/scene.h"

namespace wf {

inline constexpr int kModifierKindCount = 64;

struct ModifierKindInfo {
  std::string_view listText;  // the Modifiers dialog's list, group heads marked with a bullet
  std::string_view p1Label;
  std::string_view p2Label;
};
extern const std::array<ModifierKindInfo, kModifierKindCount> kModifierKinds;

enum ModifierKind : uint8_t {
  kModGlRotateX = 11,
  kModGlRotateY = 12,
  kModGlRotateZ = 13,
  kModGlFlipX = 14,
  kModGlFlipY = 15,
  kModGlFlipZ = 16,
};

// Runs object `object`'s list of scene `scene` on state.X, Y, Z (mesh units), u, v and the
// selection flag of (i, j). With the control flag set, the list works in scene coordinates.
void applyModifierStack(BuildState& state, const Scene& scene, int object);

}  // namespace wf
