// The CLI as a build script runs it: exit statuses, messages on stderr, the files it writes.

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "test_folder.h"

namespace {

namespace fs = std::filesystem;

// Diagnostics the CLI shows of one file before it counts the rest.
constexpr long kShownLines = 20;

// How one run ended: the exit status, or -1 if the process did not exit by itself, and all it
// wrote to stderr.
struct CliRun {
  int status;
  std::string err;
};

// A picture as 8-bit RGBA, rows from the top without padding. Width and height stay 0 when reading
// failed, so tests check the size before they look at pixels.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* at(int x, int y) const {
    return &rgba[4 * (static_cast<std::size_t>(y) * width + x)];
  }
};

// Runs the built CLI through the shell with its files in a folder of the test's own. Tests write
// inputs with write(), run cli(), then read back what it made.
class CliTest : public ::testing::Test {
 protected:
  wf::TestFolder dir{"cli"};

  // Binary mode keeps zero bytes and line ends as given. The stream is a temporary, closed at the
  // end of its statement, so the file is complete before a command reads it.
  fs::path write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
  }

  // The arguments reach the shell as they stand: a name with special characters must be quoted by
  // the caller. Standard output is dropped, so tests that need it call std::system themselves.
  // Each run overwrites stderr.txt.
  CliRun cli(const std::string& args) {
    const fs::path err = dir / "stderr.txt";
    const std::string command =
        std::string(WF_CLI) + " " + args + " 2>" + err.string() + " >/dev/null";
    // std::system gives a wait status, not an exit status. A crash shows as -1 or as the shell's
    // status above 128, so it is never mistaken for the expected 0, 1 or 2.
    const int raw = std::system(command.c_str());
    std::stringstream text;
    text << std::ifstream(err).rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
  }

  static Image readPng(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Image out;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    // Set before the size is asked for: PNG_IMAGE_SIZE counts the channels of this format, and
    // libpng converts whatever the file holds to it.
    image.format = PNG_FORMAT_RGBA;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, top row first, which is the layout Image::at
    // expects.
    if (png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
      out.width = static_cast<int>(image.width);
      out.height = static_cast<int>(image.height);
    }
    return out;
  }
};

// A single command, so stage 0 is the empty base and stage 1 the finished picture. The second
// colour, 255,128,7, lands on the top row and fades to black downwards.
constexpr const char* kGradient =
    "texture generation log\ntsize=64;\nttype=0;\ntname=ramp;\nLGradient(0,0,0,255,128,7);\nend\n";

TEST_F(CliTest, TextureWritesTheFinalPictureAsRgbaRowsFromTheTop) {
  const fs::path script = write("ramp.wtx", kGradient);
  const CliRun run = cli("texture " + script.string() + " -o " + (dir / "ramp.png").string());
  ASSERT_EQ(run.status, 0) << run.err;
  const Image png = readPng(dir / "ramp.png");
  ASSERT_EQ(png.width, 64);
  ASSERT_EQ(png.height, 64);
  EXPECT_EQ(png.at(10, 0)[0], 255);  // red is pixel byte 2
  EXPECT_EQ(png.at(10, 0)[1], 128);
  EXPECT_EQ(png.at(10, 0)[2], 7);
  // Alpha is written as the texture has it, here 0; the --opaque run further down gets 255
  // instead.
  EXPECT_EQ(png.at(10, 0)[3], 0);
  // Half of 255 is 127.5, and the fraction is dropped.
  EXPECT_EQ(png.at(10, 32)[0], 127);  // half way down
}

TEST_F(CliTest, StageZeroIsTheEmptyBase) {
  const fs::path script = write("ramp.wtx", kGradient);
  ASSERT_EQ(cli("texture " + script.string() + " --stage 0 -o " + (dir / "s0.png").string()).status,
            0);
  // In the finished gradient this pixel would be about 243 (255 x 61 / 64), so 0 shows that the
  // command was not run.
  EXPECT_EQ(readPng(dir / "s0.png").at(3, 3)[0], 0);
}

TEST_F(CliTest, ScriptRewritesInCanonicalForm) {
  // The input has text before its first field, several fields on a line and no title line. The
  // output must have the title and one field or command a line.
  const fs::path script =
      write("in.wtx", "junk before tsize=32; ttype=0; tname=n;\nInvert();\nend\n");
  ASSERT_EQ(cli("script " + script.string() + " -o " + (dir / "out.wtx").string()).status, 0);
  std::stringstream text;
  text << std::ifstream(dir / "out.wtx").rdbuf();
  EXPECT_EQ(text.str(), "texture generation log\ntsize=32;\nttype=0;\ntname=n;\nInvert();\nend\n");
}

