#pragma once
// Everything the texture operations work on besides the shared random generator: the store, the
// animation state, and the services other subsystems attach (scene rendering, the font, the
// folders "LoadTGA" may read from).

#include <array>
#include <cstdint>
#include <functional>

#include "texgen/texture_store.h"

namespace wf {

// Written by "SetTxBase", "SetTxAmp", "SetTxSpd" and "SetTxFz"; 1-based; not saved.
struct AnimationTables {
  std::array<int32_t, kMaxOperationParams + 1> base{};
  std::array<int32_t, kMaxOperationParams + 1> amplitude{};
  std::array<int32_t, kMaxOperationParams + 1> speed{};
  std::array<int32_t, kMaxOperationParams + 1> phase{};
};

// Renders scene `scene` through camera `camera` into stage `stage` of the current texture. The
// renderer attaches it; without one, "RenderScene" leaves its target as it is.
using SceneRenderHook = std::function<void(int scene, int camera, int stage)>;

struct TextureGenerator {
  TextureStore store;
  AnimationTables animation;
  bool liveMode = false;
  double clock = 0.0;  // the animation clock, owned by the frame loop
  SceneRenderHook renderScene;
};

}  // namespace wf
