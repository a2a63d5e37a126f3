#pragma once
// One command of a sample's list, as sample files store it.

#include <array>
#include <cstdint>

namespace wf {

inline constexpr int kSampleParams = 7;

// 44 bytes as files store it: opcode, seven parameters, three reserved words.
struct SampleCommand {
  int32_t opcode = 0;
  std::array<int32_t, kSampleParams> params{};
  std::array<int32_t, 3> reserved{};
  bool operator==(const SampleCommand&) const = default;
};
static_assert(sizeof(SampleCommand) == 44);

}  // namespace wf
