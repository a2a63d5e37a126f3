#pragma once
// The timeline's rows: one command with four byte parameters each. Rows 0 to 999 are the track
// that is edited and played; the table holds 8000 rows, all stored with the pack.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/diagnostic.h"
#include "base/registry.h"
#include "base/result.h"
#include "base/text_scan.h"

namespace wf {

inline constexpr int kTrackRows = 8000;
inline constexpr int kPlayedRows = 1000;
inline constexpr int kTrackBytes = kTrackRows * 5;  // 40,000
inline constexpr int kSoundFieldBytes = 100;

enum TrackCommand : uint8_t {
  kCmdEmpty = 0,
  kCmdSetScn = 1,
  kCmdSetCam = 2,
  kCmdSldCam = 3,
  kCmdSldMat = 4,
  kCmdSldScn = 5,
  kCmdSldObj = 6,
  kCmdSetSpd = 7,
  kCmdStopObj = 8,
  kCmdStopMat = 9,
  kCmdCamITp = 10,
  kCmdMatITp = 11,
  kCmdCamCap = 12,
  kCmdPAnim = 13,
};
inline constexpr int kTrackCommandCount = 14;

struct TrackCommandEntry {
  TrackCommand command;
  std::string_view name;  // as the Tracker window lists it
};

inline constexpr std::array<TrackCommandEntry, kTrackCommandCount> kTrackCommands = {{
    {kCmdEmpty, "......."},
    {kCmdSetScn, "SetScn"},
    {kCmdSetCam, "SetCam"},
    {kCmdSldCam, "SldCam"},
    {kCmdSldMat, "SldMat"},
    {kCmdSldScn, "SldScn"},
    {kCmdSldObj, "SldObj"},
    {kCmdSetSpd, "SetSpd"},
    {kCmdStopObj, "StopObj"},
    {kCmdStopMat, "StopMat"},
    {kCmdCamITp, "CamITp"},
    {kCmdMatITp, "MatITp"},
    {kCmdCamCap, "CamCap"},
    {kCmdPAnim, "PAnim"},
}};

static_assert(entriesStandAtTheirIds(kTrackCommands, &TrackCommandEntry::command),
              "every tracker command stands at its own index");

struct TrackRow {
  uint8_t command = 0, p1 = 0, p2 = 0, p3 = 0, p4 = 0;
  bool operator==(const TrackRow&) const = default;
};
static_assert(sizeof(TrackRow) == 5);

struct Track {
  std::array<TrackRow, kTrackRows> rows{};
  std::array<char, kSoundFieldBytes> sound{};  // the music file, zero-terminated
  int editedRow = 0;

  std::string_view soundName() const;
  void setSoundName(std::string_view name);
};

// The Tracker window's row edits, on the edited row.
void insertRow(Track& track);
void deleteRow(Track& track);
void clearRow(Track& track);
void doubleSpacing(Track& track);

// The music file the sound field names: a relative name lies in the pack's folder (or the current
// folder for a workspace never saved); empty when the field is.
std::filesystem::path soundFilePath(const Track& track, const std::filesystem::path& packFolder);
// What the sound field stores for a chosen file: its name relative to the pack's folder when it
// lies there or below, so a pack moved with its music keeps finding it; else the full name. Fails
// when that is longer than the field holds.
Outcome<std::string> soundFieldName(const std::filesystem::path& chosen,
                                    const std::filesystem::path& packFolder);

// When row `row` begins, in milliseconds from row 0, and the pace it begins with, as playback from
// row 0 with `pace` at its start gives them; nothing when a pace of 0 before it stops the track.
struct RowTime {
  double ms;
  int pace;
};
std::optional<RowTime> rowStartTime(const Track& track, int row, int pace);
// How long a demo without music lasts: until two seconds after the last row with a command
// begins (ten seconds when a pace of 0 never lets it come).
double lengthWithoutMusic(const Track& track);

// " 0012\tSetCam\t3,0,0,0": the list line of row `index`.
std::string rowListText(const Track& track, int index);

// "track_", the 40,000 raw bytes of the table, the 100-byte sound field.
std::string writeTrackSection(const Track& track);
// Reads behind the first "track_" at or behind `position`. Without "track_" nothing changes; a
// tail cut short fills what it holds and leaves the rest. Both are reported as problems, at the
// line `lines` gives for the end of the text.
Diagnostics readTrackSection(Track& track, std::string_view text, std::size_t position = 0,
                             TextLines* lines = nullptr);

}  // namespace wf
