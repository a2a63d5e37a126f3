#pragma once
// Texture regeneration after a load, one slot per step: the editor shows a progress bar and keeps
// painting between steps, and a command regenerates only the slots it needs, so a pack of heavy
// textures costs only what is used of it.

#include <vector>

#include "model/workspace.h"

namespace wf {

// The slots a load regenerates: those of 0 .. 249 with commands, in order.
std::vector<int> slotsWithCommands(const TextureStore& store);

// The slots a frame of `scene` can show: the textures of its objects and of their materials
// (stage textures and height maps), and those of every scene reached from there by a render-scene
// object or a "RenderScene" command; in order, each once, only slots a load regenerates.
std::vector<int> slotsShownByScene(const Workspace& ws, int scene);

// The slots the meshes of `scene` read: the height maps of its objects' materials.
std::vector<int> slotsReadByMeshes(const Workspace& ws, int scene);

class TextureRegeneration {
 public:
  // Live texture mode goes off, as for every load.
  TextureRegeneration(Workspace& ws, std::vector<int> slots);

  bool done() const { return next_ == slots_.size(); }
  int total() const { return static_cast<int>(slots_.size()); }
  int finished() const { return static_cast<int>(next_); }
  // The slot the next step regenerates.
  int nextSlot() const { return slots_[next_]; }

  // Regenerates the next slot and uploads its copy. After the last one the last slot regenerated
  // is current (slot 0 when there was none), as the pack loader leaves it.
  void step();
  void runAll();

 private:
  Workspace& ws_;
  std::vector<int> slots_;
  std::size_t next_ = 0;
};

}  // namespace wf