TEST_F(CliTest, UnknownCommandsAreWarnedWithTheirLineAndTheRestRenders) {
  const fs::path script =
      write("w.wtx", "tsize=32;\nttype=0;\ntname=;\nFoo(1);\nLGradient(9,9,9,9,9,9);\nend\n");
  const CliRun run = cli("texture " + script.string() + " -o " + (dir / "w.png").string());
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.err.find("w.wtx:4: warning: unknown command"), std::string::npos) << run.err;
  EXPECT_EQ(readPng(dir / "w.png").at(0, 0)[0], 9);
}

TEST_F(CliTest, BadInputNamesTheFileAndExitsWithOne) {
  // The first entry needs its length of 9 for the zero bytes, and its literal is split because
  // \x7f would otherwise take the E as another hex digit. The others have no header, stop inside
  // an argument list, ask for too large a size, or are empty.
  const std::pair<std::string, std::string> inputs[] = {
      {"binary.wtx", std::string("\x7f"
                                 "ELF\0\0\x01\xff\xfe",
                                 9)},
      {"prose.wtx", "just some words\n"},
      {"cut.wtx", "tsize=32;\nttype=0;\ntname=x;\nPlasm(1,2,"},
      {"huge.wtx", "tsize=40000;\nttype=0;\ntname=x;\nend\n"},
      {"empty.wtx", ""},
  };
  for (const auto& [name, bytes] : inputs) {
    const fs::path script = write(name, bytes);
    const CliRun run = cli("texture " + script.string() + " -o " + (dir / "x.png").string());
    EXPECT_EQ(run.status, 1) << name;
    // A build over many files needs the name in the message to tell which one failed.
    EXPECT_NE(run.err.find(name), std::string::npos) << run.err;
  }
  const CliRun missing = cli("texture " + (dir / "missing.wtx").string() + " -o x.png");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("missing.wtx: cannot open"), std::string::npos) << missing.err;
}

TEST_F(CliTest, UnwritableOutputIsAFailureNotASuccess) {
  const fs::path script = write("ramp.wtx", kGradient);
  // The folders do not exist and are not made for the output. The script itself is good, so the
  // status can only come from the writing.
  const CliRun run =
      cli("texture " + script.string() + " -o " + (dir / "no/such/dir.png").string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot create"), std::string::npos) << run.err;
}

TEST_F(CliTest, UsageErrorsExitWithTwo) {
  const fs::path script = write("ramp.wtx", kGradient);
  // Wrong command lines end with 2, to be told apart from bad files, which end with 1. Among them
  // are no command at all, no output, no input, options the command does not know, and a stage
  // past the script's single command.
  const std::string usage[] = {
      "",
      "frobnicate",
      "texture " + script.string(),
      "texture -o x.png",
      "texture " + script.string() + " -o x.png --stage 5",
      "texture " + script.string() + " -o x.png --stage two",
      "texture " + script.string() + " -o x.png --clock",
      "texture " + script.string() + " -o x.png --colour red",
      "intro " + std::string(WF_EXAMPLES) + "/demo.wsc -o x --check --unpacked",
  };
  for (const std::string& args : usage) EXPECT_EQ(cli(args).status, 2) << args;
}

TEST_F(CliTest, TheVideoCommandRunsItsProgramFromBesideTheCliOnly) {
  // A copy of the CLI alone in a folder: no wobbleforge-cli-video beside it, and one on the PATH
  // that must not be run.
  const fs::path alone = dir / "alone";
  // Makes both folders at once, the one for the CLI and the one inside it for the PATH.
  fs::create_directories(alone / "path");
  // copy_file takes the permissions along, so the copy can be run.
  fs::copy_file(WF_CLI, alone / "wobbleforge-cli");
  // The program on the PATH does nothing but create this file, so its existence would prove that
  // it was run.
  const fs::path marker = dir / "ran";
  write("alone/path/wobbleforge-cli-video", "#!/bin/sh\ntouch " + marker.string() + "\n");
  fs::permissions(alone / "path" / "wobbleforge-cli-video", fs::perms::owner_all);
  const fs::path err = dir / "stderr.txt";
  // Not through cli(), which runs the CLI where it was built. The folder goes first in the PATH,
  // for this command only, so a search of the PATH would find the wrong program before any other.
  const int raw =
      std::system(("PATH=" + (alone / "path").string() + ":$PATH " +
                   (alone / "wobbleforge-cli").string() + " video x.wsc -o x.mp4 2>" + err.string())
                      .c_str());
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  std::stringstream text;
  text << std::ifstream(err).rdbuf();
  EXPECT_NE(text.str().find("cannot start wobbleforge-cli-video beside the CLI"), std::string::npos)
      << text.str();
  EXPECT_FALSE(fs::exists(marker));
  // Its help needs no helper.
  EXPECT_EQ(
      std::system(((alone / "wobbleforge-cli").string() + " video --help >/dev/null").c_str()), 0);
}

TEST_F(CliTest, TextIsDrawnWithTheInstalledFontOrTheNamedOne) {
  const fs::path script =
      write("text.wtx", "tsize=32;\nttype=0;\ntname=;\nDrwTxt(0,0,14,I);\nend\n");
  ASSERT_EQ(cli("texture " + script.string() + " -o " + (dir / "i.png").string()).status, 0);
  // "I" has a full-height stem in columns 7 to 10: glyph row 4 lands on image row 12.
  EXPECT_EQ(readPng(dir / "i.png").at(8, 12)[0], 255);

  // A font named on the command line must load, or the run fails; a font named inside a pack is
  // replaced by the default with a warning.
  const fs::path notAFont = write("bad.wbmp", "not a font");
  const CliRun bad = cli("texture " + script.string() + " --font " + notAFont.string() + " -o " +
                         (dir / "j.png").string());
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("bad.wbmp: font file too short"), std::string::npos) << bad.err;
}

