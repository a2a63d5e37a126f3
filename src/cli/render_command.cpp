#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "base/file_io.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/png_file.h"
#include "cli/workspace_input.h"
#include "render/frame_renderer.h"
#include "render/gl_device.h"
#include "workspace/texture_regeneration.h"

namespace wf::cli {

namespace {

constexpr OptionSpec kOptions[] = {{"-o", true},       {"--scene", true},  {"--camera", true},
                                   {"--clock", true},  {"--time", true},   {"--layout", true},
                                   {"--clean", false}, {"--frames", true}, {"--fps", true}};

// A sequence's file names: the -o pattern with one %d or %0Nd for the frame number, and %% for
// a percent sign. The pattern is never handed to a printf-style function, so nothing else in it
// can be read as a conversion.
class FramePattern {
 public:
  explicit FramePattern(const std::string& pattern) {
    std::string literal;
    for (std::size_t k = 0; k < pattern.size(); ++k) {
      if (pattern[k] != '%') {
        literal += pattern[k];
        continue;
      }
      if (k + 1 < pattern.size() && pattern[k + 1] == '%') {
        literal += '%';
        ++k;
        continue;
      }
      std::size_t end = k + 1;
      int width = 0;
      if (end < pattern.size() && pattern[end] == '0') {
        ++end;
        while (end < pattern.size() && end - k < 4 && pattern[end] >= '0' && pattern[end] <= '9') {
          width = width * 10 + (pattern[end++] - '0');
        }
      }
      if (end >= pattern.size() || pattern[end] != 'd' || found_) {
        throw UsageError("-o " + pattern +
                         ": a sequence wants exactly one %d or %0Nd for the frame number (and %% "
                         "for a percent sign), for example out%04d.png");
      }
      found_ = true;
      width_ = width;
      prefix_ = std::move(literal);
      literal.clear();
      k = end;
    }
    if (!found_) {
      throw UsageError("a sequence needs -o with %04d in the name, for example out%04d.png");
    }
    suffix_ = std::move(literal);
  }

  std::string name(int frame) const {
    std::string number = std::to_string(frame);
    if (static_cast<int>(number.size()) < width_) number.insert(0, width_ - number.size(), '0');
    return prefix_ + number + suffix_;
  }

 private:
  std::string prefix_, suffix_;
  int width_ = 0;
  bool found_ = false;
};

int runRender(std::span<const std::string> args) {
  const Arguments arguments(args, kOptions);
  if (arguments.positional().size() != 1) throw UsageError("render wants one pack");
  const std::string& file = arguments.positional()[0];
  const std::string output = arguments.required("-o");
  const int frames = arguments.intValue("--frames", 1, 100000).value_or(1);
  const double fps = arguments.doubleValue("--fps").value_or(25);
  const std::optional<FramePattern> pattern =
      frames > 1 ? std::optional<FramePattern>(output) : std::nullopt;
  if (!(fps > 0)) throw UsageError("--fps wants a positive number");

  // The whole pack is read and checked before any texture is regenerated.
  auto ws = std::make_unique<Workspace>();
  if (!openPackFile(*ws, file, std::nullopt)) return kExitFailure;
  const int scene = arguments.intValue("--scene", 0, kSceneCount - 1).value_or(0);
  if (scene >= ws->scenes.sceneCount) {
    throw UsageError("the pack has " + std::to_string(ws->scenes.sceneCount) + " scenes");
  }

  Outcome<std::unique_ptr<Device>> device = createGlDevice();
  if (!device.ok) return reportFailure("OpenGL", device.message);
  FrameRenderer renderer(*ws, *device.value);
  // One frame needs the textures its scene can show; a sequence plays the track, which may show
  // any scene.
  regenerateSlots(
      *ws, file,
      frames > 1 ? slotsWithCommands(ws->textures.store) : slotsShownByScene(*ws, scene));
  renderer.uploadAllTextures();
  ws->scenes.currentScene = static_cast<uint8_t>(scene);
  if (auto camera = arguments.intValue("--camera", 0, kCameraSlots - 1)) {
    ws->cameras.currentSlot = *camera;
    ws->cameras.current = ws->cameras.slots[*camera];
  }
  renderer.view.layout = arguments.intValue("--layout", 1, 4).value_or(1) == 4 ? 1 : 0;
  renderer.view.clean = arguments.flag("--clean");
  double now = arguments.doubleValue("--time").value_or(0);
  if (auto clock = arguments.doubleValue("--clock")) {
    ws->clock.frozen = true;
    renderer.frozenClock = *clock;
  }
  if (frames > 1) {
    ws->track.editedRow = 0;
    ws->tracker.start(ws->trackerTargets(), now);
  }
  for (int f = 0; f < frames; ++f) {
    renderer.renderTick(now + f * 1000.0 / fps);
    const std::string name = pattern ? pattern->name(f) : output;
    const Result written =
        writePng(name, reinterpret_cast<const uint8_t*>(renderer.picture().data()),
                 kBackBufferWidth, kBackBufferHeight, {.opaque = true});
    if (!written.ok) return reportFailure(name, written.message);
  }
  return kExitOk;
}

}  // namespace

const Command kRenderCommand = {
    "render", "render frames of a pack (.wsc) as PNG, headless",
    "usage: wobbleforge-cli render PACK.wsc -o OUT.png [--scene S] [--camera C]\n"
    "                              [--clock T | --time MS] [--layout 4] [--clean]\n"
    "       wobbleforge-cli render PACK.wsc --frames N [--fps F] -o OUT%04d.png\n"
    "\n"
    "Loads the pack, regenerates its textures and renders one frame of the 640 x 480 back buffer\n"
    "(row 0 at the top). --clock freezes the animation clock at T; --time renders the frame at MS\n"
    "milliseconds of the frame clock. --frames renders a sequence with the tracker playing from\n"
    "row 0, F frames per second (25 by default), for making videos of a demo.\n",
    runRender};

}  // namespace wf::cli
