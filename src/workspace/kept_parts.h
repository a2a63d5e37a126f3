#pragma once
// The parts of the workspace that undo keeps in memory instead of in snapshot files: the track, the
// current texture slot and the material table. They are small and lie outside the scene snapshots.
// Each is copied when a user action begins and compared when it ends; an action that changed it
// becomes a step that can put the part back as it was before or after.

#include <functional>
#include <memory>

#include "model/changes.h"
#include "model/workspace.h"

namespace wf {

// Puts the part back as it stood before (after = false) or after the action; returns what changed.
using KeptStep = std::function<Changes(Workspace& ws, bool after)>;

class KeptPart {
 public:
  virtual ~KeptPart() = default;
  // The first edit of an action keeps the part as it stands; later ones of the same action do not.
  virtual void keepBefore(const Workspace& ws) = 0;
  // Ends the action: its step, or an empty one when the part is as it was.
  virtual KeptStep finish(const Workspace& ws) = 0;
  virtual void forget() = 0;
};

std::unique_ptr<KeptPart> keepTrack();
// The current slot with its working size and command count, which the editor changes first.
std::unique_ptr<KeptPart> keepTextureSlot();
std::unique_ptr<KeptPart> keepMaterials();

}  // namespace wf
