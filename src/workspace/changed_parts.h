#pragma once
// A copy of the parts of the workspace that edits declare as change flags, to find which parts an
// edit really changed: a window refreshes only for the flags an edit reports, and undo keeps only
// the parts they name, so a part changed without its flag is shown stale and lost to undo.
// Edit-checking builds compare every edit this way (the copies cost too much for every build).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/changes.h"
#include "model/edit_target.h"
#include "model/workspace.h"

namespace wf {

class WorkspaceParts {
 public:
  // `target`: the record a run of edits names, whose neighbours are kept too.
  explicit WorkspaceParts(const Workspace& ws, EditTarget target = {});
  // The flags of the parts that differ in `now`; kNoChange when none does.
  Changes changedIn(const Workspace& now) const;
  // What an edit of the run changed outside its target's record ("" when nothing): undo merges
  // a run into one step of that record, so a run that wanders off loses or mixes up work.
  std::string changedBesideTarget(const Workspace& now) const;

 private:
  struct Selection {
    uint8_t scene;
    int modifier;
    std::array<uint8_t, kSceneCount> objects;
    uint8_t material;
    int textureSlot, sample, row;
    bool operator==(const Selection&) const = default;
  };
  static Selection selectionOf(const Workspace& ws);

  EditTarget target_;
  std::unique_ptr<const Scene> targetScene_;  // for object and modifier targets
  std::string geometry_;
  std::array<CameraSlot, kCameraSlots> cameras_;
  CameraSlot currentCamera_;
  std::array<Material, kMaterialCount> materials_;
  Track track_;
  std::vector<TextureSlot> textures_;
  SampleSlot sample_;
  int sampleStage_;  // shown by the sample's window alone, with the sample
  Selection selection_;
};

}  // namespace wf
