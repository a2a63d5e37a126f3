#include "pack/intro_build.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <bitset>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "base/file_io.h"
#include "geometry/modifiers.h"
#include "music/song_features.h"
#include "music/song_store.h"
#include "pack/elf_file.h"
#include "pack/header_export.h"
#include "pack/intro_size.h"
#include "pack/statistics.h"
#include "samplegen/sample_operations.h"
#include "timeline/track.h"

extern char** environ;

namespace wf {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPackages =
    "install the Debian packages gcc, g++, libsdl2-dev, libgl-dev and xz-utils (./run.sh installs "
    "them)";

void putBytes(std::string& out, std::string_view name, std::string_view bytes) {
  out += "const unsigned char " + std::string(name) + "[] = {";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i % 24 == 0) out += '\n';
    out += std::to_string(static_cast<unsigned char>(bytes[i]));
    out += ',';
  }
  // An empty array is no C: one unused zero stands in.
  if (bytes.empty()) out += '0';
  out += "};\nconst unsigned long " + std::string(name) +
         "_bytes = " + std::to_string(bytes.size()) + ";\n";
}

// "0, 5, 11": the numbers below `count` that are set, for a template's arguments.
std::string kindList(const std::bitset<256>& used, int count) {
  std::string list;
  for (int k = 0; k < count; ++k) {
    if (used.test(k)) list += (list.empty() ? "" : ", ") + std::to_string(k);
  }
  return list;
}

bool drawsText(const Workspace& ws) {
  const TextureStore& store = ws.textures.store;
  for (int t = 0; t < exportedTextureCount(ws); ++t) {
    const TextureSlot slot = store.storedSlot(t);
    for (int k = 1; k < slot.commandCount && k < kCommandEntryCount; ++k) {
      if (slot.commands[k].operation == kOpDrwTxt) return true;
    }
  }
  return false;
}

