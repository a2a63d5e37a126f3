#pragma once
// What an edit changed, as flags: each window refreshes only for what it shows.

#include <cstdint>

namespace wf {

// What an edit changed. Geometry is scenes, objects and modifiers: the parts undo restores.
enum Change : uint32_t {
  kNoChange = 0,
  kScenesChanged = 1u << 0,     // the scene count or the current scene
  kObjectsChanged = 1u << 1,    // object records, clone records, the object count
  kModifiersChanged = 1u << 2,  // modifier lists
  kMaterialsChanged = 1u << 3,
  kCamerasChanged = 1u << 4,
  kTextureChanged = 1u << 5,  // texture slots, commands, the working values
  kTrackChanged = 1u << 6,
  kSamplesChanged = 1u << 7,
  kSelectionChanged = 1u << 8,  // the current object, modifier, material, slot or sample
  // The stages of the current texture and its device copy, not its commands: a preview, which
  // neither marks the workspace modified nor is a step of undo.
  kPreviewChanged = 1u << 9,
  // The current camera and how the 3D view shows the scene: not saved in the pack, not an edit.
  kViewChanged = 1u << 10,
  kEverythingChanged = (1u << 11) - 1,
};
using Changes = uint32_t;
inline constexpr Changes kGeometryChanges = kScenesChanged | kObjectsChanged | kModifiersChanged;

}  // namespace wf
