#pragma once
// The rotate-and-zoom sampler shared by "AddSprite" and "RotorZoom".

#include <cstdint>

namespace wf {

struct RotoZoom {
  int x, y, rotation, zoom, xDeform, yDeform;
};

// Writes the RGB of every destination pixel from the source (both S x S): the source pixel at the
// rotated and zoomed position, or 0 outside the source. Destination alpha is not written.
void sampleRotoZoom(const uint8_t* source, uint8_t* destination, int size, const RotoZoom& z);

}  // namespace wf