TEST_F(CliTest, LoadTgaReadsBesideTheScriptAndReportsRefusedNames) {
  // An 18-byte TGA header followed by one pixel. TGA stores blue, green, red, alpha, so bytes 1,
  // 2, 3, 4 must come out as red 3 and alpha 4.
  std::string tga(18, '\0');
  tga += std::string("\x01\x02\x03\x04", 4);
  write("pic.tga", tga);
  const fs::path good = write("good.wtx", "tsize=32;\nttype=0;\ntname=pic.tga;\nLoadTGA();\nend\n");
  const CliRun ok = cli("texture " + good.string() + " -o " + (dir / "g.png").string());
  EXPECT_EQ(ok.status, 0) << ok.err;
  EXPECT_EQ(readPng(dir / "g.png").at(0, 0)[0], 3);
  EXPECT_EQ(readPng(dir / "g.png").at(0, 0)[3], 4);

  // The name climbs out of the script's folder. That refuses the picture but not the script: the
  // run ends with 0 and a warning.
  const fs::path escape =
      write("escape.wtx", "tsize=32;\nttype=0;\ntname=../pic.tga;\nLoadTGA();\nend\n");
  const CliRun refused = cli("texture " + escape.string() + " -o " + (dir / "e.png").string());
  EXPECT_EQ(refused.status, 0);
  EXPECT_NE(refused.err.find("escape.wtx: warning: LoadTGA: \"../pic.tga\" leaves its folder"),
            std::string::npos)
      << refused.err;
}

TEST_F(CliTest, BottomUpWritesTheLastRowFirst) {
  const fs::path script = write("ramp.wtx", kGradient);
  ASSERT_EQ(
      cli("texture " + script.string() + " --bottom-up --opaque -o " + (dir / "b.png").string())
          .status,
      0);
  const Image png = readPng(dir / "b.png");
  EXPECT_EQ(png.at(0, 63)[0], 255) << "texture row 0 at the bottom";
  EXPECT_EQ(png.at(0, 63)[3], 255);
}

// One default sphere (grid 32 x 32) and one "zbuf cleaner", as a scene layer.
std::string sphereLayer() {
  // A layer of two objects. Each row holds one property, first for object 0 and then for object 1:
  // "32,32," is a grid size of both, and "0,12," their kinds, sphere and cleaner.
  std::string text = "2,\n";
  const char* rows[23] = {"1,1,",     "1,1,",   "0,0,",     "0,0,",   "32,32,",   "32,32,",
                          "0,0,",     "64,64,", "0,0,",     "64,64,", "0,0,",     "64,64,",
                          "0,0,",     "0,12,",  "128,128,", "0,0,",   "128,128,", "0,0,",
                          "128,128,", "0,0,",   "0,0,",     "0,0,",   "0,0,"};
  // The last three rows, 20 to 22, are each followed by an empty line.
  for (int r = 0; r < 23; ++r) text += std::string(rows[r]) + (r >= 20 ? "\n\n" : "\n");
  return text + "\n0,\n0,\n\nclones\n0,0,0,0,0,0,\n";
}

