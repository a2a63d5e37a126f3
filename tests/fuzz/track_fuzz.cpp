// Damaged track tails played: every command with every parameter, slides between any rows, with
// the workspace restored when playback stops.
#include <string_view>

#include "fuzz_support.h"
#include "timeline/track.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wf::Workspace& ws = wf::fuzz::workspace();
  wf::readTrackSection(ws.track, "track_" + std::string(reinterpret_cast<const char*>(data), size));
  ws.track.editedRow = size % wf::kPlayedRows;
  ws.tracker.start(ws.trackerTargets(), 0);
  // Rows last pace * 64 ms; frames every 40 ms for a few seconds reach many rows and slides.
  for (int frame = 0; frame < 200; ++frame) ws.tracker.advance(ws.trackerTargets(), 40.0 * frame);
  ws.tracker.stop(ws.trackerTargets());
  return 0;
}
