/*
 * Edits a timeline of command rows, works out when a row starts, and writes and reads the rows
 * with their music file name. Row times are added up from the top, since a row can change the pace
 * for itself and those after it. The section in a file is the rows' raw bytes followed by the
 * sound field, so a change to their memory layout changes the file format.
 */
#include "timeline/track.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace wf {

std::string_view Track::soundName() const {
  return {sound.data(),
          static_cast<std::size_t>(std::find(sound.begin(), sound.end(), '\0') - sound.begin())};
}

void Track::setSoundName(std::string_view name) {
  // Cleared first because writeTrackSection writes the whole field, including what lies behind the
  // name.
  sound.fill('\0');
  std::copy_n(name.begin(), std::min<std::size_t>(name.size(), kSoundFieldBytes - 1),
              sound.begin());
}

void insertRow(Track& track) {
  const int e = track.editedRow;
  // Runs from the bottom up so each row is copied before it is overwritten; the last played row
  // drops out.
  for (int r = kPlayedRows - 1; r > e; --r) track.rows[r] = track.rows[r - 1];
  track.rows[e] = {};
}

void deleteRow(Track& track) {
  const int e = track.editedRow;
  if (e >= kPlayedRows - 1) return;
  for (int r = e; r < kPlayedRows - 1; ++r) track.rows[r] = track.rows[r + 1];
}

void clearRow(Track& track) {
  track.rows[track.editedRow] = {};
}

void doubleSpacing(Track& track) {
  // Row j goes to 2j, so running downwards reads each row before it is overwritten. Rows 1 and 2
  // end up at 2 and 4; the second half is lost.
  for (int j = kPlayedRows / 2 - 1; j >= 0; --j) {
    track.rows[2 * j] = track.rows[j];
    track.rows[2 * j + 1] = {};
  }
}

std::filesystem::path soundFilePath(const Track& track, const std::filesystem::path& packFolder) {
  const std::filesystem::path name(track.soundName());
  // An empty name stays empty, as joining it would give the folder itself.
  if (name.empty() || name.is_absolute()) return name;
  return packFolder / name;
}

Outcome<std::string> soundFieldName(const std::filesystem::path& chosen,
                                    const std::filesystem::path& packFolder) {
  std::string name = chosen.string();
  if (!packFolder.empty()) {
    const std::filesystem::path relative = chosen.lexically_normal().lexically_relative(
        std::filesystem::absolute(packFolder).lexically_normal());
    // With pack folder /a/b, the file /a/b/m becomes "m", while /a/c/m would need ".." and keeps
    // its full path.
    if (!relative.empty() && *relative.begin() != "..") name = relative.string();
  }
  // Refused here because setSoundName would cut the name, which could then point to no file.
  if (name.size() > kSoundFieldBytes - 1) {
    return {Result::failure("the music file's name is longer than " +
                            std::to_string(kSoundFieldBytes - 1) +
                            " characters; keep the music beside the pack"),
            {}};
  }
  return {Result::success(), std::move(name)};
}

std::optional<RowTime> rowStartTime(const Track& track, int row, int pace) {
  double ms = 0;
  for (int r = 0; r < row && r < kPlayedRows; ++r) {
    // A row's "SetSpd" takes effect while the row is current, so it sets the row's own length.
    if (track.rows[r].command == kCmdSetSpd) pace = track.rows[r].p1;
    if (pace == 0) return std::nullopt;
    // At pace 8 a row lasts 512 ms. If row 1 sets pace 4, row 2 starts at 512 + 256 = 768 ms.
    ms += pace * 64.0;
  }
  return RowTime{ms, pace};
}

std::string rowListText(const Track& track, int index) {
  const TrackRow& r = track.rows[index];
  const std::string_view name =
      r.command < kTrackCommandCount ? kTrackCommands[r.command].name : std::string_view("?");
  char line[64];
  std::snprintf(line, sizeof line, " %04d\t%.*s\t%d,%d,%d,%d", index, static_cast<int>(name.size()),
                name.data(), r.p1, r.p2, r.p3, r.p4);
  return line;
}

std::string writeTrackSection(const Track& track) {
  std::string out = "track_";
  out.append(reinterpret_cast<const char*>(track.rows.data()), kTrackBytes);
  out.append(track.sound.data(), kSoundFieldBytes);
  return out;
}

Diagnostics readTrackSection(Track& track, std::string_view text, std::size_t position,
                             TextLines* lines) {
  auto problem = [&](const char* message) {
    TextLines own(text);
    const int line = (lines ? *lines : own).lineOf(text.size());
    return Diagnostics{{Diagnostic::Severity::kProblem, line, message}};
  };
  const std::size_t marker = text.find("track_", position);
  if (marker == std::string_view::npos) return problem("no track section; the timeline is kept");
  const std::string_view tail = text.substr(marker + 6);
  const std::size_t rowBytes = std::min<std::size_t>(tail.size(), kTrackBytes);
  // A short section replaces only the bytes it reaches; the rows behind them keep their content.
  std::memcpy(track.rows.data(), tail.data(), rowBytes);
  if (tail.size() > kTrackBytes) {
    const std::string_view sound = tail.substr(kTrackBytes, kSoundFieldBytes);
    track.setSoundName(sound.substr(0, std::min(sound.find('\0'), sound.size())));
  }
  if (tail.size() < kTrackBytes + kSoundFieldBytes) return problem("the track tail is cut short");
  return {};
}

double lengthWithoutMusic(const Track& track) {
  int last = 0;
  for (int r = 0; r < kPlayedRows; ++r) {
    if (track.rows[r].command != kCmdEmpty) last = r;
  }
  // A track without commands counts as one row at pace 8, 0.512 s plus 2 s. If a row on the way
  // sets pace 0, the result is 10 s.
  const std::optional<RowTime> end = rowStartTime(track, last + 1, 8);
  return end ? end->ms / 1000.0 + 2 : 10;
}

}  // namespace wf
