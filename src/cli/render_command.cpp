#include <cstdio>
#include <memory>

#include "base/file_io.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/pack_input.h"
#include "cli/png_file.h"
#include "render/frame_renderer.h"
#include "render/gl_device.h"

namespace wf::cli {

namespace {

constexpr OptionSpec kOptions[] = {{"-o", true},       {"--scene", true},  {"--camera", true},
                                   {"--clock", true},  {"--time", true},   {"--layout", true},
                                   {"--clean", false}, {"--frames", true}, {"--fps", true}};

std::string frameName(const std::string& pattern, int frame) {
  char name[1024];
  std::snprintf(name, sizeof name, pattern.c_str(), frame);
  return name;
}

int runRender(std::span<const std::string> args) {
  const Arguments arguments(args, kOptions);
  if (arguments.positional().size() != 1) throw UsageError("render wants one pack");
  const std::string& file = arguments.positional()[0];
  const std::string output = arguments.required("-o");
  const int frames = arguments.intValue("--frames", 1, 100000).value_or(1);
  const double fps = arguments.doubleValue("--fps").value_or(25);
  if (frames > 1 && output.find("%04d") == std::string::npos) {
    throw UsageError("a sequence needs -o with %04d in the name, for example out%04d.png");
  }
  if (!(fps > 0)) throw UsageError("--fps wants a positive number");

  std::string error;
  std::unique_ptr<Device> device = createGlDevice(error);
  if (!device) return reportFailure("OpenGL", error);
  auto ws = std::make_unique<Workspace>();
  FrameRenderer renderer(*ws, *device);
  if (!loadPackFile(*ws, file, std::nullopt)) return kExitFailure;
  renderer.uploadAllTextures();

  if (auto scene = arguments.intValue("--scene", 0, kSceneCount - 1)) {
    if (*scene >= ws->scenes.sceneCount)
      throw UsageError("the pack has " + std::to_string(ws->scenes.sceneCount) + " scenes");
    ws->scenes.currentScene = static_cast<uint8_t>(*scene);
  }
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
    const std::string name = frames > 1 ? frameName(output, f) : output;
    const FileResult written =
        writePng(name, reinterpret_cast<const uint8_t*>(renderer.picture().data()),
                 kBackBufferWidth, kBackBufferHeight, {.opaque = true});
    if (!written.ok) return reportFailure(name, written.error);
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
