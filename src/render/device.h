#pragma once
// The graphics device the renderer draws through: just the calls the frame loop makes. One
// 640 x 480 back buffer with a 16-bit depth buffer, sets of 256 textures mirroring the texture
// slots (one per renderer), a fixed view transform, and the fixed-function states the scenes set.

#include <cstdint>
#include <span>
#include <vector>

#include "geometry/material.h"
#include "geometry/mesh_vertex.h"

namespace wf {

inline constexpr int kBackBufferWidth = 640;
inline constexpr int kBackBufferHeight = 480;

enum class Cull { kNone, kClockwise, kCounterClockwise };

struct DeviceLight {
  bool directional = true;
  Color4 diffuse, ambient, specular;
  float vector[3] = {0, 0, 0};  // direction (directional) or position (point), stored order
  float attenuation[3] = {1, 0, 0};
};

class Device {
 public:
  virtual ~Device() = default;

  // Every renderer on the device draws with a texture set of its own, so none sees the pictures
  // another uploads or renders into its targets. A new set holds 256 cleared 32 x 32 textures;
  // set 0 is there from the start and is in use until another is chosen.
  virtual int addTextureSet() = 0;
  virtual void removeTextureSet(int set) = 0;
  // The set the texture calls below and the materials use from now on.
  virtual void useTextureSet(int set) = 0;

  virtual void recreateTexture(int slot, int size, int kind) = 0;
  // Level 0 of texture `slot` (size x size, bytes blue, green, red, alpha; row 0 first).
  virtual void uploadTexture(int slot, int size, const uint8_t* bgra) = 0;
  // The whole back buffer, unfiltered, into level 0 of a render-target texture.
  virtual void copyBackBufferToTexture(int slot) = 0;

  virtual void setViewport(int x, int y, int width, int height) = 0;
  virtual void setProjection(bool orthographic) = 0;
  virtual void clear(bool colour, bool depth, uint32_t rgb) = 0;
  virtual void setWireframe(bool on) = 0;
  virtual void setDepth(bool test, bool write) = 0;
  // 0 no blending; 1 to 6 the blend modes of the second pass.
  virtual void setBlend(int mode) = 0;
  virtual void setCulling(Cull cull) = 0;
  virtual void setShading(int mode) = 0;
  virtual void setTextureFilter(int stage, int filter) = 0;
  virtual void setFog(bool on, uint32_t rgb, float start, float end) = 0;
  virtual void setLights(std::span<const DeviceLight> lights) = 0;
  // The material's lighting part and texture stages, with `texture` bound to stage 0.
  virtual void applyMaterial(const Material& material, int texture) = 0;
  virtual void draw(const MeshVertex* vertices, int count) = 0;
  // A line list: pairs of points, three floats each in stored order.
  virtual void drawLines(const float* points, int count) = 0;
  // The back buffer, 0xAARRGGBB words, row 0 at the top.
  virtual std::vector<uint32_t> readBack() = 0;
  // The back buffer scaled into the rectangle (x, y from the bottom left, as the window's
  // framebuffer counts) of the window's framebuffer, which is cleared black around it first.
  virtual void present(int windowWidth, int windowHeight, int x, int y, int width, int height) = 0;
};

}  // namespace wf
