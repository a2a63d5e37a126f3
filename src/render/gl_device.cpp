/*
 * Renders through OpenGL's fixed-function pipeline into an offscreen framebuffer, the back buffer,
 * which can be copied to a texture, read back or stretched into a window. GlDevice holds the calls
 * and Device passes them on. Most setters write straight into the context, whereas filters and the
 * settings of texture stages 1 and 2 wait in fields until a texture is bound or draw() runs.
 * Texture slots are looked up in the current set. setProjection() also loads the view transform,
 * which setLights() relies on, and applyMaterial() has to come after texture changes and before
 * draw().
 */
#include "render/gl_device.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace wf {

namespace {

// The fixed view transform and the projections, row-vector convention as the scenes were made
// for: a vertex (X, Y, Z) lands at view position (X, -Z, Y + 4).
constexpr std::array<float, 16> kView = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 4, 1};
// w takes the view depth z, and z / w runs from 0 at a depth of about 0.5 to 1 at about 400. The
// factor 4/3 on y suits a picture four wide and three high.
constexpr std::array<float, 16> kPerspective = {1, 0, 0,          0, 0, 4.0f / 3, 0,           0,
                                                0, 0, 1.0012516f, 1, 0, 0,        -0.5003127f, 0};
// Shows 8 by 6 units whatever the depth. View z from -1000 to 100 becomes 0 to 1: -1000 / 1100 +
// 10 / 11 = 0 and 100 / 1100 + 10 / 11 = 1.
constexpr std::array<float, 16> kOrthographic = {0.25f, 0,           0, 0, 0, 1.0f / 3,   0, 0, 0,
                                                 0,     1.0f / 1100, 0, 0, 0, 10.0f / 11, 1};

// Row-vector product a * b.
std::array<float, 16> multiply(const std::array<float, 16>& a, const std::array<float, 16>& b) {
  // Starts at zero because the products are summed into it. For a row vector, the result applies a
  // first and b second.
  std::array<float, 16> r{};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      for (int k = 0; k < 4; ++k) r[4 * i + j] += a[4 * i + k] * b[4 * k + j];
    }
  }
  return r;
}

}  // namespace

// The device's OpenGL state and calls; Device forwards to it.
class GlDevice {
  // 256 textures by slot, with edge length in pixels and kind beside the OpenGL name. Clearing
  // inUse frees the place without shifting the numbers of later sets.
  struct TextureSet {
    std::array<GLuint, 256> names{};
    std::array<int, 256> sizes{}, kinds{};
    bool inUse = false;
  };

 public:
  explicit GlDevice(std::unique_ptr<GlContext> context) : context_(std::move(context)) {
    makeCurrent();
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kBackBufferWidth, kBackBufferHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, kBackBufferWidth,
                          kBackBufferHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // The first set gets number 0, which removeTextureSet() refuses to delete, so there is a set
    // to fall back on.
    current_ = addTextureSet();
    // Lighting as the scenes expect it: white ambient light, material colours, normals normalised.
    glEnable(GL_NORMALIZE);
    const float white[4] = {1, 1, 1, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, white);
    // Specular light is added after the texture stages, so a dark texture does not dim the
    // highlights.
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    glFrontFace(GL_CCW);
    setViewport(0, 0, kBackBufferWidth, kBackBufferHeight);
    setProjection(false);
  }

  ~GlDevice() {
    makeCurrent();
    for (const TextureSet& set : sets_) {
      if (set.inUse) glDeleteTextures(256, set.names.data());
    }
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteFramebuffers(1, &framebuffer_);
  }

  int addTextureSet() {
    makeCurrent();
    // A removed set's place is taken again, so the numbers stay few.
    int index = 0;
    while (index < static_cast<int>(sets_.size()) && sets_[index].inUse) ++index;
    if (index == static_cast<int>(sets_.size())) sets_.emplace_back();
    TextureSet& set = sets_[index];
    set.inUse = true;
    glGenTextures(256, set.names.data());
    // Every slot gets 32 x 32 transparent black pixels, so that it can be bound before anything is
    // uploaded.
    for (int t = 0; t < 256; ++t) clear(set, t, 32, 0);
    return index;
  }

  void removeTextureSet(int set) {
    if (set <= 0 || set >= static_cast<int>(sets_.size()) || !sets_[set].inUse) return;
    makeCurrent();
    glDeleteTextures(256, sets_[set].names.data());
    sets_[set].inUse = false;
    if (current_ == set) current_ = 0;
  }