TEST_F(CliTest, MeshWritesEveryBuiltVertexOfTheDrawnObjects) {
  const fs::path layer = write("sphere.wsl", sphereLayer());
  const CliRun run = cli("mesh " + layer.string() + " -o " + (dir / "s.obj").string());
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream obj(dir / "s.obj");
  int objects = 0, positions = 0, coords = 0, normals = 0, faces = 0;
  std::string first;
  // Each line counts under its keyword. The space after it matters: without it "v" would count the
  // "vt" and "vn" lines too.
  for (std::string line; std::getline(obj, line);) {
    objects += line.starts_with("o ");
    positions += line.starts_with("v ");
    coords += line.starts_with("vt ");
    normals += line.starts_with("vn ");
    faces += line.starts_with("f ");
    if (first.empty() && line.starts_with("v ")) first = line;
  }
  EXPECT_EQ(objects, 1) << "the zbuf cleaner draws no mesh";
  // Each triangle has its own three corners: 32 x 32 cells of 2 triangles are 2048 faces, and 3 x
  // 2048 = 6144 vertices.
  EXPECT_EQ(positions, 6144);
  EXPECT_EQ(coords, 6144);
  EXPECT_EQ(normals, 6144);
  EXPECT_EQ(faces, 2048);
  // The first vertex is the pole at world z = +1: one unit nearer the viewer, z' = -1.
  double x = 1, z = 0, y = 1;
  // The numbers are read into x, z and y in that order, so the line should say about 0 -1 0. The
  // variables start at other values, so one that was not filled in fails.
  ASSERT_EQ(std::sscanf(first.c_str(), "v %lf %lf %lf", &x, &z, &y), 3) << first;
  EXPECT_NEAR(x, 0, 1e-6);
  EXPECT_NEAR(z, -1, 1e-6);
  EXPECT_NEAR(y, 0, 1e-6);

  // The cleaner is left out of the whole layer's mesh, but asking for it by its index is no error.
  // The objects are 0 and 1, so index 2 is a usage error.
  const CliRun one = cli("mesh " + layer.string() + " --object 1 -o " + (dir / "z.obj").string());
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(cli("mesh " + layer.string() + " --object 2 -o x.obj").status, 2);
  // A count of 300 with no objects behind it is a damaged file, so 1 and not 2.
  const fs::path bad = write("bad.wsl", "300,");
  EXPECT_EQ(cli("mesh " + bad.string() + " -o " + (dir / "b.obj").string()).status, 1);
}

// Declared early because the next test uses it before its definition.
std::string readText(const fs::path& path);

// Kinds past the table (damaged or future files) build the degenerate mesh and are named by number.
TEST_F(CliTest, MeshOfUnknownKindsNamesThemByNumber) {
  std::string text = sphereLayer();
  // The 5 characters of "0,12," are the kinds of the two objects, which become 30 and 255.
  text.replace(text.find("0,12,"), 5, "30,255,");
  const fs::path layer = write("unknown.wsl", text);
  for (const char* object : {"0", "1"}) {
    const CliRun run =
        cli("mesh " + layer.string() + " --object " + object + " -o " + (dir / "u.obj").string());
    ASSERT_EQ(run.status, 0) << run.err;
  }
  // Both runs write u.obj, so it now holds the second one, object 1 of kind 255.
  EXPECT_NE(readText(dir / "u.obj").find("o object1_kind255"), std::string::npos);
}

