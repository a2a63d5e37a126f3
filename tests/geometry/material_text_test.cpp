/*
 * Checks the one-line text form of a material, written and read back, along with material file
 * names and the table's start values. A line holds sixteen numbers and then a name closed by a
 * semicolon. Reading fills an existing material and returns both the diagnostics and the position
 * where it stopped.
 */
#include "geometry/material_text.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

TEST(MaterialText, DefaultMaterialLine) {
  EXPECT_EQ(writeMaterialLine(Material{}), "0,0,0,0,0,0,0,0,0,255,1,0,0,0,0,0,mname=;\n");
  EXPECT_EQ(writeMaterialCommentLine(Material{}), "0,0,0,0,0,0,0,0,0,255,1,0,0,0,0,0,//mname=;\n");
}

TEST(MaterialText, ColoursGoDiffuseSpecularAmbientInSixtyFourths) {
  Material m;
  m.diffuse = {1, 0.5, 0.25, 0};
  // 3.984375 is 255 / 64, so it is written as 255.
  m.specular = {3.984375f, 0, 0, 0};
  m.ambient = {0, 0, 1.0f / 64, 0};
  m.power = 200.7f;
  m.displaceMap = -3;
  m.displaceDepth = 99;
  m.stage1Type = 10, m.stage1Texture = 200, m.stage2Type = 9, m.stage2Texture = 7;
  std::copy_n("wood", 4, m.name.begin());
  const std::string line = writeMaterialLine(m);
  EXPECT_EQ(line, "64,32,16,255,0,0,0,0,1,200,-3,99,10,200,9,7,mname=wood;\n");
  Material back;
  const ReadResult r = readMaterialLine(back, line);
  EXPECT_TRUE(r.diagnostics.empty());
  EXPECT_EQ(r.end, line.size());
  m.power = 200;  // written truncated
  EXPECT_EQ(back, m);
}

// The component is 0.50390625, or 32.25 sixty-fourths; it is written as 32 and reads back as 0.5.
TEST(MaterialText, DialogColoursLoseTheirLowestBits) {
  Material m;
  m.diffuse.r = 0.5f + 1.0f / 256;  // a colour-dialog step
  Material back;
  readMaterialLine(back, writeMaterialLine(m));
  EXPECT_EQ(back.diffuse.r, 0.5f);
}

// Stage values keep only their low eight bits: 300 - 256 = 44, and -1 becomes 255.
TEST(MaterialText, NamesAreCutAt99AndBytesKeepTheirLowBits) {
  const std::string line =
      "1,2,3,4,5,6,7,8,9,10,11,12,300,-1,7,8,mname=" + std::string(150, 'n') + ";\n";
  Material m;
  readMaterialLine(m, line);
  EXPECT_EQ(std::string(m.name.data()), std::string(99, 'n'));
  EXPECT_EQ(m.stage1Type, 44);
  EXPECT_EQ(m.stage1Texture, 255);
}

TEST(MaterialText, ALineWithoutNameKeepsTheNameAndSaysSo) {
  Material m;
  std::copy_n("old", 3, m.name.begin());
  const ReadResult r = readMaterialLine(m, "1,2,3,4,5,6,7,8,9,10,11,12,1,2,3,4,\nnext");
  EXPECT_EQ(std::string(m.name.data()), "old");
  EXPECT_TRUE(hasProblem(r.diagnostics));
  // The 35 characters of numbers and commas plus the newline make 36, so reading stops before
  // "next".
  EXPECT_EQ(r.end, 36u);
  const ReadResult cut = readMaterialLine(m, "64,64");
  EXPECT_TRUE(hasProblem(cut.diagnostics));
  // Fourteen numbers are missing; the line is reported once for them, once for its name.
  EXPECT_EQ(cut.diagnostics.size(), 2u);
  // Both numbers present are stored, 64 / 64 = 1, while a missing one overwrites with zero: power
  // was 10 after the previous read.
  EXPECT_EQ(m.diffuse.g, 1.0f);
  EXPECT_EQ(m.power, 0.0f);
}

// The extension is added only when ".wmt" occurs nowhere in the name, not just when it is missing
// at the end.
TEST(MaterialFiles, NamesGetTheirExtension) {
  EXPECT_EQ(materialFileName("wood"), "wood.wmt");
  EXPECT_EQ(materialFileName("wood.wmt"), "wood.wmt");
  EXPECT_EQ(materialFileName("my.wmt.old"), "my.wmt.old");
}

TEST(MaterialTable, StartValues) {
  MaterialTable t;
  EXPECT_EQ(t.materials[0].displaceMap, 1);
  EXPECT_EQ(t.materials[254].displaceMap, 1);
  EXPECT_EQ(t.materials[255].displaceMap, 0);
  EXPECT_EQ(t.materials[17].power, 255.0f);
}

}  // namespace
}  // namespace wf
