// Opening and saving workspace files as the editor and the CLI do: reports instead of output,
// damaged files refused before any work, materials that survive a failed read.

#include "workspace/workspace_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "geometry/material_text.h"
#include "pack/complex_pack.h"
#include "test_folder.h"
#include "texgen/texture_operations.h"
#include "workspace/resources.h"

namespace wf {
namespace {

namespace fs = std::filesystem;

class WorkspaceFilesTest : public ::testing::Test {
 protected:
  TestFolder dir{"workspace-files"};
  std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();

  fs::path write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
  }
  std::string packOf(Workspace& source) { return writePack(source); }
};

TEST_F(WorkspaceFilesTest, APackOpensWithItsFontAndSavesByteForByte) {
  auto source = std::make_unique<Workspace>();
  createObject(source->scenes, kSphere);
  source->fontFileName = "other.wbmp";  // not beside the program: the default font stands in
  const fs::path file = write("a.wsc", packOf(*source));
  const OpenReport report = openPack(*ws, file, {});
  EXPECT_TRUE(report.ok());
  ASSERT_FALSE(report.diagnostics.empty());
  EXPECT_NE(report.diagnostics[0].message.find("other.wbmp cannot be used"), std::string::npos);
  // Without the program's resources beside the test (the sanitizer build) no default font
  // stands in either, which is said too.
  EXPECT_EQ(report.diagnostics.size(), resourceFolder() ? 1u : 2u);
  EXPECT_EQ(ws->fontFileName, "other.wbmp") << "the pack's own name is kept for saving";
  EXPECT_EQ(ws->scenes.current().objectCount, 1);
  ASSERT_TRUE(savePack(*ws, dir / "b.wsc").ok);
  std::ifstream a(file, std::ios::binary), b(dir / "b.wsc", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}),
            std::string(std::istreambuf_iterator<char>(b), {}));
}

TEST_F(WorkspaceFilesTest, FilesThatCannotBeOpenedAreReportedNotOpened) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"a script", "texture generation log\ntsize=32;\nfontname:[x]\n", "not a pack"},
      {"a pack cut short", "fontname:[ziviz.wbmp]\nsection:geometry_\n1,", "no materials"}};
  for (const Case& c : cases) {
    const OpenReport report = openPack(*ws, write("x.wsc", c.bytes), {});
    EXPECT_FALSE(report.ok()) << c.what;
    ASSERT_FALSE(report.diagnostics.empty()) << c.what;
    EXPECT_NE(report.diagnostics.back().message.find(c.message), std::string::npos) << c.what;
  }
  const OpenReport missing = openPack(*ws, dir / "missing.wsc", {});
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.diagnostics[0].message.find("No such file"), std::string::npos);
  OpenOptions badFont;
  badFont.font = dir / "missing.wbmp";
  EXPECT_FALSE(openPack(*ws, write("y.wsc", packOf(*ws)), badFont).ok())
      << "a font the user names must load";
}

// The player and the video export play a workspace of their own: a pack's, or nothing and the
// first problem its reading found (warnings, such as a missing font, do not stop it): here the
// cut scene text, before the missing materials.
TEST_F(WorkspaceFilesTest, ADemoIsAWorkspaceOfItsOwnOrTheFirstProblem) {
  auto source = std::make_unique<Workspace>();
  createObject(source->scenes, kTorus);
  source->fontFileName = "other.wbmp";
  const Outcome<std::unique_ptr<Workspace>> demo = openDemo(dir / "d.wsc", packOf(*source));
  ASSERT_TRUE(demo.ok) << demo.message;
  ASSERT_TRUE(demo.value);
  EXPECT_EQ(demo.value->scenes.current().objects[0].kind, kTorus);

  const Outcome<std::unique_ptr<Workspace>> cut =
      openDemo(dir / "cut.wsc", "fontname:[ziviz.wbmp]\nsection:geometry_\n1,");
  EXPECT_FALSE(cut.ok);
  EXPECT_FALSE(cut.value);
  EXPECT_NE(cut.message.find("the scene text ends early"), std::string::npos) << cut.message;
}

TEST_F(WorkspaceFilesTest, MaterialsRoundTripAndADamagedFileChangesNothing) {
  Material m;
  m.diffuse.g = 0.5f;
  std::copy_n("oak", 3, m.name.begin());
  const fs::path path = dir / "oak.wmt";
  ASSERT_TRUE(saveMaterial(m, path).ok);
  Material back;
  ASSERT_TRUE(openMaterial(back, path).ok);
  EXPECT_EQ(back, m);
  write("oak.wmt", "1,2,");
  EXPECT_FALSE(openMaterial(back, path).ok);
  EXPECT_EQ(back, m);
  fs::remove(path);
  EXPECT_FALSE(openMaterial(back, path).ok);
}

TEST_F(WorkspaceFilesTest, SampleFilesGoByExtensionThenBySize) {
  EXPECT_TRUE(isSamplePackFile("a.wsp", 10));
  EXPECT_FALSE(isSamplePackFile("a.wsm", 5'000'000));
  EXPECT_TRUE(isSamplePackFile("a.bin", 5'000'000));
  EXPECT_FALSE(isSamplePackFile("a.bin", 100));
  const OpenReport cut = openSamples(*ws, "cut.wsp", std::string(5000, '\0'));
  EXPECT_FALSE(cut.ok()) << "a short pack is damage, not a single sample";
}

}  // namespace
}  // namespace wf