// Reads the whole file in binary. A file that cannot be opened gives an empty string, so callers
// that look for content fail on it.
std::string readText(const fs::path& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

const std::string kDemo = std::string(WF_EXAMPLES) + "/demo.wsc";

TEST_F(CliTest, ResaveWritesTheDemoPackByteForByte) {
  // Equal bytes mean that reading a pack and writing it again loses and reorders nothing, not even
  // in parts that no other test looks at.
  const CliRun run = cli("resave " + kDemo + " -o " + (dir / "re.wsc").string());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(readText(dir / "re.wsc"), readText(kDemo));
}

TEST_F(CliTest, PackCommandsSummariseExportAndMerge) {
  const fs::path out = dir / "out.txt";
  // The summary goes to standard output, which cli() throws away, so the shell sends it to a file
  // here.
  ASSERT_EQ(std::system((std::string(WF_CLI) + " info " + kDemo + " > " + out.string()).c_str()),
            0);
  const std::string info = readText(out);
  EXPECT_NE(info.find("scenes: 7"), std::string::npos) << info;
  EXPECT_NE(info.find("music: demo.mod"), std::string::npos) << info;

  ASSERT_EQ(std::system((std::string(WF_CLI) + " stats " + kDemo + " > " + out.string()).c_str()),
            0);
  EXPECT_TRUE(readText(out).starts_with("unused texture commands:"));

  ASSERT_EQ(cli("export " + kDemo + " -o " + (dir / "demo.h").string()).status, 0);
  // The export is C source: one byte array that ends with a closing 0.
  const std::string header = readText(dir / "demo.h");
  EXPECT_TRUE(header.starts_with("unsigned char tdt[]={"));
  EXPECT_TRUE(header.ends_with("0};\n"));

  // Merged with itself, the pack's 7 scenes become 14.
  const CliRun merged = cli("merge " + kDemo + " " + kDemo + " -o " + (dir / "m.wsc").string());
  ASSERT_EQ(merged.status, 0) << merged.err;
  ASSERT_EQ(
      std::system((std::string(WF_CLI) + " info " + (dir / "m.wsc").string() + " > " + out.string())
                      .c_str()),
      0);
  EXPECT_NE(readText(out).find("scenes: 14"), std::string::npos);
}

TEST_F(CliTest, InfoPrintsNamesFromThePackWithVisibleEscapes) {
  // The music's name in the track tail holds terminal controls.
  std::string pack = readText(kDemo);
  // The music's name starts 40000 bytes after the last "track_" marker, whose own length is 6. An
  // earlier match would lead to the wrong place.
  const std::size_t sound = pack.rfind("track_") + 6 + 40000;
  const std::string hostile = "\x1b[2J\x1b]0;owned\x07tune.mod";
  // Overwrites in place, so nothing after it moves. The added zero byte ends the new name;
  // otherwise the rest of the old one could show behind it.
  pack.replace(sound, hostile.size() + 1, hostile + '\0');
  const fs::path file = write("hostile.wsc", pack);
  const fs::path out = dir / "out.txt";
  ASSERT_EQ(
      std::system((std::string(WF_CLI) + " info " + file.string() + " > " + out.string()).c_str()),
      0);
  const std::string info = readText(out);
  EXPECT_EQ(info.find('\x1b'), std::string::npos) << "no raw escape reaches the terminal";
  // The doubled backslashes stand for visible text: the escape byte must be printed as the four
  // characters \x1b.
  EXPECT_NE(info.find("music: \\x1b[2J\\x1b]0;owned\\x07tune.mod"), std::string::npos) << info;
}

TEST_F(CliTest, PacksServeTheTextureAndMeshCommands) {
  const CliRun texture = cli("texture " + kDemo + " --slot 1 -o " + (dir / "t.png").string());
  ASSERT_EQ(texture.status, 0) << texture.err;
  EXPECT_EQ(readPng(dir / "t.png").width, 128);
  const CliRun mesh = cli("mesh " + kDemo + " --scene 2 -o " + (dir / "s.obj").string());
  ASSERT_EQ(mesh.status, 0) << mesh.err;
  EXPECT_NE(readText(dir / "s.obj").find("o object0_postprocessor"), std::string::npos);
  // Scenes count from 0, so with 7 of them number 7 is the first that does not exist.
  EXPECT_EQ(cli("mesh " + kDemo + " --scene 7 -o x.obj").status, 2);
  // A plain script has no slots to choose from, so the option itself is wrong.
  EXPECT_EQ(cli("texture " + std::string(WF_EXAMPLES) + "/plasma.wtx --slot 1 -o x.png").status, 2);
}

TEST_F(CliTest, DamagedPacksAndUnwritableOutputsFail) {
  const std::string demo = readText(kDemo);
  const fs::path cut = write("cut.wsc", demo.substr(0, demo.size() / 2));
  const CliRun damaged = cli("resave " + cut.string() + " -o " + (dir / "x.wsc").string());
  EXPECT_EQ(damaged.status, 1);
  EXPECT_NE(damaged.err.find("cut.wsc"), std::string::npos) << damaged.err;
  // The ending says pack but the content is script text: a bad file, hence 1.
  EXPECT_EQ(cli("info " + write("t.wsc", "tsize=32;").string()).status, 1);
  const CliRun nowhere = cli("resave " + kDemo + " -o " + (dir / "missing/x.wsc").string());
  EXPECT_EQ(nowhere.status, 1);
  EXPECT_NE(nowhere.err.find("cannot create"), std::string::npos);
}

// Hostile and damaged inputs: a bounded, escaped report and exit 1, never a hang or a crash.
TEST_F(CliTest, HostileInputsGetShortEscapedReports) {
  // A pack cut short: a handful of lines and a count, not thousands.
  const std::string demo = readText(kDemo);
  const fs::path cut = write("cut.wsc", demo.substr(0, 3085));
  const CliRun damaged = cli("info " + cut.string());
  EXPECT_EQ(damaged.status, 1);
  // At most the 20 lines shown and one more with the count of the rest.
  EXPECT_LE(std::count(damaged.err.begin(), damaged.err.end(), '\n'), kShownLines + 1);

  // Names reach the terminal escaped: a font name with control characters is refused unseen, and
  // a file name holding them is shown with visible escapes.
  std::string named = demo;
  // Replacing 0 characters inserts: the control characters go right behind the 10 characters of
  // "fontname:[" and become the start of the font's name.
  named.replace(named.find("fontname:[") + 10, 0, "\x1b[31m\n");
  const CliRun font = cli("info " + write("named.wsc", named).string());
  EXPECT_EQ(font.err.find('\x1b'), std::string::npos) << font.err;
  EXPECT_NE(font.err.find("control characters"), std::string::npos) << font.err;
  const std::string hostile = "a\x1b[31m\nb.wsc";
  // The single quotes carry the line feed in the name through the shell. Only the first 500 bytes
  // are written, so the pack is damaged and the report has to show the name.
  const CliRun file = cli("info '" + write(hostile, demo.substr(0, 500)).string() + "'");
  EXPECT_EQ(file.status, 1);
  EXPECT_EQ(file.err.find('\x1b'), std::string::npos) << file.err;
  EXPECT_NE(file.err.find("a\\x1b[31m\\nb.wsc"), std::string::npos) << file.err;

  // A named pipe as input is refused at once.
  const fs::path fifo = dir / "pipe.wsc";
  // Nobody writes to the pipe, so a plain blocking open would wait forever and hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(cli("info " + fifo.string()).status, 1);
  EXPECT_EQ(cli("texture " + fifo.string() + " -o x.png").status, 1);

  // A damaged sample pack is a damaged pack, not a usage error.
  const std::string sounds = readText(std::string(WF_EXAMPLES) + "/sounds.wsp");
  // Sample 2 exists in the whole pack, as a later test shows, so status 1 must come from the cut
  // and not from the option.
  const fs::path shortPack = write("short.wsp", sounds.substr(0, 5000));
  const CliRun sample =
      cli("sample " + shortPack.string() + " --sample 2 -o " + (dir / "s.wav").string());
  EXPECT_EQ(sample.status, 1) << sample.err;
  EXPECT_NE(sample.err.find("short.wsp"), std::string::npos);
}

TEST_F(CliTest, MarkersInsideCommandTextAreText) {
  // The text to draw is itself "fontname:[x]", the marker that names a font elsewhere in a script.
  const fs::path script = write("text.wtx",
                                "texture generation log\ntsize=32;\nttype=0;\ntname=t;\n"
                                "DrwTxt(0,0,255,255,255,255,fontname:[x]);\nend\n");
  const CliRun run = cli("texture " + script.string() + " -o " + (dir / "t.png").string());
  EXPECT_EQ(run.status, 0) << run.err;
  // Not even a warning: read as a marker, the text would have asked for a font x.
  EXPECT_EQ(run.err, "");
}

TEST_F(CliTest, APackFontThatIsNoFontFallsBackToTheDefault) {
  std::string pack = readText(kDemo);
  const std::size_t name = pack.find("fontname:[") + 10;
  // Replaces what stands between the brackets with a name that belongs to no font. The new name
  // may differ in length, since both ends are searched for in the pack as it was.
  pack.replace(name, pack.find(']', name) - name, "wobbleforge-cli");
  const CliRun run = cli("texture " + write("font.wsc", pack).string() + " --slot 5 -o " +
                         (dir / "f.png").string());
  EXPECT_EQ(run.status, 0) << run.err;
  // A warning only: the picture is still made and the status stays 0.
  EXPECT_NE(run.err.find("the default font is used"), std::string::npos) << run.err;
}

TEST_F(CliTest, SampleWritesTheSoundItsLogAndItsWaveform) {
  const std::string kick = std::string(WF_EXAMPLES) + "/kick.wsm";
  const CliRun run = cli("sample " + kick + " -o " + (dir / "k.wav").string() + " --log " +
                         (dir / "k.slog").string() + " --waveform " + (dir / "k.png").string());
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string wav = readText(dir / "k.wav");
  // A header of 46 bytes, then 22,050 samples of 2 bytes: 44,146 in all. Half a second for 22,050
  // samples means 44,100 a second, in one channel.
  ASSERT_EQ(wav.size(), 46u + 2 * 22'050) << "SetSize 5: half a second";
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  // The tag follows 12 bytes of RIFF header, 8 of format chunk header and 18 of format data: 38.
  // With the tag and the length, 4 bytes each, the sound starts at 46.
  EXPECT_EQ(wav.substr(38, 4), "data");
  EXPECT_EQ(readText(dir / "k.slog"),
            "SetSize(5);\nBaseDrum();\nEnv(0,255,90,0);\nvox_Normalise();\n");
  const Image waveform = readPng(dir / "k.png");
  EXPECT_EQ(waveform.width, 512);
  EXPECT_EQ(waveform.height, 128);

  const std::string sounds = std::string(WF_EXAMPLES) + "/sounds.wsp";
  EXPECT_EQ(cli("sample " + sounds + " --sample 2 -o " + (dir / "p.wav").string()).status, 0);
  // 88,200 samples, two seconds at the same rate.
  EXPECT_EQ(readText(dir / "p.wav").size(), 46u + 2 * 88'200);
  // The file holds a single sound, so choosing a sample is a usage error, and so is giving no
  // output. The 50 bytes of 0xff below are a damaged file and end with 1.
  EXPECT_EQ(cli("sample " + kick + " --sample 2 -o x.wav").status, 2);
  EXPECT_EQ(cli("sample " + kick).status, 2);
  const fs::path bad = write("bad.wsm", std::string(50, '\xff'));
  EXPECT_EQ(cli("sample " + bad.string() + " -o " + (dir / "b.wav").string()).status, 1);
}

TEST_F(CliTest, RenderWritesFramesOfThePack) {
  const CliRun one =
      cli("render " + kDemo + " --scene 6 --camera 1 -o " + (dir / "f.png").string());
  ASSERT_EQ(one.status, 0) << one.err;
  const Image frame = readPng(dir / "f.png");
  EXPECT_EQ(frame.width, 640);
  EXPECT_EQ(frame.height, 480);
  EXPECT_EQ(frame.at(0, 479)[0], 120) << "the grey clear colour in a corner";
  const CliRun sequence =
      cli("render " + kDemo + " --frames 6 --fps 10 --clean -o " + (dir / "s%04d.png").string());
  ASSERT_EQ(sequence.status, 0) << sequence.err;
  // Numbering starts at 0, so the last of six frames is 5, padded to four digits by %04d.
  EXPECT_TRUE(fs::exists(dir / "s0005.png"));
  // A strip of the same six frames in two parts holds frames 1 and 4 (the middles of the parts),
  // each pixel the rounded average of a 4 x 4 block.
  const CliRun strip = cli("render " + kDemo + " --frames 6 --fps 10 --clean --strip 2 -o " +
                           (dir / "strip.png").string());
  ASSERT_EQ(strip.status, 0) << strip.err;
  const Image pictures = readPng(dir / "strip.png");
  // Two pictures side by side, each a quarter of the 640 x 480 frame in both directions: 160 x
  // 120.
  ASSERT_EQ(pictures.width, 320);
  ASSERT_EQ(pictures.height, 120);
  const std::pair<int, std::string> placed[] = {{0, "s0001.png"}, {160, "s0004.png"}};
  for (const auto& [left, name] : placed) {
    const Image frame = readPng(dir / name);
    // The first pixel, the middle and the last one. The last covers frame columns 636 to 639 and
    // rows 476 to 479, so the averaging reaches the very edge.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{80, 60}, std::pair{159, 119}}) {
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int dy = 0; dy < 4; ++dy) {
          for (int dx = 0; dx < 4; ++dx) sum += frame.at(4 * x + dx, 4 * y + dy)[c];
        }
        // Adding 8, half of 16, rounds to the nearest: a sum of 40 is an average of 2.5 and gives
        // 48 / 16 = 3, where plain division would give 2.
        EXPECT_EQ(pictures.at(left + x, y)[c], (sum + 8) / 16) << name << " at " << x << "," << y;
      }
    }
  }
  // Three frames cannot fill four parts. Likewise below, several frames need a number in the
  // output's name, and scene 9 is past the last, 6.
  EXPECT_EQ(cli("render " + kDemo + " --frames 3 --strip 4 -o " + (dir / "x.png").string()).status,
            2);
  EXPECT_EQ(cli("render " + kDemo + " --frames 3 -o " + (dir / "x.png").string()).status, 2);
  EXPECT_EQ(cli("render " + kDemo + " --scene 9 -o " + (dir / "x.png").string()).status, 2);
}

