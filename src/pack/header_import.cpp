/*
 * Rebuilds workspace state by walking flat arrays from front to back. Textures, materials and
 * cameras are each read through a sequential cursor, so the number and order of reads decide what
 * every later value means. The track is instead copied as raw bytes, and the scenes are handed to
 * their own reader. The cursors and the scene reader share one diagnostics object, which is
 * returned to the caller.
 */
#include "pack/header_import.h"

#include <algorithm>

#include "base/array_elements.h"
#include "geometry/material_text.h"
#include "geometry/scene_text.h"

namespace wf {

namespace {

void readTextureRecords(Workspace& ws, const HeaderArrays& a, Diagnostics& diagnostics) {
  ArrayElements<uint8_t> in(a.tdt, "tdt", diagnostics);
  TextureStore& store = ws.textures.store;
  const int count = std::clamp(a.texturesCount, 0, kTextureSlotCount);
  for (int t = 0; t < count; ++t) {
    TextureSlot& slot = store.slots[t];
    // The stored count is one above the number of records that follow: 3 means records 1 and 2,
    // while 0 and 1 both mean none.
    const int commands = std::max<int>(in.next(), 1);
    slot.kind = in.next();
    // Sizes are stored in units of 32, so 8 gives 256; a stored 0 becomes 32.
    slot.size = std::clamp(in.next() * 32, 32, kMaxTextureSize);
    slot.commandCount = std::min(commands, kCommandEntryCount);
    for (int k = 1; k < commands; ++k) {
      TextureCommand spare;
      // Records beyond the slot's capacity are still read, into a throwaway, or the next texture
      // would start in the middle of this one.
      TextureCommand& c = k < kCommandEntryCount ? slot.commands[k] : spare;
      c.operation = in.next();
      const bool known = c.operation >= 0 && static_cast<std::size_t>(c.operation) < a.tnp.size();
      const int params = known ? std::clamp(a.tnp[c.operation], 0, kMaxOperationParams) : 0;
      for (int j = 0; j < params; ++j) c.params[j] = in.next();
      if (c.operation == kOpDrwTxt) {
        // Up to and including the terminating zero, at most the whole field.
        for (int ch = 0; ch < kCommandTextCapacity; ++ch) {
          c.text[ch] = static_cast<char>(in.next());
          if (c.text[ch] == '\0') break;
        }
      }
    }
    if (slot.kind == kKindNormal || slot.kind == kKindRenderTarget) {
      recreateTextureCopy(ws.deviceTextures, t, slot.size, slot.kind);
    }
  }
  store.working.currentSlot = 0;
  store.working.size = store.slots[0].size;
  store.working.commandCount = store.slots[0].commandCount;
}

void readTrack(Track& track, std::span<const uint8_t> bytes) {
  auto* rows = reinterpret_cast<uint8_t*>(track.rows.data());
  // Five bytes per row; a shorter array leaves the remaining rows as they were.
  const std::size_t n = std::min<std::size_t>(bytes.size(), (kPlayedRows - 1) * 5);
  std::copy_n(bytes.begin(), n, rows);
}

void readMaterials(MaterialTable& table, const HeaderArrays& a, Diagnostics& diagnostics) {
  ArrayElements<uint8_t> in(a.materials, "materials", diagnostics);
  for (int m = 0; m < kMaterialCount - 1; ++m) {
    int32_t v[kMaterialNumbers];
    for (int32_t& x : v) x = in.next();
    setMaterialNumbers(table.materials[m], v);
  }
  table.current = 0;
}

void readCameras(CameraState& cameras, const HeaderArrays& a, Diagnostics& diagnostics) {
  ArrayElements<int16_t> in(a.cameraData, "camera_data", diagnostics);
  for (int i = 0; i < kStoredCameraSlots; ++i) {
    double v[8];
    for (double& x : v) x = in.next();
    cameras.slots[i] = cameraFromNumbers(v);
  }
  cameras.currentSlot = 0;
  // The current camera is a separate copy, so it must be set again once slot 0 is filled.
  cameras.current = cameras.slots[0];
}

}  // namespace

Diagnostics readHeaderArrays(Workspace& ws, const HeaderArrays& arrays) {
  Diagnostics diagnostics;
  readTextureRecords(ws, arrays, diagnostics);
  readTrack(ws.track, arrays.trackData);
  readMaterials(ws.materials, arrays, diagnostics);
  readCameras(ws.cameras, arrays, diagnostics);
  readSceneArrays(ws.scenes, arrays.geo, arrays.clonesData, diagnostics);
  return diagnostics;
}

}  // namespace wf
