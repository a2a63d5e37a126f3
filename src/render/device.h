#pragma once
// The graphics device the renderer draws through: just the calls the frame loop makes. One
// 640 x 480 back buffer with a 16-bit depth buffer, sets of 256 textures mirroring the texture
// slots (one per renderer), a fixed view transform, and the fixed-function states the scenes set.

#include <cstdint>
#include <memory>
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

class GlContext;
class GlDevice;

// One implementation, on OpenGL (gl_device.cpp, made by createGlDeviceIn). The calls are not
// virtual, so a program links only those it makes: an intro whose frames only clear the screen
// carries none of the drawing calls nor the OpenGL functions behind them.
class Device {
 public:
  explicit Device(std::unique_ptr<GlContext> context);
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  // Every renderer on the device draws with a texture set of its own, so none sees the pictures
  // another uploads or renders into its targets. A new set holds 256 cleared 32 x 32 textures;
  // set 0 is there from the start and is in use until another is chosen.
  int addTextureSet();
  void removeTextureSet(int set);
  // The set the texture calls below and the materials use from now on.
  void useTextureSet(int set);

  void recreateTexture(int slot, int size, int kind);
  // Level 0 of texture `slot` (size x size, bytes blue, green, red, alpha; row 0 first).
  void uploadTexture(int slot, int size, const uint8_t* bgra);
  // The whole back buffer, unfiltered, into level 0 of a render-target texture.
  void copyBackBufferToTexture(int slot);

  void setViewport(int x, int y, int width, int height);
  void setProjection(bool orthographic);
  void clear(bool colour, bool depth, uint32_t rgb);
  void setWireframe(bool on);
  void setDepth(bool test, bool write);
  // 0 no blending; 1 to 6 the blend modes of the second pass.
  void setBlend(int mode);
  void setCulling(Cull cull);
  void setShading(int mode);
  void setTextureFilter(int stage, int filter);
  void setFog(bool on, uint32_t rgb, float start, float end);
  void setLights(std::span<const DeviceLight> lights);
  // The material's lighting part and texture stages, with `texture` bound to stage 0.
  void applyMaterial(const Material& material, int texture);
  void draw(const MeshVertex* vertices, int count);
  // A line list: pairs of points, three floats each in stored order.
  void drawLines(const float* points, int count);
  // The back buffer, 0xAARRGGBB words, row 0 at the top.
  std::vector<uint32_t> readBack();
  // The back buffer scaled into the rectangle (x, y from the bottom left, as the window's
  // framebuffer counts) of the window's framebuffer, which is cleared black around it first.
  void present(int windowWidth, int windowHeight, int x, int y, int width, int height);

 private:
  std::unique_ptr<GlDevice> gl_;
};

}  // namespace wf
