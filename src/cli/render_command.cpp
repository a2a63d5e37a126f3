/*
 * Renders a pack through an OpenGL device without a window and writes one PNG, a numbered sequence
 * or a strip of small pictures. The pack is opened first, then the device is created and the
 * textures are made on it, and only then are scene, camera, view, clock and tracker set for the
 * frames. Each frame is one renderTick call with a time in milliseconds. Single frames and
 * sequences share a loop that overlaps rendering with writing, while a strip collects its pictures
 * and writes once at the end.
 */
#include <cstdio>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "base/file_io.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/frame_pattern.h"
#include "cli/frame_strip.h"
#include "cli/png_file.h"
#include "cli/workspace_input.h"
#include "render/frame_renderer.h"
#include "render/gl_device.h"
#include "render/textures_on_device.h"
#include "workspace/texture_regeneration.h"

namespace wf::cli {

namespace {

constexpr OptionSpec kOptions[] = {{"-o", true},       {"--scene", true},  {"--camera", true},
                                   {"--clock", true},  {"--time", true},   {"--layout", true},
                                   {"--clean", false}, {"--frames", true}, {"--fps", true},
                                   {"--strip", true}};

// The strip's pictures are a quarter of the frame's width and height.
constexpr int kStripShrink = 4;

int runRender(std::span<const std::string> args) {
  const Arguments arguments(args, kOptions);
  if (arguments.positional().size() != 1) throw UsageError("render wants one pack");
  const std::string& file = arguments.positional()[0];
  const std::string output = arguments.required("-o");
  const int frames = arguments.intValue("--frames", 1, 100000).value_or(1);
  const double fps = arguments.doubleValue("--fps").value_or(25);
  const std::optional<int> strip = arguments.intValue("--strip", 1, 64);
  if (strip && frames < *strip) throw UsageError("--strip wants at least as many --frames");
  // Only a sequence of separate files needs a name per frame; a single frame and a strip use the
  // output name as it stands.
  const std::optional<FramePattern> pattern =
      frames > 1 && !strip ? std::optional<FramePattern>(output) : std::nullopt;
  // The negated test refuses NaN as well as zero and negative rates.
  if (!(fps > 0)) throw UsageError("--fps wants a positive number");

  // The whole pack is read and checked before any texture is regenerated.
  auto ws = std::make_unique<Workspace>();
  if (!openPackFile(*ws, file, std::nullopt)) return kExitFailure;
  // The option's own range is fixed, but a pack may hold fewer scenes, so the number is checked
  // again: with 3 scenes, 2 is the highest accepted.
  const int scene = arguments.intValue("--scene", 0, kSceneCount - 1).value_or(0);
  if (scene >= ws->scenes.sceneCount) {
    throw UsageError("the pack has " + std::to_string(ws->scenes.sceneCount) + " scenes");
  }

  Outcome<std::unique_ptr<Device>> device = createGlDevice();
  if (!device.ok) return reportFailure("OpenGL", device.message);
  FrameRenderer renderer(*ws, *device.value);
  // One frame needs the textures its scene can show; a sequence plays the track, which may show
  // any scene.
  makeTexturesOnTheDevice(
      *ws, renderer,
      frames > 1 ? slotsWithCommands(ws->textures.store) : slotsShownByScene(*ws, scene));
  reportDiagnostics(file, ws->textures.warnings);
  ws->scenes.currentScene = static_cast<uint8_t>(scene);
  if (auto camera = arguments.intValue("--camera", 0, kCameraSlots - 1)) {
    ws->cameras.currentSlot = *camera;
    ws->cameras.current = ws->cameras.slots[*camera];
  }
  // Only 4 selects layout 1; the values 1, 2 and 3 all give layout 0.
  renderer.view.layout = arguments.intValue("--layout", 1, 4).value_or(1) == 4 ? 1 : 0;
  renderer.view.clean = arguments.flag("--clean");
  double now = arguments.doubleValue("--time").value_or(0);
  if (auto clock = arguments.doubleValue("--clock")) {
    ws->clock.frozen = true;
    renderer.frozenClock = *clock;
  }
  if (frames > 1) {
    // The tracker starts with the same time value that frame 0 is rendered at, so track and frames
    // count from one origin. A single frame does not start it.
    ws->track.editedRow = 0;
    ws->tracker.start(ws->trackerTargets(), now);
  }
  // Each frame's PNG is written while the next frame renders.
  std::future<Result> writing;
  std::string writingName;
  // Waits for the pending PNG, if there is one, and reports a failure under writingName. get()
  // leaves the future invalid, so calling this with nothing pending returns true at once.
  auto finishWriting = [&] {
    if (!writing.valid()) return true;
    const Result written = writing.get();
    if (!written.ok) reportFailure(writingName, written.message);
    return written.ok;
  };
  if (strip) {
    // Every frame is rendered, so the track plays as it would; the middle frame of each of the
    // strip's equal parts is kept.
    FrameStrip pictures(*strip, kBackBufferWidth, kBackBufferHeight, kStripShrink);
    for (int f = 0; f < frames; ++f) {
      renderer.renderTick(now + f * 1000.0 / fps);
      const int part = static_cast<int>(static_cast<int64_t>(f) * *strip / frames);
      const int middle =
          static_cast<int>((2 * static_cast<int64_t>(part) + 1) * frames / (2 * *strip));
      if (f == middle) pictures.place(part, renderer.picture());
    }
    const Result written =
        writePng(output, reinterpret_cast<const uint8_t*>(pictures.pixels().data()),
                 pictures.width(), pictures.height(), {.opaque = true});
    return written.ok ? kExitOk : reportFailure(output, written.message);
  }
  for (int f = 0; f < frames; ++f) {
    // The time is worked out from the frame number, not summed up, so rounding errors do not build
    // up: at 25 frames per second, frame 10 is at now + 400 ms.
    renderer.renderTick(now + f * 1000.0 / fps);
    // The previous write must be collected before writingName and writing are replaced; this keeps
    // a failure with its own file name and limits the pending writes to one.
    if (!finishWriting()) return kExitFailure;
    writingName = pattern ? pattern->name(f) : output;
    // picture() is called in the capture, so it runs on the rendering thread; the task itself does
    // not use the renderer.
    writing = std::async(std::launch::async, [name = writingName, picture = renderer.picture()] {
      return writePng(name, reinterpret_cast<const uint8_t*>(picture.data()), kBackBufferWidth,
                      kBackBufferHeight, {.opaque = true});
    });
  }
  // The last PNG is still pending when the loop ends, and its result decides the exit code.
  return finishWriting() ? kExitOk : kExitFailure;
}

}  // namespace

const Command kRenderCommand = {
    "render", "render frames of a pack (.wsc) as PNG, headless",
    "usage: wobbleforge-cli render PACK.wsc -o OUT.png [--scene S] [--camera C]\n"
    "                              [--clock T | --time MS] [--layout 4] [--clean]\n"
    "       wobbleforge-cli render PACK.wsc --frames N [--fps F] -o OUT%04d.png\n"
    "       wobbleforge-cli render PACK.wsc --frames N [--fps F] --strip K -o STRIP.png\n"
    "\n"
    "Loads the pack, regenerates its textures and renders one frame of the 640 x 480 back buffer\n"
    "(row 0 at the top). --clock freezes the animation clock at T; --time renders the frame at MS\n"
    "milliseconds of the frame clock. --frames renders a sequence with the tracker playing from\n"
    "row 0, F frames per second (25 by default), for making videos of a demo. --strip writes one\n"
    "picture instead: K frames spread over the sequence, each 160 x 120, side by side.\n",
    runRender};

}  // namespace wf::cli
