// Fonts for packs: found beside the program or in the user's data folder, a font the user chose
// kept where packs find it again, anything unusable replaced by the default with a warning.

#include "workspace/resources.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "test_folder.h"
#include "texgen/font.h"

namespace wf {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
 protected:
  TestFolder dir{"resources"};
  TextureGenerator gen;
  void SetUp() override { ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1); }
  void TearDown() override { ::unsetenv("XDG_DATA_HOME"); }

  // A font of the right layout whose first glyph byte is `mark`.
  static void writeFont(const fs::path& file, char mark) {
    std::string bytes(kFontBytes, '\0');
    std::copy(kFontHeader.begin(), kFontHeader.end(), bytes.begin());
    bytes[kFontHeaderBytes] = mark;
    std::ofstream(file, std::ios::binary) << bytes;
  }
};

TEST_F(ResourcesTest, APacksFontIsFoundInTheUsersDataFolder) {
  fs::create_directories(dir / "wobbleforge");
  writeFont(dir / "wobbleforge" / "mine.wbmp", 'M');
  const FontChoice choice = chooseFont(gen, std::nullopt, "mine.wbmp");
  EXPECT_TRUE(choice.notes.empty());
  EXPECT_EQ(choice.used, "mine.wbmp");
  EXPECT_EQ(gen.font[kFontHeaderBytes], 'M');
}

TEST_F(ResourcesTest, UnusableFontsFallBackWithAWarning) {
  fs::create_directories(dir / "wobbleforge");
  std::ofstream(dir / "wobbleforge" / "broken.wbmp") << "not a font";
  for (const char* named : {"broken.wbmp", "missing.wbmp", "../escape.wbmp"}) {
    const FontChoice choice = chooseFont(gen, std::nullopt, named);
    EXPECT_TRUE(choice.loaded.ok) << named;
    ASSERT_FALSE(choice.notes.empty()) << named;
    EXPECT_NE(choice.used, named);
  }
  EXPECT_FALSE(chooseFont(gen, dir / "missing.wbmp", "").loaded.ok)
      << "a font the user names must load";
}

TEST_F(ResourcesTest, AChosenFontIsKeptWherePacksFindIt) {
  writeFont(dir / "elsewhere.wbmp", 'E');
  ASSERT_TRUE(keepFontForPacks(dir / "elsewhere.wbmp").ok);
  EXPECT_TRUE(fs::exists(dir / "wobbleforge" / "elsewhere.wbmp"));
  EXPECT_TRUE(keepFontForPacks(dir / "wobbleforge" / "elsewhere.wbmp").ok)
      << "a font already there is not copied onto itself";
  EXPECT_EQ(chooseFont(gen, std::nullopt, "elsewhere.wbmp").used, "elsewhere.wbmp");
}

}  // namespace
}  // namespace wf
