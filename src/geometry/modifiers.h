#pragma once
// The modifier stack: an object's modifier list run on the current point of a build.

#include <array>
#include <bitset>
#include <string_view>
#include <vector>

#include "base/registry.h"
#include "geometry/build_state.h"
#include "geometry/repeated_calls.h"
#include "geometry/scene.h"

namespace wf {

inline constexpr int kModifierKindCount = 64;

// Every modifier kind by name; the table below is checked against these numbers when compiling.
enum ModifierKind : uint8_t {
  kModBreath = 0,
  kModLimiter = 1,
  kModTwistX = 2,
  kModTwistY = 3,
  kModTwistZ = 4,
  kModSinBendX = 5,
  kModSinBendY = 6,
  kModSinBendZ = 7,
  kModRotateX = 8,
  kModRotateY = 9,
  kModRotateZ = 10,
  kModGlRotateX = 11,
  kModGlRotateY = 12,
  kModGlRotateZ = 13,
  kModGlFlipX = 14,
  kModGlFlipY = 15,
  kModGlFlipZ = 16,
  kModExtract = 17,
  kModZoomXyz = 18,
  kModGlZoomXyz = 19,
  kModGlZoomX = 20,
  kModGlZoomY = 21,
  kModGlZoomZ = 22,
  kModGlTrapezeY = 23,
  kModGlTrapezeX = 24,
  kModGlTrapezeZ = 25,
  kModGlSkewX = 26,
  kModGlSkewY = 27,
  kModGlSkewZ = 28,
  kModBendX = 29,
  kModBendY = 30,
  kModBendZ = 31,
  kModErchInBottle = 32,
  kModErchInBottle2 = 33,
  kModMove = 34,
  kModIsGlWaves1 = 35,
  kModIsGlWaves2 = 36,
  kModGlWaves = 37,
  kModGlRadWaves = 38,
  kModSelectionAdd = 39,
  kModSelectionSubtract = 40,
  kModSelectAll = 41,
  kModRemoveSelection = 42,
  kModInverseSelection = 43,
  kModNoiseSelection = 44,
  kModNewSelection = 45,
  kModTxRotate = 46,
  kModTxWaves = 47,
  kModTxRadWaves = 48,
  kModTxRadWavesZoom = 49,
  kModTxWavesU = 50,
  kModTxWavesV = 51,
  kModFrontMappingXy = 52,
  kModFrontMappingXz = 53,
  kModFrontMappingYz = 54,
  kModTxZoomUv = 55,
  kModTxMoveUv = 56,
  kModEmpty = 57,
  kModAnimaSpeed = 58,
  kModAnimaPhase = 59,
  kModAnimaSin = 60,
  kModAnimaAbsSin = 61,
  kModAnimaCycle = 62,
  kModTimeScaler = 63,
};

struct ModifierKindInfo {
  ModifierKind kind;
  std::string_view listText;  // the Modifiers dialog's list, group heads marked with a bullet
  std::string_view p1Label;
  std::string_view p2Label;
};

inline constexpr std::array<ModifierKindInfo, kModifierKindCount> kModifierKinds = {{
    {kModBreath, "\u2022breath/exhalation", "force", "rad"},
    {kModLimiter, "\u2022limiter", "n/u", "size"},
    {kModTwistX, "\u2022twist x", "force", "rad"},
    {kModTwistY, "  twist y", "force", "rad"},
    {kModTwistZ, "  twist z", "force", "rad"},
    {kModSinBendX, "\u2022sin-bend x", "force", "rad"},
    {kModSinBendY, "  sin-bend y", "force", "rad"},
    {kModSinBendZ, "  sin-bend z", "force", "rad"},
    {kModRotateX, "\u2022rotate x", "angle", "rad"},
    {kModRotateY, "  rotate y", "angle", "rad"},
    {kModRotateZ, "  rotate z", "angle", "rad"},
    {kModGlRotateX, "\u2022gl.rotate x", "angle", "n/u"},
    {kModGlRotateY, "  gl.rotate y", "angle", "n/u"},
    {kModGlRotateZ, "  gl.rotate z", "angle", "n/u"},
    {kModGlFlipX, "\u2022gl.flip x", "n/u", "n/u"},
    {kModGlFlipY, "  gl.flip y", "n/u", "n/u"},
    {kModGlFlipZ, "  gl.flip z", "n/u", "n/u"},
    {kModExtract, "\u2022extract", "force", "rad"},
    {kModZoomXyz, "  zoom xyz", "force", "rad"},
    {kModGlZoomXyz, "\u2022gl.zoom xyz", "force", "n/u"},
    {kModGlZoomX, "\u2022gl.zoom x", "force", "n/u"},
    {kModGlZoomY, "  gl.zoom y", "force", "n/u"},
    {kModGlZoomZ, "  gl.zoom z", "force", "n/u"},
    {kModGlTrapezeY, "\u2022gl.trapeze y", "force", "force"},
    {kModGlTrapezeX, "  gl.trapeze x", "force", "force"},
    {kModGlTrapezeZ, "  gl.trapeze z", "force", "force"},
    {kModGlSkewX, "\u2022gl.skew x", "force", "n/u"},
    {kModGlSkewY, "  gl.skew y", "force", "n/u"},
    {kModGlSkewZ, "  gl.skew z", "force", "n/u"},
    {kModBendX, "\u2022bend x", "force", "rad"},
    {kModBendY, "  bend y", "force", "rad"},
    {kModBendZ, "  bend z", "force", "rad"},
    {kModErchInBottle, "\u2022erch in bottle", "force", "rad"},
    {kModErchInBottle2, "  erch in bottle 2", "force", "rad"},
    {kModMove, "\u2022move", "n/u", "n/u"},
    {kModIsGlWaves1, "\u2022is.gl.waves 1", "amp", "freq"},
    {kModIsGlWaves2, "  is.gl.waves 2", "amp", "freq"},
    {kModGlWaves, "\u2022gl.waves", "amp", "freq"},
    {kModGlRadWaves, "  gl.rad.waves", "amp", "freq"},
    {kModSelectionAdd, "\u2022selection +", "n/u", "rad"},
    {kModSelectionSubtract, "  selection -", "n/u", "rad"},
    {kModSelectAll, "  select all", "n/u", "n/u"},
    {kModRemoveSelection, "  remove selection", "n/u", "rad"},
    {kModInverseSelection, "  inverse selection", "n/u", "n/u"},
    {kModNoiseSelection, "  noise selection", "n/u", "rad"},
    {kModNewSelection, "  new selection", "n/u", "rad"},
    {kModTxRotate, "\u2022tx.rotate", "angle", "n/u"},
    {kModTxWaves, "\u2022t.waves", "amp", "freq"},
    {kModTxRadWaves, "  t.rad.waves", "amp", "freq"},
    {kModTxRadWavesZoom, "\u2022t.rad.vawes/zoom", "amp", "freq"},
    {kModTxWavesU, "  t.wawes/u", "amp", "freq"},
    {kModTxWavesV, "  t.wawes/v", "amp", "freq"},
    {kModFrontMappingXy, "\u2022frontmapping xy", "scale", "scale"},
    {kModFrontMappingXz, "  frontmapping xz", "scale", "scale"},
    {kModFrontMappingYz, "  frontmapping yz", "scale", "scale"},
    {kModTxZoomUv, "\u2022t.zoom uv", "cu", "cv"},
    {kModTxMoveUv, "\u2022t.move uv", "shift u", "shift v"},
    {kModEmpty, "\u2022empty", "n/u", "n/u"},
    {kModAnimaSpeed, "anima-speed", "p1", "p2"},
    {kModAnimaPhase, "anima-faze", "p1", "p2"},
    {kModAnimaSin, "anima-SINxyzP1P2", "p1", "p2"},
    {kModAnimaAbsSin, "anima-ABSSINxyzP1P2", "p1", "p2"},
    {kModAnimaCycle, "anima-CYCLExyzP1P2", "p1", "p2"},
    {kModTimeScaler, "time scaller", "p1", "p2"},
}};

static_assert(entriesStandAtTheirIds(kModifierKinds, &ModifierKindInfo::kind),
              "every modifier kind stands at its own index");

// Runs object `object`'s list of scene `scene` on state.X, Y, Z (mesh units), u, v and the
// selection flag of (i, j). With the control flag set, the list works in scene coordinates.
void applyModifierStack(BuildState& state, const Scene& scene, int object);

// Points of one grid row i = state.i, each in mesh units with its texture coordinates and its
// column (state.j while it is worked on).
struct RowPoints {
  std::array<double, 3>* points;
  double* u;
  double* v;
  const double* columns;
  int count;
};

// The same for every point of `row`, in the order the points would run one after another: the
// list runs entry by entry along the row where every point takes the decoded numbers (a grid
// build; no point can skip an animation entry), else point by point.
void applyModifierStackToRow(BuildState& state, const Scene& scene, int object, RowPoints& row);

// The object whose list runs next on a point of object `built`, after the list of `chain`, or -1
// when none does: lists run on through local and global control links, each object's at most
// once (`visited` marks them).
int nextInControlChain(const Scene& scene, int built, int chain, std::bitset<256>& visited);

// Whether a list that runs on the points of object `built` (its own, those of its control
// objects) writes the time scale. The time scale a grid leaves is the last point's last write,
// so such grids run their lists point by point.
bool chainWritesTimeScale(const Scene& scene, int built);

// The lists one grid build runs, each decoded once: every entry's centre, radius and force with
// the animation of the entries before it, at the build's clock. A point whose selection let every
// animation entry before an entry run sees exactly these numbers, so it takes them from here;
// other points decode for themselves. Made for one build and one thread: the lists must not
// change while it is in use.
class DecodedModifiers {
 public:
  explicit DecodedModifiers(double clock) : clock_(clock) {}
  using Entry = std::array<double, 5>;
  struct List {
    const ModifierList* list;
    std::array<Entry, kMaxModifiers> q;
    // What each entry's library calls were last asked, by the points of this thread.
    std::array<EntryRepeats, kMaxModifiers> repeats;
  };
  List& decode(const ModifierList& list);

 private:
  double clock_;
  std::vector<List> lists_;  // few: the object's own and its control objects'
};

}  // namespace wf
