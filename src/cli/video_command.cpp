/*
 * Exports a pack with its sounds as a video, showing progress on the terminal. Settings are read
 * first, then the pack, its sounds and the device, and DemoExport is started on them. It is then
 * stepped until done and closed with finish(); a failure at any stage ends the command with a
 * message.
 */
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/messages.h"
#include "cli/video_options.h"
#include "cli/workspace_input.h"
#include "render/gl_device.h"
#include "video/demo_export.h"
#include "workspace/texture_regeneration.h"

namespace wf::cli {

namespace {

// "[##########----------]  50 %  12 s left" on one line of a terminal, redrawn in place.
class ProgressBar {
 public:
  // Nothing is drawn when stderr is redirected, which keeps the carriage returns out of log files.
  ProgressBar() : shown_(::isatty(STDERR_FILENO) == 1), start_(Clock::now()) {}
  void show(int done, int total) {
    if (!shown_) return;
    const auto now = Clock::now();
    // Redraws are at least 100 ms apart, except for the final state, which is drawn regardless.
    if (done < total && now - lastDrawn_ < std::chrono::milliseconds(100)) return;
    lastDrawn_ = now;
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    // Assumes the remaining frames take as long as those done: 25 of 100 frames in 10 s leaves 10
    // * 75 / 25 = 30 s. Before the first frame there is no rate, so 0 is shown.
    const double left = done > 0 ? elapsed * (total - done) / done : 0;
    constexpr int kWidth = 30;
    // 50 of 100 frames fill 15 of the 30 cells; a total of 0 counts as complete and avoids
    // dividing by zero.
    const int filled = total > 0 ? done * kWidth / total : kWidth;
    std::fprintf(stderr, "\r[%s%s] %3d %%  %4.0f s left ", std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, '-').c_str(), total > 0 ? done * 100 / total : 100,
                 left);
    if (done >= total) std::fputc('\n', stderr);
    std::fflush(stderr);
  }

 private:
  using Clock = std::chrono::steady_clock;
  bool shown_;
  Clock::time_point start_, lastDrawn_;
};

int runVideo(std::span<const std::string> args) {
  const Arguments arguments(args, kVideoOptions);
  if (arguments.positional().size() != 1) throw UsageError("video wants one pack");
  const std::string& file = arguments.positional()[0];
  const video::ExportSettings settings = videoSettings(arguments);

  auto ws = std::make_unique<Workspace>();
  if (!openPackFile(*ws, file, std::nullopt)) return kExitFailure;
  if (!openPackSounds(*ws, file, std::nullopt)) return kExitFailure;
  Outcome<std::unique_ptr<Device>> device = createGlDevice();
  if (!device.ok) return reportFailure("OpenGL", device.message);
  Outcome<std::unique_ptr<video::DemoExport>> exporting = video::DemoExport::start(
      *ws, *device.value, std::filesystem::path(file).parent_path(), settings);
  // The export made every texture with commands (the track may show any scene).
  reportDiagnostics(file, ws->textures.warnings);
  ws->textures.warnings.clear();
  // Checked only after the warnings are printed, so they appear even when the export could not
  // start.
  if (!exporting.ok) return reportFailure(settings.output.string(), exporting.message);
  video::DemoExport& e = *exporting.value;
  ProgressBar progress;
  while (!e.done()) {
    const Result stepped = e.step();
    if (!stepped.ok) return reportFailure(settings.output.string(), stepped.message);
    progress.show(e.framesDone(), e.totalFrames());
  }
  // finish() can fail too, so success is reported only after it, not when the last frame is done.
  const Result finished = e.finish();
  if (!finished.ok) return reportFailure(settings.output.string(), finished.message);
  return kExitOk;
}

}  // namespace

const Command kVideoExport = {"video", kVideoSummary, kVideoHelp, runVideo};

}  // namespace wf::cli
