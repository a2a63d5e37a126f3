#pragma once
// The video command's options read into export settings, every number checked against its range
// before anything is read or written.

#include <span>
#include <string_view>

#include "cli/arguments.h"
#include "video/demo_export.h"

namespace wf::cli {

inline constexpr std::string_view kVideoSummary =
    "render a demo (.wsc) with its music into a video file";
inline constexpr std::string_view kVideoHelp =
    "usage: wobbleforge-cli video PACK.wsc -o OUT.mp4 [--fps F] [--seconds S] [--scale K]\n"
    "                             [--no-music]\n"
    "\n"
    "Plays the pack's track from row 0 and renders every frame at its exact time, F frames a\n"
    "second (60 by default), with the pack's module music rendered on the same timeline, and\n"
    "encodes both: .mp4 and .mkv get H.264 and AAC, .webm gets VP9 and Opus. The video lasts S\n"
    "seconds, or as long as the music; the picture is 640 x 480 times K (1 to 4). The music is\n"
    "looked for beside the pack; without it the export fails unless --no-music is given (then\n"
    "--seconds is needed). A progress bar shows on a terminal.\n";

extern const std::span<const OptionSpec> kVideoOptions;

// Throws UsageError naming the option and its range for a value outside it.
video::ExportSettings videoSettings(const Arguments& arguments);

}  // namespace wf::cli
