// The intro's verification build: the same workspace, textures and frame loop as the intro, drawn
// headless, so its pictures and its music can be compared with the editor's.
//   OUT --frame-at SECONDS [--fps F] -o FRAME.png   the picture at that moment when the intro runs
//                                                   at F frames a second from row 0 (25 by default)
//   OUT --music-out OUT.wav --seconds S              what the replayer plays, up to S seconds

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "cli/png_file.h"
#include "intro/intro_workspace.h"
#include "intro/music.h"
#include "render/frame_renderer.h"
#include "render/gl_device.h"
#include "samplegen/sample_files.h"

namespace {

constexpr const char* kUsage =
    "usage: INTRO --frame-at SECONDS [--fps F] -o FRAME.png\n"
    "       INTRO --music-out OUT.wav --seconds S\n";

int usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

int fail(const std::string& what) {
  std::fprintf(stderr, "intro check: %s\n", what.c_str());
  return 1;
}

// A number option's value, or nothing when it is missing or no number.
bool number(const std::vector<std::string>& args, const char* name, double& value) {
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] != name) continue;
    char* end = nullptr;
    value = std::strtod(args[i + 1].c_str(), &end);
    return end && *end == '\0' && std::isfinite(value);
  }
  return false;
}

std::string text(const std::vector<std::string>& args, const char* name) {
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == name) return args[i + 1];
  }
  return {};
}

int frameAt(double seconds, double fps, const std::string& output) {
  wf::Outcome<std::unique_ptr<wf::Device>> device = wf::createGlDevice();
  if (!device.ok) return fail("OpenGL: " + device.message);
  std::unique_ptr<wf::Workspace> ws = wf::intro::introWorkspace();
  wf::FrameRenderer renderer(*ws, *device.value);
  renderer.view.clean = true;
  if (wf::intro::kMakeTextures) wf::intro::kMakeTextures(*ws, renderer);
  ws->track.editedRow = 0;
  ws->tracker.start(ws->trackerTargets(), 0);
  // The tracker moves at most one row a frame: every frame up to the moment is drawn.
  const long last = std::lround(seconds * fps);
  for (long f = 0; f <= last; ++f) renderer.renderTick(f * 1000.0 / fps);
  const wf::Result written =
      wf::cli::writePng(output, reinterpret_cast<const uint8_t*>(renderer.picture().data()),
                        wf::kBackBufferWidth, wf::kBackBufferHeight, {.opaque = true});
  return written.ok ? 0 : fail(output + ": " + written.message);
}

int musicOut(double seconds, const std::string& output) {
  std::unique_ptr<wf::intro::Music> music =
      wf::intro::kOpenMusic ? wf::intro::kOpenMusic(wf::intro::introMusic(), wf::intro::kReplayRate)
                            : nullptr;
  if (!music) return fail("the intro has no music it can play");
  std::vector<int16_t> pcm;
  std::vector<float> block(2 * 1024);
  const long frames = std::lround(seconds * wf::intro::kReplayRate);
  for (long done = 0; done < frames && !music->finished(); done += 1024) {
    const int n = static_cast<int>(std::min<long>(1024, frames - done));
    music->render(block.data(), n);
    for (int i = 0; i < 2 * n; ++i) {
      pcm.push_back(static_cast<int16_t>(std::lround(std::clamp(block[i], -1.0f, 1.0f) * 32767)));
    }
  }
  // What played before the end, without the silence behind it.
  const auto played = static_cast<std::size_t>(music->playedSeconds() * wf::intro::kReplayRate);
  pcm.resize(std::min(pcm.size(), 2 * played));
  const wf::Result written = wf::writeFileAtomically(
      output, wf::writeWav(pcm.data(), static_cast<int>(pcm.size() / 2), 2));
  return written.ok ? 0 : fail(output + ": " + written.message);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  double seconds = 0, fps = 25;
  if (number(args, "--frame-at", seconds)) {
    if (text(args, "--fps").size() && (!number(args, "--fps", fps) || fps <= 0)) return usage();
    const std::string output = text(args, "-o");
    if (output.empty() || seconds < 0) return usage();
    return frameAt(seconds, fps, output);
  }
  const std::string wav = text(args, "--music-out");
  if (!wav.empty() && number(args, "--seconds", seconds) && seconds >= 0) {
    return musicOut(seconds, wav);
  }
  return usage();
}
