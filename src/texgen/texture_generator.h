#pragma once
// Everything the texture operations work on besides the shared random generator: the store, the
// animation state, and the services other subsystems attach (scene rendering, the font, the
// folders "LoadTGA" may read from).

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/diagnostic.h"
#include "texgen/font.h"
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
  // Told after each command of a list that runs (done of total), so an editor can show progress
  // on long lists; unset elsewhere.
  std::function<void(int done, int total)> progress;
  FontBitmap font{};  // all zero until a font file is loaded: "DrwTxt" then draws nothing
  // Where "LoadTGA" looks, in order. Held as text: the intro holds a generator and links no
  // file-system library, which a list of paths would need to be destroyed.
  std::vector<std::string> dataFolders;
  // What operations could not do ("LoadTGA" without a file), as warnings without a line; the
  // caller shows and clears them.
  Diagnostics warnings;

  void warn(std::string message) {
    warnings.push_back({Diagnostic::Severity::kWarning, 0, std::move(message)});
  }
};

}  // namespace wf
