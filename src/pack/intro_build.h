#pragma once
// Making the intro of a workspace: the exported header, a small C file that gives the runtime its
// arrays' sizes, the font (when a texture draws text) and the music as bytes, compiled with the
// system's C compiler and linked with the intro runtime's archives into one executable. The same
// with the verification entry instead of the window makes the check build.

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "model/workspace.h"
#include "pack/intro_size.h"

namespace wf {

struct IntroBuild {
  bool check = false;     // the verification build: pictures and music to files, no window
  bool unpacked = false;  // the executable itself, not packed behind the unpacking stub
  std::string music;      // the module's bytes; empty for an intro without music
  // Each part's packed share measured (one more packing per part, about 2 s on the example demo);
  // otherwise the shares follow the parts' bytes.
  bool measureShares = true;
  // When this turns true the build ends what it runs, leaves nothing and says "stopped".
  const std::atomic<bool>* stop = nullptr;
};

// The intro as it is shipped: a shell stub, then the executable compressed by xz. Started,
// the stub unpacks it into a private temporary file (mktemp), runs it with the stub's arguments,
// removes it (also when stopped by a signal) and ends with its exit status. The target needs
// /bin/sh, mktemp, tail and xz, as every Debian-like system has them.
std::string packedIntro(std::string_view compressed);

// The C source of the pack's data, to be compiled beside the header written as "pack.h".
std::string introDataSource(const Workspace& ws, std::string_view music);
// The C++ source of the intro's tables: the functions of the texture operations the exported
// textures run, of the object kinds and modifier kinds its scenes hold, the slides of the tracker
// commands its rows hold, the music's replayer with the effects its song uses when it has
// `music` (the module's bytes); no others, so the link leaves the rest out.
std::string introTablesSource(const Workspace& ws, std::string_view music);

// Where the engine's headers are that the tables are compiled with.
std::optional<std::filesystem::path> introHeaderFolder();

// Where the runtime's archives are: beside the program in the build tree, or where it is
// installed; nothing when neither holds them.
std::optional<std::filesystem::path> introRuntimeFolder();

// Builds the intro into `output` (written whole or not at all; an empty path measures it only).
// `step` is told what runs. A missing compiler or missing development files of SDL2 or OpenGL are
// reported with the Debian packages that bring them. On success, where its bytes went.
Outcome<IntroSize> buildIntro(const Workspace& ws, const IntroBuild& build,
                              const std::filesystem::path& output,
                              const std::function<void(std::string_view step)>& step = {});

// The files an intro is compiled from. Made from the workspace in a moment, they let the slow
// part (compiling, linking, packing) run where the workspace is out of reach: the editor measures
// its intro that way in the background while the author goes on editing.
struct IntroSources {
  std::string header, data, tables;
};
IntroSources introSources(const Workspace& ws, std::string_view music);
// `build.music` is already in the sources.
Outcome<IntroSize> buildIntro(const IntroSources& sources, const IntroBuild& build,
                              const std::filesystem::path& output,
                              const std::function<void(std::string_view step)>& step = {});

}  // namespace wf
