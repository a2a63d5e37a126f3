#pragma once
// Undo of the geometry: after every change the scene text of all scenes goes to a numbered file in
// the undo folder; Undo reads back the one before the latest. No redo.

#include <filesystem>
#include <string>

#include "geometry/scene.h"

namespace wf {

class UndoHistory {
 public:
  // Snapshots live in `folder` (created owner-only on the first snapshot).
  explicit UndoHistory(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Each returns an empty string on success, otherwise what went wrong for the user; a failed
  // snapshot keeps the counter, a failed undo leaves the tables and the counter as they were.
  std::string takeSnapshot(const SceneTables& tables);
  std::string undo(SceneTables& tables);
  std::string resetHistory(const SceneTables& tables);

  int counter() const { return counter_; }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path file(int number) const { return folder_ / std::to_string(number); }
  std::filesystem::path folder_;
  int counter_ = 0;
};

}  // namespace wf
