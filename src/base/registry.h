#pragma once
// Fixed tables tied to their enums. Each table entry names the enum value it stands for; a
// static_assert on entriesStandAtTheirIds() stops the build when an entry is added, removed or
// moved without its enum, so the numbers that files and the intro's player store cannot drift.

#include <array>
#include <cstddef>

namespace wf {

template <typename Table, typename Entry, typename Id>
constexpr bool entriesStandAtTheirIds(const Table& table, Id Entry::*id) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (static_cast<std::size_t>(table[i].*id) != i) return false;
  }
  return true;
}

// The functions of an operation table, by operation number, and which numbers have one: a
// function's address is no constant that a compile-time completeness check may compare (not under
// the sanitizers), a flag is.
template <typename Function, std::size_t N>
struct DispatchTable {
  std::array<Function, N> functions{};
  std::array<bool, N> present{};

  constexpr void put(int id, Function function) {
    functions[id] = function;
    present[id] = true;
  }
};

}  // namespace wf
