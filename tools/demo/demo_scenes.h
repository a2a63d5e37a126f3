#pragma once
// Where the demo's scenes, and the objects and materials its track moves, sit in the workspace.

namespace wf::demo {

enum SceneIndex {
  kValley = 0,
  kOrbit = 1,
  kEchoes = 2,
  kShapesA = 3,
  kShapesB = 4,
  kFinale = 5,
  kPoses = 6
};

// Objects of the orbit scene the track reaches: the camera follows the moon around the planet and
// the ring beats (its pose in the never-shown scene sits at the same index).
inline constexpr int kOrbitPlanet = 3;
inline constexpr int kOrbitRing = 4;
inline constexpr int kOrbitMoon = 5;

inline constexpr int kBackdropMaterial = 6;  // shows its texture unlit
inline constexpr int kTitleMaterial = 11;    // starts black; slides to "bright"
inline constexpr int kBrightMaterial = 8;
inline constexpr int kFadeMaterial = 7;  // the finale's subtracting layer, black to grey
inline constexpr int kDuskMaterial = 17;

}  // namespace wf::demo
