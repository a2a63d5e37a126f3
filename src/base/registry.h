#pragma once
// Fixed tables tied to their enums. Each table entry names the enum value it stands for; a
// static_assert on entriesStandAtTheirIds() stops the build when an entry is added, removed or
// moved without its enum, so the numbers that files and the intro's player store cannot drift.

#include <cstddef>

namespace wf {

template <typename Table, typename Entry, typename Id>
constexpr bool entriesStandAtTheirIds(const Table& table, Id Entry::*id) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (static_cast<std::size_t>(table[i].*id) != i) return false;
  }
  return true;
}

}  // namespace wf