  void useTextureSet(int set) {
    if (set >= 0 && set < static_cast<int>(sets_.size()) && sets_[set].inUse) current_ = set;
  }

  void recreateTexture(int slot, int size, int kind) {
    makeCurrent();
    clear(textures(), slot, size, kind);
  }

  // bgra must hold size * size * 4 bytes, and slot must lie in 0 .. 255, as it is not checked. A
  // changed size makes the texture anew but keeps its kind, so a render target remains one.
  void uploadTexture(int slot, int size, const uint8_t* bgra) {
    makeCurrent();
    if (textures().sizes[slot] != size) clear(textures(), slot, size, textures().kinds[slot]);
    glBindTexture(GL_TEXTURE_2D, textures().names[slot]);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size, size, GL_BGRA, GL_UNSIGNED_BYTE, bgra);
  }

  void copyBackBufferToTexture(int slot) {
    makeCurrent();
    if (textures().kinds[slot] != 1) return;  // only render targets take the picture
    // The back buffer is stretched onto the texture, whole and unfiltered; row 0 at the top.
    const std::vector<uint32_t> picture = readBack();
    const int s = textures().sizes[slot];
    std::vector<uint32_t> scaled(static_cast<std::size_t>(s) * s);
    // Multiplying before dividing spreads the samples evenly: with s = 4, x = 0 .. 3 takes the
    // columns at 0, 1/4, 1/2 and 3/4 of the width. The indices stay below the width and the
    // height.
    for (int y = 0; y < s; ++y) {
      for (int x = 0; x < s; ++x) {
        scaled[static_cast<std::size_t>(y) * s + x] =
            picture[static_cast<std::size_t>(y * kBackBufferHeight / s) * kBackBufferWidth +
                    x * kBackBufferWidth / s];
      }
    }
    glBindTexture(GL_TEXTURE_2D, textures().names[slot]);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, s, s, GL_BGRA, GL_UNSIGNED_BYTE, scaled.data());
  }

  void setViewport(int x, int y, int width, int height) {
    makeCurrent();
    // The back buffer's rows run top-down; the framebuffer's bottom-up.
    glViewport(x, kBackBufferHeight - y - height, width, height);
    // glClear() ignores the viewport, so the scissor is what confines clear() to the same
    // rectangle.
    glScissor(x, kBackBufferHeight - y - height, width, height);
    glEnable(GL_SCISSOR_TEST);
  }

  void setProjection(bool orthographic) {
    makeCurrent();
    // Depth in 0 .. 1 as the projections give it, moved to OpenGL's -1 .. 1: z' = 2z - w.
    constexpr std::array<float, 16> kDepthRange = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 0, 0, -1, 1};
    // kDepthRange acts after the projection. In the perspective case the z scale becomes 2 *
    // 1.0012516 - 1 = 1.0025032 and the offset 2 * -0.5003127 = -1.0006254.
    const std::array<float, 16> projection =
        multiply(orthographic ? kOrthographic : kPerspective, kDepthRange);
    glMatrixMode(GL_PROJECTION);
    // Row-major storage for row vectors has the same memory layout as OpenGL's column-major
    // storage for column vectors, so nothing is transposed.
    glLoadMatrixf(projection.data());
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(kView.data());
  }

  void clear(bool colour, bool depth, uint32_t rgb) {
    makeCurrent();
    glClearColor(((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f,
                 0);
    glClearDepth(1.0);
    // glClear() obeys the depth mask, so with writes off the depth would stay uncleared. The mask
    // is opened here and then set back from depthWrite_.
    glDepthMask(GL_TRUE);
    glClear((colour ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0));
    glDepthMask(depthWrite_ ? GL_TRUE : GL_FALSE);
  }

  void setWireframe(bool on) {
    makeCurrent();
    glPolygonMode(GL_FRONT_AND_BACK, on ? GL_LINE : GL_FILL);
  }

  void setDepth(bool test, bool write) {
    makeCurrent();
    test ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    depthWrite_ = write;
    glDepthMask(write ? GL_TRUE : GL_FALSE);
  }

  void setBlend(int mode) {
    makeCurrent();
    glDisable(GL_ALPHA_TEST);
    if (mode == 0) {
      glDisable(GL_BLEND);
      return;
    }
    glEnable(GL_BLEND);
    if (mode == 6) {
      glBlendEquation(GL_FUNC_ADD);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glEnable(GL_ALPHA_TEST);
      // Drops pixels with alpha 0, which would add no colour but could still write depth.
      glAlphaFunc(GL_GEQUAL, 1.0f / 255);
      return;
    }
    // Source and destination count in full: 1 adds, 2 gives destination minus source, 3 source
    // minus destination, 4 the smaller and 5 the larger. Entry 0 is not reached, as mode 0 has
    // returned; other modes are clamped, so 7 acts as 5.
    static constexpr GLenum kEquations[6] = {
        GL_FUNC_ADD, GL_FUNC_ADD, GL_FUNC_REVERSE_SUBTRACT, GL_FUNC_SUBTRACT, GL_MIN, GL_MAX};
    glBlendEquation(kEquations[std::clamp(mode, 1, 5)]);
    glBlendFunc(GL_ONE, GL_ONE);
  }

  void setCulling(Cull cull) {
    makeCurrent();
    // Windings as seen on the picture; the read-back flip keeps them as they are on screen.
    if (cull == Cull::kNone) {
      glDisable(GL_CULL_FACE);
      return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(cull == Cull::kCounterClockwise ? GL_FRONT : GL_BACK);
  }

  void setShading(int mode) {
    makeCurrent();
    glShadeModel(mode == 1 ? GL_FLAT : GL_SMOOTH);
  }

  // Only stored here; bindStage() applies it, for stage 0 at the next applyMaterial() and for
  // stages 1 and 2 at the next draw(). A stage outside 0 .. 2 is clamped.
  void setTextureFilter(int stage, int filter) {
    makeCurrent();
    filters_[std::clamp(stage, 0, 2)] = filter >= 2 ? GL_LINEAR : GL_NEAREST;
  }

  void setFog(bool on, uint32_t rgb, float start, float end) {
    makeCurrent();
    if (!on) {
      glDisable(GL_FOG);
      return;
    }
    glEnable(GL_FOG);
    const float colour[4] = {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f,
                             (rgb & 255) / 255.0f, 1};
    glFogfv(GL_FOG_COLOR, colour);
    // The surface's share is (end - distance) / (end - start), clamped to 0 .. 1: start 10, end 50
    // and distance 20 give 0.75.
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, start);
    glFogf(GL_FOG_END, end);
  }

  void setLights(std::span<const DeviceLight> lights) {
    makeCurrent();
    glEnable(GL_LIGHTING);
    // Lights from an earlier, longer list would otherwise stay on.
    for (int i = 0; i < 8; ++i) glDisable(GL_LIGHT0 + i);
    for (std::size_t i = 0; i < lights.size() && i < 8; ++i) {
      const DeviceLight& l = lights[i];
      const GLenum id = GL_LIGHT0 + static_cast<GLenum>(i);
      // Each pointer is read as four floats, so the colour's components must follow one another in
      // memory from r on.
      glLightfv(id, GL_DIFFUSE, &l.diffuse.r);
      glLightfv(id, GL_AMBIENT, &l.ambient.r);
      glLightfv(id, GL_SPECULAR, &l.specular.r);
      // A directional light shines along its vector; OpenGL wants the way towards the light.
      const float position[4] = {
          l.directional ? -l.vector[0] : l.vector[0], l.directional ? -l.vector[1] : l.vector[1],
          l.directional ? -l.vector[2] : l.vector[2], l.directional ? 0.0f : 1.0f};
      // The last component, 0 or 1, tells OpenGL a direction from a place. The modelview matrix in
      // force at this call is applied, so it must hold the view transform as setProjection()
      // leaves it.
      glLightfv(id, GL_POSITION, position);  // through the fixed view transform, as vertices go
      glLightf(id, GL_CONSTANT_ATTENUATION, l.attenuation[0]);
      glLightf(id, GL_LINEAR_ATTENUATION, l.attenuation[1]);
      glLightf(id, GL_QUADRATIC_ATTENUATION, l.attenuation[2]);
      glEnable(id);
    }
  }

  void applyMaterial(const Material& m, int texture) {
    makeCurrent();
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &m.diffuse.r);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &m.ambient.r);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, &m.specular.r);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, &m.emissive.r);
    // OpenGL refuses a shininess outside 0 .. 128 and would keep the previous value.
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m.power, 0.0f, 128.0f));
    // Stage 0 as the scenes were made for: colour = texture x lit colour, alpha = the texture's
    // own alpha (material alphas are always 0).
    bindStage(0, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_PRIMARY_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_TEXTURE);
    stageTypes_ = {m.stage1Type, m.stage2Type};
    stageTextures_ = {m.stage1Texture, m.stage2Texture};
  }

  void draw(const MeshVertex* vertices, int count) {
    makeCurrent();
    if (count <= 0) return;
    // Stages 1 and 2 as the material set them; a disabled stage 1 ends the cascade. "displace"
    // (bump environment mapping) is drawn as its environment texture (the stage-2 texture)
    // modulated over the surface, without the bump offsets; "displace2" uses no further stage.
    std::array<int, 2> types = stageTypes_, textures = stageTextures_;
    // Type 9 modulates using the mesh's own texture coordinates, and entry 1 is the stage-2
    // texture, moved here to stage 1.
    if (types[0] == 10) types = {9, 0}, textures = {stageTextures_[1], 0};
    if (types[0] == 11) types = {0, 0};
    bool active = true;
    for (int stage = 1; stage <= 2; ++stage) {
      glActiveTexture(GL_TEXTURE0 + stage);
      const int type = types[stage - 1];
      if (!active || type < 1 || type > 9) {
        glDisable(GL_TEXTURE_2D);
        // Type 0 also switches off the stage behind it; another type out of range, such as 12,
        // drops only its own stage.
        if (type == 0) active = false;
        continue;
      }
      bindStage(stage, textures[stage - 1]);
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
      static constexpr GLenum kOps[3] = {GL_ADD, GL_SUBTRACT, GL_MODULATE};
      // Types run in threes: the remainder picks add, subtract or modulate, and the group picks
      // the coordinates, reflection for 1 .. 3, sphere map for 4 .. 6, the mesh's own for 7 .. 9.
      // Type 5 gives (5 - 1) % 3 = 1, so it subtracts the previous colour from a sphere-mapped
      // texture.
      glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, kOps[(type - 1) % 3]);
      glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_TEXTURE);
      glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_PREVIOUS);
      const GLint generation = type <= 3 ? GL_REFLECTION_MAP : GL_SPHERE_MAP;
      if (type <= 6) {
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, generation);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, generation);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
      } else {
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
      }
    }
    // Texture uploads bind to the active unit, so it goes back to 0 rather than staying at stage
    // 2.
    glActiveTexture(GL_TEXTURE0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(MeshVertex), vertices->position);
    glNormalPointer(GL_FLOAT, sizeof(MeshVertex), vertices->normal);
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(MeshVertex), &vertices->diffuse);
    for (int stage = 0; stage < 3; ++stage) {
      glClientActiveTexture(GL_TEXTURE0 + stage);
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      glTexCoordPointer(2, GL_FLOAT, sizeof(MeshVertex), &vertices->u);
    }
    glDrawArrays(GL_TRIANGLES, 0, count);
  }

  // points holds three floats per point, and count is the number of points, two to a line.
  void drawLines(const float* points, int count) {
    makeCurrent();
    if (count <= 0) return;
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    for (int stage = 0; stage < 3; ++stage) {
      glClientActiveTexture(GL_TEXTURE0 + stage);
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    // Drawing with the normal array enabled leaves the current normal undefined, so it is set
    // again for lines.
    glNormal3f(0, 0, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, points);
    glDrawArrays(GL_LINES, 0, count);
  }

  void present(int windowWidth, int windowHeight, int x, int y, int width, int height) {
    makeCurrent();
    // The scissor would cut both the clear and the blit; setViewport() below enables it again.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Both framebuffers run bottom-up, so the picture needs no flip and y counts from the window's
    // bottom edge. Outside the rectangle the black clear stays visible as borders.
    glBlitFramebuffer(0, 0, kBackBufferWidth, kBackBufferHeight, x, y, x + width, y + height,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // The next frame draws into the back buffer again, with its own viewport and scissor.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    setViewport(0, 0, kBackBufferWidth, kBackBufferHeight);
  }

  std::vector<uint32_t> readBack() {
    makeCurrent();
    glFinish();
    std::vector<uint32_t> pixels(static_cast<std::size_t>(kBackBufferWidth) * kBackBufferHeight);
    // Reads the bound framebuffer, which is this device's own because present() binds it back. On
    // a little-endian machine each value is 0xAARRGGBB.
    glReadPixels(0, 0, kBackBufferWidth, kBackBufferHeight, GL_BGRA, GL_UNSIGNED_BYTE,
                 pixels.data());
    // The framebuffer's first row is the picture's bottom row.
    for (int y = 0; y < kBackBufferHeight / 2; ++y) {
      std::swap_ranges(pixels.begin() + y * kBackBufferWidth,
                       pixels.begin() + (y + 1) * kBackBufferWidth,
                       pixels.begin() + (kBackBufferHeight - 1 - y) * kBackBufferWidth);
    }
    return pixels;
  }

 private:
  // Every call draws into this device's own context: another device (or a toolkit's context) may
  // have been made current since the last call.
  void makeCurrent() { context_->makeCurrent(); }

  // The reference lasts only until addTextureSet() grows the vector.
  TextureSet& textures() { return sets_[current_]; }

  // Texture `slot` of `set` made anew, cleared.
  static void clear(TextureSet& set, int slot, int size, int kind) {
    // Replaces whatever the active unit had bound, so a material applied earlier has to be applied
    // again before drawing. The caller must have made the context current.
    glBindTexture(GL_TEXTURE_2D, set.names[slot]);
    const std::vector<uint8_t> empty(static_cast<std::size_t>(size) * size * 4, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 empty.data());
    // Only level 0 is filled, and it is sampled without mip filtering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    set.sizes[slot] = size;
    set.kinds[slot] = kind;
  }

  // Binds `texture` to `stage`, which stays the active unit for the stage's own settings.
  void bindStage(int stage, int texture) {
    glActiveTexture(GL_TEXTURE0 + stage);
    glEnable(GL_TEXTURE_2D);
    // The mask wraps numbers into 0 .. 255: 256 becomes 0 and -1 becomes 255.
    glBindTexture(GL_TEXTURE_2D, textures().names[texture & 255]);
    // Filters belong to the texture object, not to the unit, so the stage's choice is written at
    // each binding.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filters_[stage]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filters_[stage]);
  }

  // Declared first, so it is gone last: the objects below are deleted in it.
  std::unique_ptr<GlContext> context_;
  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
  std::vector<TextureSet> sets_;  // by number
  int current_ = 0;
  std::array<GLint, 3> filters_ = {GL_LINEAR, GL_LINEAR, GL_LINEAR};
  std::array<int, 2> stageTypes_{}, stageTextures_{};
  bool depthWrite_ = true;
};

Device::Device(std::unique_ptr<GlContext> context)
    : gl_(std::make_unique<GlDevice>(std::move(context))) {}
// Defined here because GlDevice must be a complete type where gl_ is destroyed.
Device::~Device() = default;
int Device::addTextureSet() {
  return gl_->addTextureSet();
}
void Device::removeTextureSet(int set) {
  gl_->removeTextureSet(set);
}
void Device::useTextureSet(int set) {
  gl_->useTextureSet(set);
}
void Device::recreateTexture(int slot, int size, int kind) {
  gl_->recreateTexture(slot, size, kind);
}
void Device::uploadTexture(int slot, int size, const uint8_t* bgra) {
  gl_->uploadTexture(slot, size, bgra);
}
void Device::copyBackBufferToTexture(int slot) {
  gl_->copyBackBufferToTexture(slot);
}
void Device::setViewport(int x, int y, int width, int height) {
  gl_->setViewport(x, y, width, height);
}
void Device::setProjection(bool orthographic) {
  gl_->setProjection(orthographic);
}
void Device::clear(bool colour, bool depth, uint32_t rgb) {
  gl_->clear(colour, depth, rgb);
}
void Device::setWireframe(bool on) {
  gl_->setWireframe(on);
}
void Device::setDepth(bool test, bool write) {
  gl_->setDepth(test, write);
}
void Device::setBlend(int mode) {
  gl_->setBlend(mode);
}
void Device::setCulling(Cull cull) {
  gl_->setCulling(cull);
}
void Device::setShading(int mode) {
  gl_->setShading(mode);
}
void Device::setTextureFilter(int stage, int filter) {
  gl_->setTextureFilter(stage, filter);
}
void Device::setFog(bool on, uint32_t rgb, float start, float end) {
  gl_->setFog(on, rgb, start, end);
}
void Device::setLights(std::span<const DeviceLight> lights) {
  gl_->setLights(lights);
}
void Device::applyMaterial(const Material& material, int texture) {
  gl_->applyMaterial(material, texture);
}
void Device::draw(const MeshVertex* vertices, int count) {
  gl_->draw(vertices, count);
}
void Device::drawLines(const float* points, int count) {
  gl_->drawLines(points, count);
}
std::vector<uint32_t> Device::readBack() {
  return gl_->readBack();
}
void Device::present(int windowWidth, int windowHeight, int x, int y, int width, int height) {
  gl_->present(windowWidth, windowHeight, x, y, width, height);
}

std::unique_ptr<Device> createGlDeviceIn(std::unique_ptr<GlContext> context) {
  return std::make_unique<Device>(std::move(context));
}

}  // namespace wf