// A private folder for the build's files, removed with it.
class BuildFolder {
 public:
  BuildFolder() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "wobbleforge-intro-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BuildFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  BuildFolder(const BuildFolder&) = delete;
  BuildFolder& operator=(const BuildFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Runs a program found on the PATH with these arguments (no shell reads them); its error output
// goes to `log`, its output to `output`. The result tells why it failed. When `stop` turns true
// the program is ended and the result says "stopped".
Result run(const std::vector<std::string>& command, const fs::path& log,
           const std::atomic<bool>* stop, const fs::path& output = "/dev/null") {
  if (stop && stop->load()) return Result::failure("stopped");
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    return Result::failure(spawned == ENOENT
                               ? "no " + command[0] + " on this machine: " + std::string(kPackages)
                               : command[0] + ": " + std::strerror(spawned));
  }
  int status = 0;
  for (;;) {
    const pid_t ended = ::waitpid(pid, &status, stop ? WNOHANG : 0);
    if (ended == pid) break;
    if (ended < 0 && errno != EINTR) {
      return Result::failure(command[0] + ": " + std::strerror(errno));
    }
    if (ended == 0 && stop->load()) {
      ::kill(pid, SIGKILL);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return Result::failure("stopped");
    }
    if (ended == 0) ::usleep(2000);
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return Result::success();
  const FileContents said = readWholeFile(log);
  std::string text = said.ok ? said.bytes : std::string();
  if (text.find("SDL2") != std::string::npos || text.find("-lGL") != std::string::npos ||
      text.find("GL/gl.h") != std::string::npos) {
    return Result::failure("the development files of SDL2 or OpenGL are missing: " +
                           std::string(kPackages));
  }
  if (text.size() > 2000) text = "\u2026" + text.substr(text.size() - 2000);
  return Result::failure(command[0] + " failed:\n" + text);
}

// Packs `file` into `file`.xz, replacing an earlier one: LZMA2 behind the x86 filter, which
// turns call and jump targets into absolute addresses that repeat (3 % smaller than LZMA alone
// on these executables). A damaged file is refused by its CRC32 (4 bytes) instead of being run.
Result pack(const fs::path& file, const fs::path& log, const std::atomic<bool>* stop) {
  return run({"xz", "--format=xz", "--check=crc32", "--x86",
              "--lzma2=preset=9e,lc=3,lp=0,pb=0,nice=273", "--keep", "--force", file.string()},
             log, stop);
}

// As the runtime's archives are built (src/CMakeLists.txt, WF_INTRO_SIZE_OPTIONS and
// link-time optimisation): the pack's tables are compiled with them, and the link optimises with
// them across the runtime and the tables.
const std::vector<std::string> kSizeOptions = {"-Os",
                                               "-ffunction-sections",
                                               "-fdata-sections",
                                               "-fno-exceptions",
                                               "-fno-rtti",
                                               "-fno-asynchronous-unwind-tables",
                                               "-fno-unwind-tables",
                                               "-fno-stack-protector",
                                               "-fno-ident",
                                               "-flto"};

}  // namespace

std::string packedIntro(std::string_view compressed) {
  // tail counts from 1: the compressed bytes begin one past the stub's last byte. The number
  // is part of the stub, so the stub is written until its length stops changing.
  std::string stub;
  for (std::size_t offset = 0;;) {
    stub = "#!/bin/sh\nt=$(mktemp)||exit 1\ntrap 'rm -f \"$t\"' 0 1 2 15\ntail -c+" +
           std::to_string(offset + 1) +
           " \"$0\"|xz -dc>\"$t\"&&chmod +x \"$t\"&&\"$t\" \"$@\"\nexit\n";
    if (stub.size() == offset) break;
    offset = stub.size();
  }
  return stub + std::string(compressed);
}

namespace {

std::optional<music::Song> storedSong(std::string_view music) {
  if (music.empty()) return std::nullopt;
  return music::loadStoredSong({reinterpret_cast<const uint8_t*>(music.data()), music.size()});
}

// The features the replayer needs for the stored song `music`; nothing without music.
std::string songFeaturesSource(std::string_view music) {
  const std::optional<music::Song> song = storedSong(music);
  if (!song) return {};
  const music::SongFeatures f = music::featuresOf(*song);
  return "const music::SongFeatures intro::kSongFeatures = {" + std::to_string(f.formats) + ", " +
         std::to_string(f.parts) + ", " + std::to_string(f.effects) + "ull, " +
         std::to_string(f.volumeCommands) + "};\n\n";
}

// The sample operations the song's sounds run.
std::bitset<256> sampleOperationsUsed(std::string_view music) {
  std::bitset<256> used;
  if (const std::optional<music::Song> song = storedSong(music)) {
    for (const music::Sound& sound : song->sounds) {
      for (const SampleCommand& c : sound.commands) {
        if (c.opcode >= 0 && c.opcode < kSampleOperationCount) used.set(c.opcode);
      }
    }
  }
  return used;
}

}  // namespace

std::string introTablesSource(const Workspace& ws, std::string_view music) {
  const std::bitset<256> used = textureOperationsUsed(ws, exportedTextureCount(ws), 1);
  const std::bitset<256> kinds = objectKindsUsed(ws);
  // Commands past the table's do nothing: the mask holds the table's.
  const std::bitset<256> rows = trackerCommandsUsed(ws);
  uint32_t commands = 0;
  for (int c = 0; c < kTrackCommandCount; ++c) commands |= rows.test(c) ? 1u << c : 0;
  std::string declarations, operations;
  for (int op = 0; op < kExecutableOperationCount; ++op) {
    const bool runs = used.test(op) && !isGroupHeader(op);
    const std::string function = "run" + std::string(kFactoryOperations[op].name);
    if (runs) declarations += "void " + function + "(OperationRun& run);\n";
    operations += "    " + (runs ? function : std::string("nullptr")) + ",\n";
  }
  return "// The tables of this pack's intro: the texture operations, object kinds, modifier kinds "
         "and\n// tracker commands it uses, its music, and whether it makes textures and draws "
         "objects at all.\n// The arrays are read back without reports: they are compiled from the "
         "header itself.\n// Its frames build every mesh: the mesh cache would cost more bytes "
         "than it saves time in\n// an intro. Written by wobbleforge-cli intro.\n"
         "#include \"base/array_elements.h\"\n"
         "#include \"geometry/mesh_cache.h\"\n"
         "#include \"geometry/mesh_generator_dispatch.h\"\n"
         "#include \"geometry/modifier_dispatch.h\"\n"
         "#include \"intro/intro_workspace.h\"\n"
         "#include \"intro/music.h\"\n"
         "#include \"intro/voice_mixer.h\"\n"
         "#include \"samplegen/sample_dispatch.h\"\n"
         "#include \"timeline/tracker.h\"\n"
         "#include \"texgen/operation_dispatch.h\"\n\nnamespace wf {\n\n" +
         declarations +
         "\nconst std::array<OperationFunction, kExecutableOperationCount> kOperationFunctions = "
         "{\n" +
         operations + "};\n\nconst MeshGenerators kMeshGenerators = meshGeneratorTable<" +
         kindList(kinds, kObjectKindCount) +
         ">();\n\nconst ModifierFunctions kModifierFunctions = modifierTable<" +
         kindList(modifierKindsUsed(ws), kModifierKindCount) +
         ">();\n\nconst Tracker::Commands kTrackerCommands = Tracker::commandsFor(" +
         std::to_string(commands) + "u);\n\nconst intro::MusicOpener intro::kOpenMusic = " +
         (music.empty() ? "nullptr" : "intro::openModuleMusic") + ";\n\n" +
         songFeaturesSource(music) +
         "const SampleOperationFunctions kSampleOperationFunctions = sampleOperationTable<" +
         kindList(sampleOperationsUsed(music), kSampleOperationCount) +
         ">();\n\nconst intro::TextureMaker intro::kMakeTextures = " +
         (used.any() ? "intro::makeTextures" : "nullptr") +
         ";\n\nconst FrameRenderer::Passes FrameRenderer::kPasses = {" +
         (kinds.any() ? "&FrameRenderer::lightAndDrawObjects" : "nullptr") +
         ", nullptr, nullptr, " +
         (used.test(kOpRenderScene) ? "&FrameRenderer::renderSceneIntoTexture" : "nullptr") +
         "};\n\nconst MeshCacheMaker kMakeMeshCache = nullptr;\n\n"
         "const ArrayReports kArrayReports = {nullptr, nullptr};\n\n}  // namespace wf\n";
}

std::optional<fs::path> introHeaderFolder() {
  std::error_code ec;
  const fs::path exeFolder = fs::read_symlink("/proc/self/exe", ec).parent_path();
  const fs::path installed = exeFolder / ".." / "include" / "wobbleforge-intro";
  if (!ec && fs::is_regular_file(installed / "texgen" / "operation_dispatch.h", ec)) {
    return fs::weakly_canonical(installed, ec);
  }
  // The build tree compiles with the sources it was built from.
  const fs::path sources = WF_SOURCE_DIR;
  if (fs::is_regular_file(sources / "texgen" / "operation_dispatch.h", ec)) return sources;
  return std::nullopt;
}

std::string introDataSource(const Workspace& ws, std::string_view music) {
  std::string out =
      "/* The pack's data for its intro: the header's arrays with their sizes, the font and the\n"
      "   music. Written by wobbleforge-cli intro. */\n#include \"pack.h\"\n";
  for (const char* array :
       {"tdt", "tnp", "track_data", "materials", "camera_data", "geo", "clones_data"}) {
    out += "const unsigned long wf_" + std::string(array) + "_bytes = sizeof " + array + ";\n";
  }
  // The font goes in only when a texture draws text with it.
  const FontBitmap& font = ws.textures.font;
  putBytes(out, "wf_font",
           drawsText(ws) ? std::string_view(reinterpret_cast<const char*>(font.data()), font.size())
                         : std::string_view());
  // The stored song's parts as arrays of their own, so the size report tells what each costs.
  const music::StoredSongParts parts = music::storedSongParts(music);
  putBytes(out, "wf_music", parts.song);
  putBytes(out, "wf_music_frames", parts.frames);
  putBytes(out, "wf_music_commands", parts.commands);
  return out;
}

std::optional<fs::path> introRuntimeFolder() {
  std::error_code ec;
  const fs::path exeFolder = fs::read_symlink("/proc/self/exe", ec).parent_path();
  if (ec) return std::nullopt;
  const fs::path folder = exeFolder / ".." / "lib" / "wobbleforge-intro";
  if (!fs::is_regular_file(folder / "libwf_intro_player.a", ec)) return std::nullopt;
  return fs::weakly_canonical(folder, ec);
}

IntroSources introSources(const Workspace& ws, std::string_view music) {
  return {writeHeader(ws), introDataSource(ws, music), introTablesSource(ws, music)};
}

Outcome<IntroSize> buildIntro(const Workspace& ws, const IntroBuild& build, const fs::path& output,
                              const std::function<void(std::string_view step)>& step) {
  if (step) step("exporting the header");
  return buildIntro(introSources(ws, build.music), build, output, step);
}

Outcome<IntroSize> buildIntro(const IntroSources& sources, const IntroBuild& build,
                              const fs::path& output,
                              const std::function<void(std::string_view step)>& step) {
  const auto failed = [](Result why) { return Outcome<IntroSize>{std::move(why), {}}; };
  const auto say = [&](std::string_view what) {
    if (step) step(what);
  };
  // An intro is an executable file: a device or pipe given as the output is refused before any
  // work (it would be written to, or made executable, and hold no intro a loader can run).
  std::error_code kind;
  if (!output.empty() && fs::exists(output, kind) && !fs::is_regular_file(output, kind)) {
    return failed(
        Result::failure(output.string() + " is no regular file: an intro is written to a file"));
  }
  const std::optional<fs::path> runtime = introRuntimeFolder();
  if (!runtime) {
    return failed(
        Result::failure("the intro runtime is not beside this program (lib/wobbleforge-intro)"));
  }
  const BuildFolder folder;
  if (folder.path().empty()) return failed(Result::failure("no private folder for the build"));
  const fs::path dir = folder.path();
  Result written = writeFileAtomically(dir / "pack.h", sources.header);
  if (written.ok) written = writeFileAtomically(dir / "intro_data.c", sources.data);
  if (!written.ok) return failed(written);

  const std::optional<fs::path> headers = introHeaderFolder();
  if (!headers)
    return failed(Result::failure("the intro runtime's headers are not beside this program"));
  written = writeFileAtomically(dir / "intro_tables.cpp", sources.tables);
  if (!written.ok) return failed(written);
  say("compiling the pack's tables");
  std::vector<std::string> compile = {"c++", "-std=c++20"};
  compile.insert(compile.end(), kSizeOptions.begin(), kSizeOptions.end());
  compile.insert(compile.end(),
                 {"-I" + headers->string(), "-c", "-o", (dir / "intro_tables.o").string(),
                  (dir / "intro_tables.cpp").string()});
  Result compiled = run(compile, dir / "c++.log", build.stop);
  if (!compiled.ok) return failed(compiled);

  say("compiling the pack's data");
  // As C: each number of the header is stored in its element type, as the player reads it.
  Result done = run({"cc", "-c", "-Os", "-w", "-fdata-sections", "-o",
                     (dir / "intro_data.o").string(), (dir / "intro_data.c").string()},
                    dir / "cc.log", build.stop);
  if (!done.ok) return failed(done);

  say("linking the intro");
  const fs::path linked = dir / "intro";
  // The optimisation across the whole intro happens here, with the options it was compiled with.
  // Only what is called is kept; no symbols, no build id, libraries only where they are used.
  // The intro is linked by the C driver, so without the C++ runtime library: wf_intro_cxx stands
  // in for the little of it the runtime uses. The verification build writes its files through
  // the standard library's file system code, which needs the library.
  std::vector<std::string> link = {build.check ? "c++" : "cc"};
  link.insert(link.end(), kSizeOptions.begin(), kSizeOptions.end());
  link.insert(link.end(), {"-o", linked.string(), (dir / "intro_data.o").string(),
                           (dir / "intro_tables.o").string(), "-L" + runtime->string(),
                           "-Wl,--gc-sections", "-Wl,--as-needed", "-Wl,-z,norelro",
                           "-Wl,-z,noseparate-code", "-Wl,--build-id=none", "-Wl,--hash-style=gnu",
                           // At a fixed address: no relocation of every table pointer.
                           "-no-pie"});
  if (!build.check) link.push_back("-s");
  // Where each function and table went, for the size report.
  link.push_back("-Wl,-Map=" + (dir / "intro.map").string());
  // The verification build draws headless (EGL) and writes PNG; the intro has a window (SDL2).
  const std::vector<std::string> libraries = build.check
                                                 ? std::vector<std::string>{"-lwf_intro_check",
                                                                            "-lwf_intro_common",
                                                                            "-lwf_gpu",
                                                                            "-lwf_intro_render",
                                                                            "-lwf_intro_replayer",
                                                                            "-lwf_png",
                                                                            "-lwf_intro_core",
                                                                            "-lwf_intro_cxx",
                                                                            "-lEGL",
                                                                            "-lGL",
                                                                            "-lpng",
                                                                            "-lm"}
                                                 : std::vector<std::string>{"-lwf_intro_player",
                                                                            "-lwf_intro_common",
                                                                            "-lwf_intro_render",
                                                                            "-lwf_intro_replayer",
                                                                            "-lwf_intro_core",
                                                                            "-lwf_intro_cxx",
                                                                            "-lSDL2",
                                                                            "-lGL",
                                                                            "-lm"};
  link.insert(link.end(), libraries.begin(), libraries.end());
  link.push_back("-pthread");
  done = run(link, dir / "link.log", build.stop);
  if (!done.ok) return failed(done);
  // The symbols of the objects the link read, for the size report: the tables first, as they
  // replace the runtime's defaults. Should the listing fail, the intro is still good: the report
  // then counts the optimised code as one part.
  std::vector<std::string> listSymbols = {"gcc-nm", "-A", "--defined-only", "--format=posix",
                                          (dir / "intro_tables.o").string()};
  for (const std::string& library : libraries) {
    if (library.starts_with("-lwf_")) {
      listSymbols.push_back((*runtime / ("lib" + library.substr(2) + ".a")).string());
    }
  }
  static_cast<void>(run(listSymbols, dir / "nm.log", build.stop, dir / "symbols.txt"));
  FileContents linkedFile = readWholeFile(linked);
  if (!linkedFile.ok) return failed(linkedFile);
  std::string executable = std::move(linkedFile.bytes);
  if (!build.check) {
    // The loader reads no section headers; without them the intro is a few hundred bytes smaller
    // packed. The verification build keeps them for the tools that read its symbols.
    std::optional<std::string> trimmed = withoutSectionHeaders(executable);
    if (!trimmed) return failed(Result::failure("the linker wrote no 64-bit ELF executable"));
    executable = std::move(*trimmed);
    written = writeFileAtomically(linked, executable);
    if (!written.ok) return failed(written);
  }

  std::string file = executable;
  std::size_t packed = 0;
  if (!build.check && !build.unpacked) {
    say("packing the intro");
    done = pack(linked, dir / "xz.log", build.stop);
    if (!done.ok) return failed(done);
    const FileContents compressed = readWholeFile(dir / "intro.xz");
    if (!compressed.ok) return failed(compressed);
    packed = compressed.bytes.size();
    file = packedIntro(compressed.bytes);
  }
  const FileContents map = readWholeFile(dir / "intro.map");
  const FileContents symbols = readWholeFile(dir / "symbols.txt");
  if (packed > 0 && build.measureShares) say("measuring where the bytes go");
  // Each part's share is measured by packing the executable again without it.
  const IntroPacker packer = [&dir, &build](const std::string& bytes) -> std::size_t {
    const fs::path blanked = dir / "measured";
    std::error_code ec;
    if (!writeFileAtomically(blanked, bytes).ok ||
        !pack(blanked, dir / "measure.log", build.stop).ok) {
      return 0;
    }
    return static_cast<std::size_t>(fs::file_size(dir / "measured.xz", ec));
  };
  const IntroSize size = measureIntro(
      {map.ok ? map.bytes : std::string_view(), symbols.ok ? symbols.bytes : std::string_view()},
      executable, packed, packed > 0 ? file.size() - packed : 0,
      build.measureShares ? packer : IntroPacker());
  // Stopped while measuring: nothing is written.
  if (build.stop && build.stop->load()) return failed(Result::failure("stopped"));
  if (!output.empty()) {
    written = writeFileAtomically(output, file);
    if (!written.ok) return failed(written);
    std::error_code ec;
    fs::permissions(output, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add, ec);
    if (ec) {
      return failed(
          Result::failure("cannot make " + output.string() + " executable: " + ec.message()));
    }
  }
  return {Result::success(), size};
}

}  // namespace wf
