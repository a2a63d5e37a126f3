// "intro": the pack's intro, a Linux executable, or its verification build.

#include <cstdio>
#include <memory>

#include "base/printable.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/messages.h"
#include "cli/workspace_input.h"
#include "intro/intro_music.h"
#include "pack/intro_build.h"

namespace wf::cli {

namespace {

// The flag beside each name says whether the next argument belongs to it as its value.
constexpr OptionSpec kOptions[] = {{"-o", true},       {"--check", false}, {"--unpacked", false},
                                   {"--json", false},  {"--font", true},   {"--silent", false},
                                   {"--samples", true}};

// Runs in the order check arguments, open pack and sounds, settle the music, build, report. A
// UsageError thrown here is left to runGuarded, which turns it into exit status 2; the other
// failures return 1.
int runIntro(std::span<const std::string> args) {
  const Arguments arguments(args, kOptions);
  if (arguments.positional().size() != 1) throw UsageError("intro wants one pack");
  const std::string& file = arguments.positional()[0];
  // Asked for before the pack is opened, so a missing or empty -o is reported before any loading.
  const std::string output = arguments.required("-o");
  // The verification build is never packed: asking for both is a mistake, said before any work.
  if (arguments.flag("--check") && arguments.flag("--unpacked")) {
    throw UsageError("--check and --unpacked exclude each other (--check is never packed)");
  }
  auto ws = std::make_unique<Workspace>();
  if (!openPackFile(*ws, file, arguments.value("--font"))) return kExitFailure;
  if (!openPackSounds(*ws, file, arguments.value("--samples"))) return kExitFailure;

  IntroBuild build;
  build.check = arguments.flag("--check");
  build.unpacked = arguments.flag("--unpacked");
  // The path is made absolute first because a bare "demo.wsc" has an empty parent path; this way
  // the folder is the working directory.
  intro::IntroMusic music = intro::introMusicOf(*ws, std::filesystem::absolute(file).parent_path());
  if (!music.problem.empty()) {
    // Nothing is written: an intro without its music is made only when asked for.
    if (!arguments.flag("--silent")) {
      return reportFailure(
          output, "not made: " + music.problem + " (--silent makes the intro without music)");
    }
    // With --silent the problem becomes a notice and the build goes on. The text goes through
    // printable() since it may carry names from files.
    std::fprintf(stderr, "the intro is silent: %s\n", printable(music.problem).c_str());
  }
  if (!music.sounds.empty()) {
    // Has to come before the bytes are moved out of music below, while the whole object is still
    // intact.
    std::fprintf(stderr, "intro: %s\n", intro::soundsLine(music).c_str());
  }
  build.music = std::move(music.bytes);
  // Progress goes to stderr, which keeps stdout for the size report alone, so --json output can be
  // piped. A string_view need not end in a zero byte, so its length is passed as the precision.
  const Outcome<IntroSize> built = buildIntro(*ws, build, output, [](std::string_view step) {
    std::fprintf(stderr, "intro: %.*s\n", static_cast<int>(step.size()), step.data());
  });
  if (!built.ok) return reportFailure(output, built.message);
  // Where the bytes go, on standard output.
  const std::string report =
      arguments.flag("--json") ? introSizeJson(built.value) : introSizeText(built.value);
  // Written with fputs, so a percent sign in the report is not read as a conversion.
  std::fputs(report.c_str(), stdout);
  return kExitOk;
}

}  // namespace

// The fields follow the order of Command: name, summary, help, run. The extern declaration in
// commands.h gives this const object external linkage; without that include it would be local to
// this source and main's table could not link to it.
const Command kIntroCommand = {
    "intro", "make the pack's intro: a Linux executable that plays the demo with its music",
    "usage: wobbleforge-cli intro PACK.wsc -o OUT [--check | --unpacked] [--json] [--font FILE]\n"
    "                                             [--silent] [--samples SOUNDS.wsp]\n"
    "\n"
    "Exports the pack's header, compiles it with the pack's font (when a texture draws text) and\n"
    "music (MOD, S3M, XM or IT, stripped to what the song plays) and links it with the intro\n"
    "runtime into OUT: full screen, the picture at its 4:3 shape, the track from\n"
    "row 0; Esc or the end of the music ends it. OUT is packed: a small /bin/sh stub unpacks the\n"
    "LZMA-compressed executable into a private temporary file with mktemp and xz, runs it and\n"
    "removes it; --unpacked writes the executable itself. Needs gcc, g++, libsdl2-dev, libgl-dev\n"
    "and xz-utils. Prints where the bytes go: the total and each part's bytes in the executable\n"
    "and its estimated share of the packed file (--json: the same as JSON). Music the intro\n"
    "cannot play is refused with what it lacks, and nothing is written; --silent makes the\n"
    "intro without it. The song's samples that are sounds of the Sample generator (saved as WAV\n"
    "and loaded into the tracker) are stored as the sounds' commands and made again when the\n"
    "intro starts: the sounds are looked for in SOUNDS.wsp, or in PACK.wsp beside the pack.\n"
    "--check makes the verification build instead:\n"
    "  OUT --frame-at SECONDS [--fps F] -o FRAME.png   the picture at that moment (F: 25)\n"
    "  OUT --music-out OUT.wav --seconds S             what the replayer plays\n",
    runIntro};

}  // namespace wf::cli
