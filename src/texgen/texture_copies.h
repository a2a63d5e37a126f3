#pragma once
// What each device texture holds on the processor's side: its size and kind and, for kind 0, the
// pixels of its last upload. The landscape generators read their heights from here, exactly the
// pixels the renderer uploads.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "texgen/texture_store.h"

namespace wf {

inline constexpr int kDeviceTextureCount = 256;

struct TextureCopy {
  int size = kStartTextureSize;
  int kind = kKindNormal;
  // Empty until the first upload: a texture never uploaded is all zero, and 250 slots of 1024
  // pixels a side would otherwise take a gigabyte before anything is drawn.
  std::vector<uint8_t> pixels;

  // Blue byte of texel (row, column); texels outside the texture wrap around it.
  uint8_t heightAt(int row, int column) const {
    if (pixels.empty()) return 0;
    return pixels[4 * (static_cast<std::size_t>(row % size) * size + column % size)];
  }
};

inline constexpr int kWhiteTexture = 253;

struct TextureCopies {
  // Texture 253 starts opaque white: overlays and picking draw with it.
  TextureCopies() {
    textures[kWhiteTexture].pixels.assign(kStartTextureSize * kStartTextureSize * 4, 0xFF);
  }
  std::array<TextureCopy, kDeviceTextureCount> textures{};
};

// A new texture of this size and kind, cleared (its pixels are made at the next upload).
void recreateTextureCopy(TextureCopies& copies, int slot, int size, int kind);
// The shown stage of the current texture becomes the content of its copy (kind 0 only: render
// targets and displacement maps are not uploaded from the stage store).
void uploadCurrentTexture(TextureCopies& copies, const TextureStore& store);

}  // namespace wf
