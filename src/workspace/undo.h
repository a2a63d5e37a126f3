#pragma once
// Undo of the geometry: after every change the scene text of all scenes goes to a numbered file in
// the undo folder; Undo reads back the one before the latest, Redo the one after it until a new
// change is made.

#include <filesystem>

#include "base/result.h"
#include "geometry/scene.h"

namespace wf {

class UndoHistory {
 public:
  // Snapshots live in `folder` (created owner-only on the first snapshot).
  explicit UndoHistory(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // A failed snapshot keeps the counter; a failed undo or redo leaves the tables and the counter
  // as they were. Undo at the first snapshot and redo at the last do nothing and succeed.
  Result takeSnapshot(const SceneTables& tables);
  Result undo(SceneTables& tables);
  Result redo(SceneTables& tables);
  Result resetHistory(const SceneTables& tables);

  bool canUndo() const { return counter_ > 1; }
  bool canRedo() const { return counter_ < newest_; }
  int counter() const { return counter_; }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path file(int number) const { return folder_ / std::to_string(number); }
  Result restore(SceneTables& tables, int number);

  std::filesystem::path folder_;
  int counter_ = 0;
  int newest_ = 0;  // the newest snapshot redo can reach
};

}  // namespace wf
