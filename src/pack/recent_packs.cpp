/*
 * Keeps the recent list in memory and converts it to and from its fixed-size file form. Paths are
 * cut to 99 bytes when noted, read or written, so a zero byte still ends the longest one in its
 * 100-byte field.
 */
#include "pack/recent_packs.h"

#include <algorithm>

namespace wf {

namespace {
constexpr std::size_t kEntryBytes = 100;
}

void RecentPacks::noteLoaded(std::string_view path) {
  // Moving from the back keeps an entry from being overwritten before it is copied; the fourth
  // drops out.
  std::move_backward(entries.begin(), entries.end() - 1, entries.end());
  entries[0] = std::string(path.substr(0, kEntryBytes - 1));
  count = std::min(count + 1, kRecentPackCount);
}

bool RecentPacks::noteOpenedRecent(int n) {
  if (n <= 1 || n > kRecentPackCount) return false;
  std::swap(entries[0], entries[n - 1]);
  return true;
}

RecentPacks parseRecentPacks(std::string_view bytes) {
  RecentPacks list;
  for (int e = 0; e < kRecentPackCount; ++e) {
    const std::size_t start = e * kEntryBytes;
    if (start >= bytes.size()) break;
    const std::string_view field = bytes.substr(start, kEntryBytes - 1);
    list.entries[e] = std::string(field.substr(0, std::min(field.find('\0'), field.size())));
  }
  // The digit sits right behind the four entries: '3' gives 3, while '7' or a file of 400 bytes
  // gives 0, with the entries read above left in the list.
  const char digit = bytes.size() > 400 ? bytes[400] : '0';
  list.count = digit >= '0' && digit <= '4' ? digit - '0' : 0;
  return list;
}

std::string writeRecentPacks(const RecentPacks& list) {
  std::string out(kRecentFileBytes, '\0');
  for (int e = 0; e < kRecentPackCount; ++e) {
    std::copy_n(list.entries[e].begin(), std::min(list.entries[e].size(), kEntryBytes - 1),
                out.begin() + e * kEntryBytes);
  }
  out[400] = static_cast<char>('0' + std::clamp(list.count, 0, kRecentPackCount));
  return out;
}

}  // namespace wf
