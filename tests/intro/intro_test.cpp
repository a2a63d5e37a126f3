// The intro's verification build shows what the command line renders, pixel for pixel, at the
// same moments and frame rate: for the example demo and for a pack made here (every texture
// operation, a texture rendered from another scene, clones, camera slides on the track).

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "audio/test_module.h"
#include "base/file_io.h"
#include "geometry/modifiers.h"
#include "intro/song_writers.h"
#include "pack/complex_pack.h"
#include "pack/intro_build.h"
#include "samplegen/sample_files.h"
#include "samplegen/sound_render.h"
#include "timeline/track.h"

namespace wf {
namespace {

namespace fs = std::filesystem;

class IntroTest : public ::testing::Test {
 protected:
  fs::path folder_;

  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("wf-intro-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  static int run(const std::string& command) { return std::system(command.c_str()); }
  std::string at(const std::string& name) const { return (folder_ / name).string(); }
  static std::string bytesOf(const std::string& file) { return readWholeFile(file).bytes; }

  // The check build's picture at each moment against the command line's frame of that moment.
  void expectFramesAsTheCli(const std::string& pack, std::initializer_list<double> moments) {
    ASSERT_EQ(run(std::string(WF_CLI) + " intro " + pack + " --check -o " + at("check")), 0);
    double last = 0;
    for (double t : moments) last = std::max(last, t);
    const int frames = static_cast<int>(std::lround(last * 25)) + 1;
    ASSERT_EQ(run(std::string(WF_CLI) + " render " + pack + " --clean --fps 25 --frames " +
                  std::to_string(frames) + " -o " + at("cli%04d.png")),
              0);
    for (double t : moments) {
      SCOPED_TRACE("at " + std::to_string(t) + " s");
      ASSERT_EQ(run(at("check") + " --frame-at " + std::to_string(t) + " -o " + at("intro.png")),
                0);
      char name[32];
      std::snprintf(name, sizeof name, "cli%04ld.png", std::lround(t * 25));
      const std::string ours = bytesOf(at("intro.png")), cli = bytesOf(at(name));
      ASSERT_FALSE(cli.empty());
      EXPECT_TRUE(ours == cli) << "the intro's frame differs from the command line's";
    }
  }
};

TEST_F(IntroTest, TheExampleDemoShowsWhatTheCommandLineRenders) {
  expectFramesAsTheCli(std::string(WF_EXAMPLES) + "/demo.wsc", {0.5, 2, 5, 10});
}

// A pack the project has no file of: every operation, render-to-texture, clones, camera slides.
std::string madePack() {
  auto ws = std::make_unique<Workspace>();
  SceneTables& tables = ws->scenes;
  tables.sceneCount = 2;
  createObject(tables, kSphere);
  createObject(tables, kTorus);
  Scene& scene = tables.scenes[0];
  scene.objects[1].texture = 1;
  scene.objects[1].x = 300;
  scene.clones[1] = {3, 1, 500, 0};
  scene.modifiers[0].count = 1;
  scene.modifiers[0].entries[0] = {0, 0, 0, 100, 20, 0};
  tables.currentScene = 1;
  createObject(tables, kCube);
  tables.currentScene = 0;
  TextureStore& store = ws->textures.store;
  // Slot 0: every operation (but LoadTGA, which reads files, and RenderScene, slot 1's) with its
  // factory parameters.
  TextureSlot& all = store.slots[0];
  all.size = 64;
  for (int op = 0; op < kExecutableOperationCount; ++op) {
    if (isGroupHeader(op) || op == kOpLoadTGA || op == kOpRenderScene) continue;
    TextureCommand& c = all.commands[all.commandCount++];
    c.operation = op;
    const auto& defaults = kFactoryOperations[op].defaults;
    std::copy(defaults.begin(), defaults.end(), c.params.begin());
    if (op == kOpDrwTxt) c.setText("HI");
  }
  TextureSlot& view = store.slots[1];
  view.kind = kKindRenderTarget;
  view.commandCount = 2;
  view.commands[1].operation = kOpRenderScene;
  view.commands[1].params = {1, 1};
  store.working.size = all.size;
  store.working.commandCount = all.commandCount;
  for (int c = 0; c < 3; ++c) {
    ws->cameras.slots[c] = {c * 200.0, 50.0 * c, 0, c * 200.0, 0, 100, c * 0.3, 1};
  }
  Track& track = ws->track;
  track.rows[0] = {kCmdSetScn, 0};
  track.rows[1] = {kCmdSetCam, 0};
  track.rows[2] = {kCmdSetSpd, 2};
  track.rows[3] = {kCmdSldCam, 1};
  track.rows[12] = {kCmdSldCam, 2};
  track.rows[20] = {kCmdSetScn, 1};
  return writePack(*ws);
}

TEST_F(IntroTest, APackNeverSeenShowsWhatTheCommandLineRenders) {
  ASSERT_TRUE(writeFileAtomically(at("made.wsc"), madePack()).ok);
  expectFramesAsTheCli(at("made.wsc"), {0.2, 1, 3});
}

// A pack without textures or objects: its frames are the clear screen, without the texture
// engine, the mesh builder, the object passes, the editor's views or the track's commands in
// the intro.
TEST_F(IntroTest, AnEmptyPackShowsWhatTheCommandLineRendersWithoutTheTextureOrMeshEngine) {
  const auto ws = std::make_unique<Workspace>();
  ASSERT_TRUE(writeFileAtomically(at("empty.wsc"), writePack(*ws)).ok);
  expectFramesAsTheCli(at("empty.wsc"), {0.5});
  for (const char* absent :
       {"wf::TextureRegeneration::", "wf::runCommands(", "wf::MeshBuilder::buildCurrentObject(",
        "wf::expandClones(", "wf::FrameRenderer::lightAndDrawObjects(",
        "wf::FrameRenderer::drawOverlays(", "wf::FrameRenderer::drawFourViews(",
        "wf::quadrantTable()", "wf::kFactoryOperations", "wf::Tracker::findPartner("}) {
    EXPECT_NE(run("nm -C " + at("check") + " | grep -q -F '" + absent + "'"), 0) << absent;
  }
  // The intro shows the device's frame itself: with nothing that copies the picture into a
  // texture, it never waits to read the picture back.
  ASSERT_EQ(run(std::string(WF_CLI) + " intro " + at("empty.wsc") + " --unpacked -o " +
                at("unpacked") + " >/dev/null 2>&1"),
            0);
  EXPECT_EQ(bytesOf(at("unpacked")).find("glReadPixels"), std::string::npos);
  // What every intro carries fits the smaller category.
  ASSERT_EQ(run(std::string(WF_CLI) + " intro " + at("empty.wsc") + " -o " + at("packed") +
                " >/dev/null 2>&1"),
            0);
  EXPECT_LE(bytesOf(at("packed")).size(), 8192u);
}

TEST_F(IntroTest, TheCheckBuildPlaysThePacksMusicAndSaysWhatItCannotPlay) {
  auto ws = std::make_unique<Workspace>();
  createObject(ws->scenes, kSphere);
  ws->track.setSoundName("tune.mod");
  ASSERT_TRUE(writeFileAtomically(at("tuned.wsc"), writePack(*ws)).ok);
  test::TestModule module;
  ASSERT_TRUE(writeFileAtomically(at("tune.mod"), test::writeTestModule(module)).ok);
  ASSERT_EQ(run(std::string(WF_CLI) + " intro " + at("tuned.wsc") + " --check -o " + at("check")),
            0);
  ASSERT_EQ(run(at("check") + " --music-out " + at("out.wav") + " --seconds 100"), 0);
  // 16-bit stereo behind a 46-byte header, as long as the module plays and its closing fade of
  // a tenth of a second.
  const double seconds = (bytesOf(at("out.wav")).size() - 46) / 4.0 / 44100;
  EXPECT_NEAR(seconds, module.songSeconds() + 0.1, 0.05);

  // Music the replayer cannot play is refused, naming what it lacks, and nothing is written;
  // asked for, the intro is made without it.
  ASSERT_TRUE(writeFileAtomically(at("tune.mod"), std::string(3000, 'x')).ok);
  ASSERT_EQ(run("rm -f " + at("check")), 0);
  EXPECT_NE(run(std::string(WF_CLI) + " intro " + at("tuned.wsc") + " --check -o " + at("check") +
                " 2>" + at("said.txt")),
            0);
  EXPECT_NE(bytesOf(at("said.txt")).find("MOD, S3M, XM and IT"), std::string::npos);
  EXPECT_NE(bytesOf(at("said.txt")).find("--silent"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(at("check")));
  ASSERT_EQ(run(std::string(WF_CLI) + " intro " + at("tuned.wsc") + " --check --silent -o " +
                at("check") + " 2>" + at("said.txt")),
            0);
  EXPECT_NE(bytesOf(at("said.txt")).find("silent"), std::string::npos);
  EXPECT_NE(run(at("check") + " --music-out " + at("out.wav") + " --seconds 1 2>/dev/null"), 0);
}

// The author's path: sounds made in the Sample generator, saved as WAV, loaded into a tracker.
// With the pack's sample pack beside it, the intro stores their commands, not their frames.
TEST_F(IntroTest, ASongOfSampleGeneratorSoundsMakesASmallerIntroThanItsFrames) {
  auto ws = std::make_unique<Workspace>();
  createObject(ws->scenes, kSphere);
  ws->track.setSoundName("tune.it");
  ASSERT_TRUE(writeFileAtomically(at("tuned.wsc"), writePack(*ws)).ok);
  auto sounds = std::make_unique<SampleGenerator>();
  const auto put = [&sounds](int slot, std::initializer_list<SampleCommand> commands) {
    SampleSlot& s = sounds->slots[slot];
    for (const SampleCommand& c : commands) s.commands[s.count++] = c;
  };
  put(3, {{kSetSize, {2}}, {kBaseDrum, {}}, {kEnv, {0, 64, 100, 0}}, {kNormalise, {}}});
  put(7, {{kSetSize, {10}}, {kNoise, {900, 120}}, {kLpFilter, {120, 180}}, {kNormalise, {}}});
  ASSERT_TRUE(writeFileAtomically(at("tuned.wsp"), writeSamplePack(*sounds)).ok);
  ASSERT_TRUE(writeFileAtomically(at("none.wsm"), writeSingleSample(SampleGenerator())).ok);
  test::TestSong song;
  song.channels = 2;
  for (const int slot : {3, 7}) {
    const SampleSlot& s = sounds->slots[slot];
    test::TestSample sample;
    sample.frames = renderSound(s.length, {s.commands.data(), static_cast<std::size_t>(s.count)});
    sample.sixteenBit = true;
    sample.c5speed = 44100;
    song.samples.push_back(sample);
  }
  song.at(0, 0, 0) = {60, 1, -1, 0, 0};
  song.at(0, 0, 1) = {60, 2, -1, 0, 0};
  song.orders = {0};
  ASSERT_TRUE(writeFileAtomically(at("tune.it"), test::writeIt(song)).ok);

  ASSERT_EQ(run(std::string(WF_CLI) + " intro " + at("tuned.wsc") + " -o " + at("sounds") +
                " >/dev/null 2>" + at("said.txt")),
            0);
  EXPECT_NE(bytesOf(at("said.txt")).find("2 of 2 samples are sounds 3 and 7"), std::string::npos)
      << bytesOf(at("said.txt"));
  ASSERT_EQ(run(std::string(WF_CLI) + " intro " + at("tuned.wsc") + " --samples " + at("none.wsm") +
                " -o " + at("frames") + " >/dev/null 2>/dev/null"),
            0);
  EXPECT_LT(bytesOf(at("sounds")).size() + 10'000, bytesOf(at("frames")).size());
}

// Without any sound output the intro says so once and still ends where its music ends, not at
// the track's last row (here a minute later).
TEST_F(IntroTest, WithoutSoundTheIntroEndsWithItsUnheardMusic) {
  auto ws = std::make_unique<Workspace>();
  createObject(ws->scenes, kSphere);
  ws->track.setSoundName("tune.mod");
  ws->track.rows[600].command = kCmdSetSpd;
  ws->track.rows[600].p1 = 5;
  ASSERT_GT(lengthWithoutMusic(ws->track), 60);
  ASSERT_TRUE(writeFileAtomically(at("tuned.wsc"), writePack(*ws)).ok);
  ASSERT_TRUE(writeFileAtomically(at("tune.mod"), test::writeTestModule({})).ok);
  ASSERT_EQ(run(std::string(WF_CLI) + " intro " + at("tuned.wsc") + " -o " + at("intro") +
                " 2>/dev/null"),
            0);
  const int status =
      run("SDL_AUDIODRIVER=no-such-driver timeout 30 xvfb-run -a " +
          std::string("-s '-screen 0 800x600x24' sh ") + at("intro") + " 2>" + at("said.txt"));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "124 means it ran on to the track's end";
  EXPECT_NE(bytesOf(at("said.txt")).find("no sound output"), std::string::npos);
}

TEST_F(IntroTest, TheIntroRunsOnAnXServerAndEndsWithItsMusic) {
  auto ws = std::make_unique<Workspace>();
  createObject(ws->scenes, kSphere);
  ws->track.setSoundName("tune.mod");
  ASSERT_TRUE(writeFileAtomically(at("tuned.wsc"), writePack(*ws)).ok);
  ASSERT_TRUE(writeFileAtomically(at("tune.mod"), test::writeTestModule({})).ok);
  ASSERT_EQ(run(std::string(WF_CLI) + " intro " + at("tuned.wsc") + " -o " + at("intro") +
                " 2>/dev/null"),
            0);
  // Full screen on a private X server, sound on SDL's dummy driver; it must end by itself. It is
  // packed behind its stub, started from sh and from bash; the unpacked copy in the private
  // temporary folder is removed after it, and the intro's exit status comes through.
  const std::string temporary = at("tmp");
  fs::create_directories(temporary);
  for (const char* shell : {"sh", "bash"}) {
    SCOPED_TRACE(shell);
    const int status =
        run("TMPDIR=" + temporary + " SDL_AUDIODRIVER=dummy timeout 60 xvfb-run -a " +
            "-s '-screen 0 800x600x24' " + shell + " " + at("intro"));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "124 means it did not end";
    EXPECT_TRUE(fs::is_empty(temporary)) << "the unpacked intro is removed";
  }
  EXPECT_TRUE(bytesOf(at("intro")).starts_with("#!/bin/sh\n"));
  // --unpacked writes the executable itself.
  ASSERT_EQ(run(std::string(WF_CLI) + " intro " + at("tuned.wsc") + " --unpacked -o " +
                at("unpacked") + " 2>/dev/null"),
            0);
  EXPECT_TRUE(bytesOf(at("unpacked"))
                  .starts_with("\x7f"
                               "ELF"));
  EXPECT_LT(bytesOf(at("intro")).size(), bytesOf(at("unpacked")).size() / 2);
  // It links the C library, libm, SDL2 and OpenGL, and no C++ runtime library; it carries no
  // section headers, which the loader never reads.
  ASSERT_EQ(run("readelf -d -h " + at("unpacked") + " >" + at("elf.txt")), 0);
  const std::string elf = bytesOf(at("elf.txt"));
  for (const char* library : {"libc.so", "libm.so", "libSDL2", "libGL.so"}) {
    EXPECT_NE(elf.find(library), std::string::npos) << library;
  }
  EXPECT_EQ(elf.find("libstdc++"), std::string::npos);
  EXPECT_NE(elf.find("Number of section headers:         0\n"), std::string::npos);
}

// A sphere twisted about x with a texture of the first `operations` generators and filters the
// list offers; no music.
std::string packOfOperations(int operations) {
  auto ws = std::make_unique<Workspace>();
  createObject(ws->scenes, kSphere);
  ModifierList& list = ws->scenes.current().modifiers[0];
  list.entries[list.count++].kind = kModTwistX;
  TextureSlot& slot = ws->textures.store.slots[0];
  for (int op = 0; op < kExecutableOperationCount && operations > 0; ++op) {
    if (isGroupHeader(op) || op == kOpLoadTGA || op == kOpRenderScene || op == kOpDrwTxt) continue;
    TextureCommand& c = slot.commands[slot.commandCount++];
    c.operation = op;
    std::copy(kFactoryOperations[op].defaults.begin(), kFactoryOperations[op].defaults.end(),
              c.params.begin());
    --operations;
  }
  ws->textures.store.working.commandCount = slot.commandCount;
  return writePack(*ws);
}

TEST_F(IntroTest, OnlyWhatThePackUsesIsLinked) {
  for (int n : {1, 10}) {
    ASSERT_TRUE(
        writeFileAtomically(at("ops" + std::to_string(n) + ".wsc"), packOfOperations(n)).ok);
    ASSERT_EQ(run(std::string(WF_CLI) + " intro " + at("ops" + std::to_string(n) + ".wsc") +
                  " --unpacked --json -o " + at("intro" + std::to_string(n)) + " >" +
                  at("size" + std::to_string(n) + ".json") + " 2>/dev/null"),
              0);
  }
  EXPECT_LT(bytesOf(at("intro1")).size(), bytesOf(at("intro10")).size());
  // A silent intro carries no replayer.
  EXPECT_EQ(bytesOf(at("size1.json")).find("module replayer"), std::string::npos);
  // The check build keeps its symbols: the operation, object kind and modifier kind used are
  // there, the others are not, nor the slides of tracker commands the empty track never holds.
  ASSERT_EQ(run(std::string(WF_CLI) + " intro " + at("ops1.wsc") + " --check -o " + at("check") +
                " 2>/dev/null"),
            0);
  const auto hasFunction = [&](const std::string& name) {
    return run("nm -C " + at("check") + " | grep -q 'wf::" + name + "('") == 0;
  };
  const std::string used[] = {"runCells", "generatePoint<" + std::to_string(kSphere) + ">",
                              "modifier::applyDeformation<" + std::to_string(kModTwistX) + ">"};
  for (const std::string& name : used) EXPECT_TRUE(hasFunction(name)) << name;
  const std::string unused[] = {
      "runJulia",
      "runMandelbrot",
      "runBlur",
      "runTwirl",
      "runMedian",
      "generatePoint<" + std::to_string(kTorus) + ">",
      "generatePoint<" + std::to_string(kCube) + ">",
      "modifier::applyDeformation<" + std::to_string(kModTwistY) + ">",
      "modifier::applyGlobal<" + std::to_string(kModGlRotateX) + ">",
      "modifier::applyTextureMapping<" + std::to_string(kModTxWaves) + ">",
      "Tracker::slideObjects",
      "Tracker::slideScene",
      "Tracker::moveCamera"};
  for (const std::string& name : unused) EXPECT_FALSE(hasFunction(name)) << name;
  // It makes textures and draws objects, but never the editor's overlays, and without a
  // "RenderScene" command it draws no scene into a texture.
  EXPECT_TRUE(hasFunction("intro::makeTextures"));
  EXPECT_TRUE(hasFunction("FrameRenderer::lightAndDrawObjects"));
  EXPECT_FALSE(hasFunction("FrameRenderer::drawOverlays"));
  EXPECT_FALSE(hasFunction("FrameRenderer::renderSceneIntoTexture"));
}

TEST_F(IntroTest, TheSizeReportAddsUpToTheFileAndTheDemoFitsIn64KiB) {
  ASSERT_EQ(run(std::string(WF_CLI) + " intro " + std::string(WF_EXAMPLES) + "/demo.wsc -o " +
                at("intro") + " --json >" + at("size.json") + " 2>/dev/null"),
            0);
  const std::string json = bytesOf(at("size.json"));
  const std::size_t size = bytesOf(at("intro")).size();
  EXPECT_EQ(std::stol(json.substr(json.find("\"total\": ") + 9)), static_cast<long>(size));
  EXPECT_LE(size, 65536u);
  // The families' shares add up to the file; the music is there with its bytes.
  long shares = 0;
  for (std::size_t at = 0; (at = json.find("\"packed_share\": ", at)) != std::string::npos;) {
    const long share = std::stol(json.substr(at + 16));
    at = json.find("\"detail\": ", at) + 10;
    if (json.compare(at, 5, "false") == 0) shares += share;
  }
  EXPECT_EQ(shares, static_cast<long>(size));
  // The music in its three parts. The demo's drums are sounds of its sample pack: stored as
  // commands, with the PCM of the short bass and lead loops alone beside them.
  const auto part = [&json](const std::string& name, const char* field) {
    const std::size_t at = json.find("\"name\": \"music: " + name + "\"");
    if (at == std::string::npos) {
      ADD_FAILURE() << "no part music: " << name;
      return 0L;
    }
    const std::size_t value = json.find(field, at);
    return std::stol(json.substr(value + std::strlen(field)));
  };
  const char* kBytes = "\"bytes\": ";
  const char* kShare = "\"packed_share\": ";
  EXPECT_LT(part("PCM samples", kBytes), 200);
  EXPECT_GT(part("sample command lists", kBytes), 50);
  // The song as the intro stores it: smaller than the file, which holds names, parts it never
  // plays and the drums' frames.
  EXPECT_LT(part("patterns and order", kBytes),
            static_cast<long>(readWholeFile(std::string(WF_EXAMPLES) + "/demo.mod").bytes.size()));
  EXPECT_LE(part("patterns and order", kShare) + part("PCM samples", kShare) +
                part("sample command lists", kShare),
            1500);
}

// The editor stops its background measure when it closes: the build ends the step it is at,
// whether compiling or measuring, says so and writes nothing.
TEST_F(IntroTest, AStoppedBuildEndsAtItsStepAndWritesNothing) {
  const auto ws = std::make_unique<Workspace>();
  for (const std::string_view last : {"linking the intro", "measuring where the bytes go"}) {
    SCOPED_TRACE(std::string(last));
    std::atomic<bool> stop{false};
    IntroBuild build;
    build.stop = &stop;
    std::vector<std::string> steps;
    const Outcome<IntroSize> built =
        buildIntro(*ws, build, at("intro"), [&](std::string_view step) {
          steps.emplace_back(step);
          if (step == last) stop = true;
        });
    EXPECT_FALSE(built.ok);
    EXPECT_EQ(built.message, "stopped");
    EXPECT_EQ(steps.back(), last) << "no step after the stop";
    EXPECT_FALSE(fs::exists(at("intro")));
  }
}

TEST_F(IntroTest, MissingPiecesAreSaid) {
  // No pack, no output name: usage errors; a check build asked for nothing says how to use it.
  EXPECT_EQ(WEXITSTATUS(run(std::string(WF_CLI) + " intro 2>/dev/null")), 2);
  ASSERT_EQ(run(std::string(WF_CLI) + " intro " + std::string(WF_EXAMPLES) +
                "/demo.wsc --check -o " + at("check") + " 2>/dev/null"),
            0);
  EXPECT_EQ(WEXITSTATUS(run(at("check") + " 2>/dev/null")), 2);
  EXPECT_EQ(WEXITSTATUS(run(at("check") + " --frame-at soon -o x.png 2>/dev/null")), 2);
  // An output that is no regular file is refused before the build, and left as it was.
  ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0644), 0);
  for (const std::string& output : {std::string("/dev/null"), at("pipe")}) {
    SCOPED_TRACE(output);
    EXPECT_EQ(WEXITSTATUS(run(std::string(WF_CLI) + " intro " + std::string(WF_EXAMPLES) +
                              "/demo.wsc -o " + output + " 2>" + at("said.txt"))),
              1);
    EXPECT_NE(bytesOf(at("said.txt")).find("no regular file"), std::string::npos);
    EXPECT_EQ(bytesOf(at("said.txt")).find("compiling"), std::string::npos) << "no work was done";
  }
  EXPECT_EQ(std::filesystem::status(at("pipe")).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read | std::filesystem::perms::others_read);
}

}  // namespace
}  // namespace wf
