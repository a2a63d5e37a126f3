// Modifier kinds that set up the animation of the entries behind them, the time scale, and "empty".

#include <algorithm>
#include <cmath>

#include "geometry/modifier_step.h"

namespace wf::modifier {

void applyAnimation(Step& step) {
  [[maybe_unused]] auto& [st, o, m, p, c, r, f, d, dist, inside, flag, X, Y, Z, anim] = step;
  switch (m.kind) {
    case kModEmpty:
      break;  // runs as a kind, changes nothing
    case kModAnimaSpeed:
      anim.speed = {double(m.x), double(m.y), double(m.z), double(m.p2), double(m.p1)};
      break;
    case kModAnimaPhase:
      anim.phase = {double(m.x), double(m.y), double(m.z), double(m.p2), double(m.p1)};
      break;
    case kModAnimaSin:
    case kModAnimaAbsSin:
    case kModAnimaCycle:
      anim.amplitude = {double(m.x), double(m.y), double(m.z), double(m.p2), double(m.p1)};
      anim.mode = m.kind - kModAnimaSin;
      anim.active = true;
      break;
    case kModTimeScaler:
      st.timeScale = m.p2;
      ++st.timeScaleWrites;
      break;
    default:
      break;
  }
}

}  // namespace wf::modifier
