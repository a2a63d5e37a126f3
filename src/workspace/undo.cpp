#include "workspace/undo.h"

#include <memory>

#include "base/file_io.h"
#include "base/user_folders.h"
#include "geometry/scene_text.h"

namespace wf {

std::string UndoHistory::takeSnapshot(const SceneTables& tables) {
  if (std::string problem = createPrivateFolder(folder_); !problem.empty()) return problem;
  const Result written = writeFileAtomically(file(counter_ + 1), writeSceneText(tables));
  if (!written.ok) return "cannot save an undo step: " + written.message;
  ++counter_;
  return {};
}

std::string UndoHistory::undo(SceneTables& tables) {
  if (counter_ <= 1) return {};
  const FileContents snapshot = readWholeFile(file(counter_ - 1));
  if (!snapshot.ok) return "cannot read the undo step: " + snapshot.message;
  // Read into a copy first, so a damaged snapshot leaves the scenes as they are.
  auto restored = std::make_unique<SceneTables>(tables);
  const ReadResult read = readSceneText(*restored, snapshot.bytes);
  if (hasProblem(read.diagnostics)) {
    return "the undo step is damaged: " + read.diagnostics.front().message;
  }
  const int scene = tables.currentScene, modifier = tables.currentModifier;
  tables = *restored;
  tables.currentScene = static_cast<uint8_t>(scene < tables.sceneCount ? scene : 0);
  const Scene& s = tables.current();
  const int modifiers = s.modifiers[s.currentObject].count;
  tables.currentModifier = modifier < modifiers ? modifier : modifiers - 1;
  --counter_;
  return {};
}

std::string UndoHistory::resetHistory(const SceneTables& tables) {
  counter_ = 0;
  return takeSnapshot(tables);
}

}  // namespace wf