// The sequence pattern never reaches a printf-style format: one %d or %0Nd, %% for a percent.
TEST_F(CliTest, FrameNamePatternsTakeOneNumberAndNothingElse) {
  // In turn: a string before the number, a conversion that is no number, two numbers, hexadecimal,
  // a width without the leading zero, and a lone percent at the end.
  for (const char* bad : {"s%s%04d.png", "%n.png", "a%d%d.png", "%x.png", "%5d.png", "x%"}) {
    const CliRun run = cli("render " + kDemo + " --frames 2 -o '" + (dir / bad).string() + "'");
    EXPECT_EQ(run.status, 2) << bad;
    EXPECT_NE(run.err.find("%0Nd"), std::string::npos) << bad << ": " << run.err;
  }
  // The double percent becomes one and %d is not padded, which gives p%_0.png and p%_1.png.
  const CliRun good =
      cli("render " + kDemo + " --frames 2 --clean -o '" + (dir / "p%%_%d.png").string() + "'");
  ASSERT_EQ(good.status, 0) << good.err;
  EXPECT_TRUE(fs::exists(dir / "p%_0.png"));
  EXPECT_TRUE(fs::exists(dir / "p%_1.png"));
}

TEST_F(CliTest, EveryCommandHasHelp) {
  // Help must win over the check for missing arguments, which would end with 2.
  for (const char* command : {"texture", "script", "mesh", "info", "resave", "export", "stats",
                              "merge", "sample", "render"}) {
    EXPECT_EQ(cli(std::string(command) + " --help").status, 0) << command;
  }
  EXPECT_EQ(cli("--help").status, 0);
}

