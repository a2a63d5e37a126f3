/*
 * Keeps numbered scene snapshots as files and moves a counter among them. Taking one writes the
 * number after the counter; undo and redo both go through one restore, which reads a neighbouring
 * number.
 */
#include "workspace/undo.h"

#include <memory>

#include "base/file_io.h"
#include "base/user_folders.h"
#include "geometry/scene_text.h"

namespace wf {

Result UndoHistory::takeSnapshot(const SceneTables& tables) {
  if (Result folder = createPrivateFolder(folder_); !folder.ok) return folder;
  const Result written = writeFileAtomically(file(counter_ + 1), writeSceneText(tables));
  if (!written.ok) return Result::failure("cannot save an undo step: " + written.message);
  // A new snapshot ends redo: at step 3 of 5 it overwrites file 4 and sets both counters to 4, so
  // the old 5 is out of reach.
  newest_ = ++counter_;
  return Result::success();
}

Result UndoHistory::restore(SceneTables& tables, int number) {
  const FileContents snapshot = readWholeFile(file(number));
  if (!snapshot.ok) return Result::failure("cannot read the undo step: " + snapshot.message);
  // Read into a copy first, so a damaged snapshot leaves the scenes as they are.
  auto restored = std::make_unique<SceneTables>(tables);
  const ReadResult read = readSceneText(*restored, snapshot.bytes);
  if (hasProblem(read.diagnostics)) {
    return Result::failure("the undo step is damaged: " + read.diagnostics.front().message);
  }
  const int scene = tables.currentScene, modifier = tables.currentModifier;
  tables = *restored;
  // The selection stays where the user had it if it still exists. Scene 4 falls back to 0 when
  // only 3 scenes are restored; modifier 2 of a list now holding 2 becomes 1, and an empty list
  // gives -1.
  tables.currentScene = static_cast<uint8_t>(scene < tables.sceneCount ? scene : 0);
  const Scene& s = tables.current();
  const int modifiers = s.modifiers[s.currentObject].count;
  tables.currentModifier = modifier < modifiers ? modifier : modifiers - 1;
  counter_ = number;
  return Result::success();
}

Result UndoHistory::undo(SceneTables& tables) {
  return canUndo() ? restore(tables, counter_ - 1) : Result::success();
}

Result UndoHistory::redo(SceneTables& tables) {
  return canRedo() ? restore(tables, counter_ + 1) : Result::success();
}

// The first snapshot gets number 1, which undo treats as the floor.
Result UndoHistory::resetHistory(const SceneTables& tables) {
  counter_ = newest_ = 0;
  return takeSnapshot(tables);
}

}  // namespace wf
