// Modifier kinds that set up the animation of the entries behind them, the time scale, and "empty".

#include <algorithm>
#include <cmath>

#include "geometry/modifier_step.h"

namespace wf::modifier {

void applyAnimation(Step& step) {
  [[maybe_unused]] auto& [st, o, m, p, c, r, f, d, dist, inside, flag, X, Y, Z, anim, turn] = step;
  switch (m.kind) {
    case kModEmpty:
      break;  // runs as a kind, changes nothing
    case kModAnimaSpeed:
    case kModAnimaPhase:
    case kModAnimaSin:
    case kModAnimaAbsSin:
    case kModAnimaCycle:
      setUpAnimation(anim, m);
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