// 64-bit FNV-1a: a fingerprint of what an example makes.
uint64_t fingerprint(const std::string& bytes) {
  uint64_t h = 14695981039346656037ull;
  // The cast matters where char is signed: a byte of 0x80 or more would be extended with ones and
  // change the high bits too. The product is meant to wrap at 64 bits.
  for (const char c : bytes) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
  return h;
}

// What every example makes, to the byte, as the program makes it today: a change to any of these
// numbers changes the pictures, meshes or sounds the examples regenerate in an intro. Textures are
// compared by their pixels (not their PNG files), meshes by their OBJ text, sounds by their WAV.
TEST_F(CliTest, EveryExampleMakesWhatItMadeBefore) {
  // One example: the arguments, the output's name, whose ending decides how it is compared, and
  // the fingerprint it must have.
  struct Golden {
    std::string arguments;  // the command and the example's file, in the examples' folder
    std::string out;
    uint64_t expected;
  };
  const Golden golden[] = {
      {"texture cells.wtx", "cells.png", 0x45f37189c9ebb7b0ull},
      {"texture chess.wtx", "chess.png", 0x34e2b0c563b92325ull},
      {"texture clouds.wtx", "clouds.png", 0x659541cf93906ed4ull},
      {"texture fern.wtx", "fern.png", 0xfd50ce1b5d9de065ull},
      {"texture glow.wtx", "glow.png", 0x5b6166f1645dd3faull},
      {"texture julia.wtx", "julia.png", 0x1962bcbd69beacddull},
      {"texture lava.wtx", "lava.png", 0xd2481aec920e8ea8ull},
      {"texture mandelbrot.wtx", "mandelbrot.png", 0x1d6b0a8c9a08075dull},
      {"texture metal.wtx", "metal.png", 0x6c382ec06ff92a9eull},
      {"texture plasma.wtx", "plasma.png", 0x66f92203c86235b4ull},
      {"texture rotor.wtx", "rotor.png", 0x3ac0dc9951cf5606ull},
      {"texture sky.wtx", "sky.png", 0x37ac03ef7771e725ull},
      {"texture stamp.wtx", "stamp.png", 0xc0345840375bdb93ull},
      {"texture tiles.wtx", "tiles.png", 0xd9258010435adafeull},
      {"texture title.wtx", "title.png", 0x23ca276a69879875ull},
      {"texture waves.wtx", "waves.png", 0x3f171d8ea385fa05ull},
      {"mesh group.wsl", "group.obj", 0x48f65426da4f4634ull},
      {"mesh shapes.wsl", "shapes.obj", 0x19079f1be65d63a5ull},
      {"mesh demo.wsc --scene 0", "demo0.obj", 0x2cb6d50969f586efull},
      {"mesh demo.wsc --scene 1", "demo1.obj", 0x398edfb4b8381204ull},
      {"mesh demo.wsc --scene 2", "demo2.obj", 0x5ad9aeb822e102d1ull},
      {"mesh demo.wsc --scene 6", "demo6.obj", 0x96f6f8729e0b0927ull},
      {"sample kick.wsm", "kick.wav", 0x1bcaca3173aafd91ull},
      {"sample sounds.wsp --sample 1", "sounds1.wav", 0xb52ee777a11acec0ull},
  };
  for (const Golden& g : golden) {
    const fs::path out = dir / g.out;
    std::string arguments = g.arguments;
    // The folder goes in after the first space, before the file's name: "mesh demo.wsc --scene 0"
    // keeps its options behind the full path. The command and the file must therefore come first
    // in each entry.
    arguments.insert(arguments.find(' ') + 1, std::string(WF_EXAMPLES) + "/");
    const CliRun run = cli(arguments + " -o " + out.string());
    ASSERT_EQ(run.status, 0) << arguments << run.err;
    // Stricter than the status: a run with only a warning ends with 0, but the examples must give
    // none.
    EXPECT_TRUE(run.err.empty()) << run.err;
    std::string made;
    if (out.extension() == ".png") {
      const Image png = readPng(out);
      // A picture that could not be read has width 0 and no pixels; stopping here says so, instead
      // of reporting a wrong fingerprint.
      ASSERT_GT(png.width, 0) << out;
      // The decoded pixels are compared, so another compression of the same picture changes
      // nothing.
      made.assign(png.rgba.begin(), png.rgba.end());
    } else {
      made = readText(out);
    }
    EXPECT_EQ(fingerprint(made), g.expected) << g.out;
  }
}

}  // namespace
