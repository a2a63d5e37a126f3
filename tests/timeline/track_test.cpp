/*
 * Covers the timeline's row editing, its list text, its binary section and the naming of its music
 * file. Editing shifts rows from editedRow within rows 0 to 999, although the section stores 8000
 * rows. The sound tests go both ways: a chosen file becomes the stored name, and the stored name
 * becomes a path again.
 */
#include "timeline/track.h"

#include <gtest/gtest.h>

#include <memory>

namespace wf {
namespace {

class TrackTest : public ::testing::Test {
 protected:
  std::unique_ptr<Track> track = std::make_unique<Track>();
  // The first parameter carries the low byte of the row number, for instance 231 for row 999 (999
  // - 768).
  void mark(int row, int command) {
    track->rows[row] = {static_cast<uint8_t>(command), static_cast<uint8_t>(row & 255), 0, 0, 0};
  }
};

TEST_F(TrackTest, InsertMovesRowsDownAndLosesRow999) {
  mark(5, 2);
  mark(999, 3);
  track->editedRow = 5;
  insertRow(*track);
  EXPECT_EQ(track->rows[5], TrackRow{});
  EXPECT_EQ(track->rows[6].command, 2);
  // With the last editable row as start nothing is left to shift, so 998 must keep its 4.
  track->editedRow = 999;
  mark(999, 3);
  mark(998, 4);
  insertRow(*track);
  EXPECT_EQ(track->rows[999], TrackRow{}) << "insert on 999 empties it only";
  EXPECT_EQ(track->rows[998].command, 4);
}

// Row 999 has no successor within the editable range, so it is copied to 998 and also stays in
// place. Pulling in row 1000 would have emptied it.
TEST_F(TrackTest, DeleteMovesRowsUpAndKeepsRow999) {
  mark(5, 2);
  mark(6, 3);
  mark(999, 9);
  track->editedRow = 5;
  deleteRow(*track);
  EXPECT_EQ(track->rows[5].command, 3);
  EXPECT_EQ(track->rows[998].command, 9);
  EXPECT_EQ(track->rows[999].command, 9);
  track->editedRow = 999;
  deleteRow(*track);
  EXPECT_EQ(track->rows[999].command, 9);
}

// Row n moves to 2n and odd rows become empty: 1 goes to 2 and 2 goes to 4. Row 600 would need row
// 1200, so its command is lost, and it now holds what row 300 had, which is nothing.
TEST_F(TrackTest, DoubleSpacingSpreadsTheFirstHalf) {
  mark(0, 1);
  mark(1, 2);
  mark(2, 3);
  mark(600, 4);
  doubleSpacing(*track);
  EXPECT_EQ(track->rows[0].command, 1);
  EXPECT_EQ(track->rows[1], TrackRow{});
  EXPECT_EQ(track->rows[2].command, 2);
  EXPECT_EQ(track->rows[4].command, 3);
  EXPECT_EQ(track->rows[600], TrackRow{});
}

TEST_F(TrackTest, ListLines) {
  track->rows[12] = {kCmdSetCam, 3, 0, 0, 0};
  EXPECT_EQ(rowListText(*track, 12), " 0012\tSetCam\t3,0,0,0");
  EXPECT_EQ(rowListText(*track, 0), " 0000\t.......\t0,0,0,0");
}

TEST_F(TrackTest, SectionIsRawBytesAndTheSoundName) {
  // Zero, 10, 13 and 255 would be damaged by text handling such as newline conversion or stopping
  // at a zero byte.
  track->rows[0] = {0, 10, 0, 13, 255};
  track->rows[7999] = {13, 1, 2, 3, 4};
  track->setSoundName("tune.xm");
  const std::string section = writeTrackSection(*track);
  // Six bytes of marker, 8000 rows of 5 bytes and a sound field of 100 bytes.
  EXPECT_EQ(section.size(), 6u + 40'000 + 100);
  EXPECT_TRUE(section.starts_with("track_"));
  auto back = std::make_unique<Track>();
  ASSERT_TRUE(readTrackSection(*back, "text before " + section).empty());
  EXPECT_EQ(back->rows, track->rows);
  EXPECT_EQ(back->soundName(), "tune.xm");
  EXPECT_TRUE(hasProblem(readTrackSection(*back, "no marker here")));
  auto cut = std::make_unique<Track>();
  cut->setSoundName("kept.mod");
  // Behind the marker 94 bytes remain, enough for 18 whole rows. Those are taken over, while the
  // sound name, which was not reached, keeps its old value.
  const Diagnostics cutShort = readTrackSection(*cut, section.substr(0, 100));
  ASSERT_EQ(cutShort.size(), 1u);
  EXPECT_NE(cutShort[0].message.find("cut short"), std::string::npos);
  EXPECT_EQ(cut->rows[0], track->rows[0]);
  EXPECT_EQ(cut->soundName(), "kept.mod");
}

TEST(SoundField, ChosenMusicIsStoredRelativeToThePackWhereItCan) {
  struct Case {
    const char* chosen;
    const char* packFolder;
    const char* stored;
  };
  // "/demo2" shares its first characters with "/demo" but is another folder, so the comparison
  // must respect folder boundaries. A trailing slash on the pack folder makes no difference.
  const Case cases[] = {
      {"/demo/song.xm", "/demo", "song.xm"},
      {"/demo/music/song.xm", "/demo/", "music/song.xm"},
      {"/other/song.xm", "/demo", "/other/song.xm"},
      {"/demo2/song.xm", "/demo", "/demo2/song.xm"},
      {"/demo/song.xm", "", "/demo/song.xm"},
  };
  for (const Case& c : cases) {
    const Outcome<std::string> name = soundFieldName(c.chosen, c.packFolder);
    ASSERT_TRUE(name.ok) << c.chosen;
    EXPECT_EQ(name.value, c.stored) << c.chosen << " in " << c.packFolder;
  }
  EXPECT_FALSE(soundFieldName("/" + std::string(99, 'a'), "/demo").ok)
      << "a name longer than the field is refused, not cut";
}

// An unnamed music must give an empty path and not the pack folder itself, which plain joining
// would produce.
TEST(SoundField, RelativeNamesAreFoundBesideThePack) {
  auto track = std::make_unique<Track>();
  EXPECT_EQ(soundFilePath(*track, "/demo"), "") << "no music named";
  track->setSoundName("music/song.xm");
  EXPECT_EQ(soundFilePath(*track, "/demo"), "/demo/music/song.xm");
  track->setSoundName("/abs/song.xm");
  EXPECT_EQ(soundFilePath(*track, "/demo"), "/abs/song.xm");
}

TEST(TrackCommands, Names) {
  EXPECT_EQ(kTrackCommands[kCmdEmpty].name, ".......");
  EXPECT_EQ(kTrackCommands[kCmdPAnim].name, "PAnim");
}

}  // namespace
}  // namespace wf
