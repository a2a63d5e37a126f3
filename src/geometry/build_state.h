#pragma once
// The state one mesh build works on, shared by the generators and the modifier stack: the grid
// position, the point being built, its texture coordinates and selection, and the few values that
// outlive a build (cube face, time scale, the tube-loft2 tilt).

#include <array>
#include <bitset>
#include <cstdint>

#include "geometry/camera.h"

namespace wf {

class DecodedModifiers;

struct BuildState {
  static std::array<std::array<uint8_t, 256>, 256> allSelected() {
    std::array<std::array<uint8_t, 256>, 256> map;
    for (auto& row : map) row.fill(1);
    return map;
  }

  double nU = 0, nV = 0;
  double i = 0, j = 0;
  double alpha = 0, beta = 0;  // degrees
  double u = 0, v = 0;
  double X = 0, Y = 0, Z = 0;
  int face = 0;
  // [i][j], 1 = selected. Every grid build selects all; so does a new state, so lists run on
  // single points (lights, camera objects) before any build see their points selected.
  std::array<std::array<uint8_t, 256>, 256> selection = allSelected();
  std::bitset<256> visited;  // control objects already applied to this point
  int builtObject = 0;
  int controlFlag = 0;  // 1 while a list reached over a "glCS" link runs
  CameraPoint spriteOffset{0, 0, 0};
  double loftTilt = 0;  // the last tube-loft2 ring tilt; survives builds

  // Inputs from the frame loop, and the time scale the "time scaller" modifier leaves for it.
  double clock = 0;
  int timeScale = 256;
  int timeScaleWrites = 0;  // "time scaller" entries run since the grid began
  // The decoded lists of the grid being built on this thread; none outside grid builds.
  DecodedModifiers* decoded = nullptr;

  uint8_t& selected() { return selection[static_cast<int>(i) & 255][static_cast<int>(j) & 255]; }
};

}  // namespace wf
