#pragma once
// The recent pack list: four entries, most recent first, stored as "rf.tmp" (401 bytes: four
// zero-padded 100-byte entries and the count as one digit) in the user's config folder.

#include <array>
#include <string>
#include <string_view>

namespace wf {

inline constexpr int kRecentPackCount = 4;
inline constexpr int kRecentFileBytes = 401;
inline constexpr std::string_view kRecentFileName = "rf.tmp";

struct RecentPacks {
  std::array<std::string, kRecentPackCount> entries;
  int count = 0;

  // A pack loaded through the open dialog goes first; there is no check for duplicates.
  void noteLoaded(std::string_view path);
  // Opening entry n (1 to 4) swaps it with entry 1. False when nothing changed (n = 1).
  bool noteOpenedRecent(int n);
};

// Short or damaged files read as far as they go; a missing count digit means no entries.
RecentPacks parseRecentPacks(std::string_view bytes);
std::string writeRecentPacks(const RecentPacks& list);

}  // namespace wf
