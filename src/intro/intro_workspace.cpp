/*
 * Rebuilds a workspace from the arrays compiled into the program, and hands out the song compiled
 * in beside them. introWorkspace comes first, since makeTextures fills the textures of the
 * workspace it returns; introMusic depends on neither.
 */
#include "intro/intro_workspace.h"

#include <algorithm>
#include <cstring>

#include "intro/intro_data.h"
#include "pack/header_import.h"
#include "workspace/texture_regeneration.h"

namespace wf::intro {

namespace {

// Turns a byte count into an element count: 12 bytes of int16_t give a span of 6. The span only
// borrows the array.
template <class T>
std::span<const T> elements(const T* array, unsigned long bytes) {
  return {array, bytes / sizeof(T)};
}

}  // namespace

std::unique_ptr<Workspace> introWorkspace() {
  auto ws = std::make_unique<Workspace>();
  HeaderArrays arrays;
  arrays.tdt = elements<uint8_t>(tdt, wf_tdt_bytes);
  arrays.texturesCount = textures_count;
  arrays.tnp = elements<int32_t>(tnp, wf_tnp_bytes);
  arrays.trackData = elements<uint8_t>(track_data, wf_track_data_bytes);
  arrays.materials = elements<uint8_t>(materials, wf_materials_bytes);
  arrays.cameraData = elements<int16_t>(camera_data, wf_camera_data_bytes);
  arrays.geo = elements<int16_t>(geo, wf_geo_bytes);
  arrays.clonesData = elements<int16_t>(clones_data, wf_clones_data_bytes);
  readHeaderArrays(*ws, arrays);
  FontBitmap& font = ws->textures.font;
  // The smaller of the two sizes is copied, so a longer embedded font cannot run past the bitmap.
  std::memcpy(font.data(), wf_font, std::min<std::size_t>(wf_font_bytes, font.size()));
  return ws;
}

void makeTextures(Workspace& ws, FrameRenderer& renderer) {
  TextureRegeneration(ws, slotsWithCommands(ws.textures.store)).runAll();
  // The upload comes last because it has to pick up the finished textures.
  renderer.uploadAllTextures();
}

std::span<const uint8_t> introMusic() {
  // The three parts one behind the other again, as the song was stored; kept for the process.
  auto* stored = new std::vector<uint8_t>(wf_music, wf_music + wf_music_bytes);
  stored->insert(stored->end(), wf_music_frames, wf_music_frames + wf_music_frames_bytes);
  stored->insert(stored->end(), wf_music_commands, wf_music_commands + wf_music_commands_bytes);
  // The span points into the vector's own buffer, so it stays valid only because the vector is
  // never deleted.
  return *stored;
}

}  // namespace wf::intro
