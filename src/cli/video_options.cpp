/*
 * Defines which options the video command takes and builds the export settings from them, filling
 * in a value for each number left out.
 */
#include "cli/video_options.h"

namespace wf::cli {

namespace {

constexpr OptionSpec kOptions[] = {
    {"-o", true}, {"--fps", true}, {"--seconds", true}, {"--scale", true}, {"--no-music", false}};

}  // namespace

const std::span<const OptionSpec> kVideoOptions = kOptions;

video::ExportSettings videoSettings(const Arguments& arguments) {
  video::ExportSettings settings;
  settings.output = arguments.required("-o");
  settings.fps = arguments.doubleValue("--fps", 1, 240).value_or(60);
  // -1 marks a length that was not given; it lies below the accepted minimum of 0.001, so no typed
  // value can be mistaken for it.
  settings.seconds =
      arguments.doubleValue("--seconds", 0.001, video::kLongestVideoSeconds).value_or(-1);
  settings.scale = arguments.intValue("--scale", 1, 4).value_or(1);
  settings.music = !arguments.flag("--no-music");
  return settings;
}

}  // namespace wf::cli
