/*
 * Writes the clones of each leader into the slots behind it, and edits the links between objects
 * and their control objects. Expansion works in place and in index order: expandLeader first
 * copies the leader's record and modifiers, then places each clone by its mode. A leader that lies
 * among an earlier leader's clones therefore starts from what that one wrote. The link functions
 * act on the scene's current object, and ungroup also on those sharing its control object.
 */
#include "geometry/clones.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/arithmetic.h"
#include "geometry/modifiers.h"

namespace wf {

// Indexed by clone mode, so the order must follow the case numbers in expandLeader.
const std::array<std::string_view, kCloneModeCount> kCloneModeNames = {
    "rotate xz", "rotate xy", "rotate zy",    "line x",       "line y", "line z",
    "group",     "zoom xyz",  "ring xy w/rt", "modifer-def.", "flip-x", "flip-y",
    "flip-z",    "rand xyz",  "rand xz",      "rand sphere"};

namespace {

constexpr double kDegree = std::numbers::pi / 180;

// Values are computed in float64 and stored truncated, keeping the low 16 bits.
int16_t toField(double v) {
  return static_cast<int16_t>(truncToInt(v));
}

// Here m is the index just behind the leader's own entries; when the leader's list is full there
// is no such place and the entry is dropped.
void setAppended(ModifierList& list, int m, uint8_t kind) {
  if (m < kMaxModifiers) list.entries[m].kind = kind;
}

void expandLeader(Scene& s, int k, RandomGenerator& random) {
  const CloneRecord& rec = s.clones[k];
  const int n = rec.cloneCount, mode = rec.cloneMode, c1 = rec.coeff1;
  const SceneObject leader = s.objects[k];
  const ModifierList& leaderList = s.modifiers[k];
  const int m = leaderList.count;
  const double px = leader.x, py = leader.y, pz = leader.z;
  // The last clone slot is 253: slot 254 is the gizmo's scratch object.
  const int last = std::min(k + n, kMaxObjects - 1);
  // Seeding anew on each expansion makes the random modes give the same placement every frame;
  // without it the clones would jump about.
  random.seed(static_cast<uint32_t>(static_cast<int32_t>(rec.coeff2)));

  const bool appendsEntry = mode <= 2 || (mode >= 10 && mode <= 12);
  for (int t = k + 1; t <= last; ++t) {
    // Mode 6 leaves the clone's own record alone, yet the clone still receives the leader's
    // modifiers below.
    if (mode != 6) s.objects[t] = leader;
    ModifierList& list = s.modifiers[t];
    std::copy_n(leaderList.entries.begin(), m, list.entries.begin());
    const int wanted = std::min(appendsEntry ? m + 1 : m, kMaxModifiers);
    // The count is only ever raised here. If the leader has 3 entries and the clone 5, the first 3
    // are replaced and the clone's last 2 stay.
    list.count = static_cast<uint8_t>(std::max<int>(list.count, wanted));
  }

  // Ascending order matters: modes 7 and 9 build on slot t - 1, which must already be finished.
  for (int t = k + 1; t <= last; ++t) {
    const int d = t - k;
    SceneObject& o = s.objects[t];
    ModifierList& list = s.modifiers[t];
    switch (mode) {
      case 0:
      case 1:
      case 2: {
        // Integer division gives whole degrees: with n = 6, clone 1 stands at 51. The leader takes
        // one of the n + 1 places on a circle of radius c1 whose centre lies c1 beside it. With n
        // = 3 and c1 = 100, clone 2 is at 180 degrees, 200 units from the leader.
        const double a = (360 * d) / (n + 1) * kDegree;
        // Evaluated strictly left to right, (P + C1) - C1 cos a: grouping the C1 terms first
        // moves some clones one unit after truncation.
        const double cosTerm = c1 * std::cos(a), sinTerm = c1 * std::sin(a);
        if (mode == 0) {
          o.x = toField(px + c1 - cosTerm);
          o.z = toField(pz - sinTerm);
        } else if (mode == 1) {
          o.x = toField(px + c1 - cosTerm);
          o.y = toField(py - sinTerm);
        } else {
          o.z = toField(pz + c1 - cosTerm);
          o.y = toField(py - sinTerm);
        }
        const uint8_t kind =
            mode == 0 ? kModGlRotateY : (mode == 1 ? kModGlRotateZ : kModGlRotateX);
        // 256 is a full turn here: with n = 3, clone 1 gets 64, or -64 in mode 0.
        const int turn = mode == 0 ? (-256 * d) / (n + 1) : (256 * d) / (n + 1);
        setAppended(list, m, kind);
        if (m < kMaxModifiers) list.entries[m].p1 = static_cast<int16_t>(turn);
        break;
      }
      case 3:
        o.x = toField(px + d * c1);
        break;
      case 4:
        o.y = toField(py + d * c1);
        break;
      case 5:
        o.z = toField(pz + d * c1);
        break;
      case 7: {
        // Sizes compound from clone to clone: with c1 = 128, a leader of size 256 is followed by
        // 128, 64 and 32.
        const SceneObject& before = s.objects[t - 1];
        o.sizeX = toField(static_cast<double>(before.sizeX) * c1 / 256);
        o.sizeY = toField(static_cast<double>(before.sizeY) * c1 / 256);
        o.sizeZ = toField(static_cast<double>(before.sizeZ) * c1 / 256);
        break;
      }
      case 8: {
        // Divided by n, not n + 1, because the leader is the ring's centre and takes no place on
        // it. expandClones skips a count of 0, so n is never 0 here.
        const double a = (360 * d) / n * kDegree;
        o.x = toField(px - c1 * std::cos(a));
        o.y = toField(py - c1 * std::sin(a));
        break;
      }
      case 9:
        // Clone d repeats the leader's last c1 entries d times. With m = 5 and c1 = 2, entries 3
        // and 4 go to 5 and 6 in clone 1, and also to 7 and 8 in clone 2.
        if (c1 > 0) {
          for (int b = 0; b < d; ++b) {
            for (int q = 0; q < c1; ++q) {
              const int to = m + b * c1 + q, from = m - c1 + q;
              if (to < kMaxModifiers && from >= 0 && from < kMaxModifiers) {
                list.entries[to] = leaderList.entries[from];
              }
            }
          }
        }
        // Replaces the count set in the first pass: each clone has c1 more than the slot before
        // it, so 7 and then 9 for a leader with 5.
        list.count = static_cast<uint8_t>(
            std::min<int>(static_cast<uint8_t>(c1 + s.modifiers[t - 1].count), kMaxModifiers));
        break;
      case 10:
      case 11:
      case 12: {
        // Relies on the three flip kinds having consecutive values, in the order of modes 10 to
        // 12.
        setAppended(list, m, static_cast<uint8_t>(kModGlFlipX + (mode - 10)));
        // Swaps normal modes 0 with 2 and 3 with 4; 1 and 5 map to themselves, and higher ones are
        // left alone.
        static constexpr uint8_t kMirrored[6] = {2, 1, 0, 4, 3, 5};
        if (o.normalMode < 6) o.normalMode = kMirrored[o.normalMode];
        break;
      }
      case 13:
      case 14: {
        // A draw of 16384 keeps the leader's coordinate; with c1 = 256, a draw of 0 moves it by
        // -16384. Draws are taken in a fixed order, so adding or dropping one would shift the
        // clones after it.
        o.x = toField(px + (random.draw() - 16384) * static_cast<double>(c1) / 256);
        if (mode == 13) o.y = toField(py + (random.draw() - 16384) * static_cast<double>(c1) / 256);
        o.z = toField(pz + (random.draw() - 16384) * static_cast<double>(c1) / 256);
        break;
      }
      case 15: {
        // Each clone lies at distance 64 * c1 from the leader, on the sphere's surface and not
        // inside it.
        const double r = 64.0 * c1;
        const double theta = 7.0 * random.draw() / 32768;
        const double phi = 7.0 * random.draw() / 32768;
        o.x = toField(px - std::sin(phi) * r * std::cos(theta));
        o.y = toField(py + std::cos(phi) * r * std::cos(theta));
        o.z = toField(pz - r * std::sin(theta));
        break;
      }
      default:
        break;  // mode 6 keeps the clones' records; modes above 15 do nothing
    }
  }
}

}  // namespace

// Clone records are not copied along, so a clone leads others only through a record of its own.
void expandClones(SceneTables& tables, RandomGenerator& random) {
  Scene& s = tables.current();
  for (int k = 0; k < s.objectCount; ++k) {
    if (s.clones[k].cloneCount != 0) expandLeader(s, k, random);
  }
}

bool setControlObject(SceneTables& tables, int control) {
  Scene& s = tables.current();
  if (control < 0 || control >= s.objectCount) return false;
  SceneObject& o = s.objects[s.currentObject];
  o.controlObject = static_cast<uint8_t>(control);
  // Only the link changes; unlike useLocCS, this leaves the position as it is.
  o.controlMode = kLocCS;
  return true;
}

// The inverse of useGlCS: with the control at 100, an object at 10 goes to -90 there and back to
// 10 here. The sum is made on each call, whatever link is in force.
void useLocCS(SceneTables& tables) {
  Scene& s = tables.current();
  SceneObject& o = s.objects[s.currentObject];
  const SceneObject& control = s.objects[o.controlObject];
  o.x = static_cast<int16_t>(o.x + control.x);
  o.y = static_cast<int16_t>(o.y + control.y);
  o.z = static_cast<int16_t>(o.z + control.z);
  o.controlMode = kLocCS;
}

void useGlCS(SceneTables& tables) {
  Scene& s = tables.current();
  SceneObject& o = s.objects[s.currentObject];
  const SceneObject& control = s.objects[o.controlObject];
  o.x = static_cast<int16_t>(o.x - control.x);
  o.y = static_cast<int16_t>(o.y - control.y);
  o.z = static_cast<int16_t>(o.z - control.z);
  o.controlMode = kGlCS;
}

void resetControlObject(SceneTables& tables) {
  Scene& s = tables.current();
  s.objects[s.currentObject].controlMode = kNoControl;
}

void ungroup(SceneTables& tables) {
  Scene& s = tables.current();
  const SceneObject& current = s.objects[s.currentObject];
  if (current.controlMode == kNoControl) return;
  const uint8_t leader = current.controlObject;
  for (int i = 0; i < s.objectCount; ++i) {
    SceneObject& o = s.objects[i];
    // Positions are not converted, and controlObject keeps its index; only the mode ends the link.
    if (o.controlObject == leader && o.controlMode != kNoControl) o.controlMode = kNoControl;
  }
}

}  // namespace wf
