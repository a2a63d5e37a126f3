// Modifier kinds that set up the animation of the entries behind them, the time scale, and "empty".

#include <algorithm>
#include <cmath>

#include "geometry/modifier_step.h"

namespace wf::modifier {

template <int Kind>
void applyAnimation(Step& step) {
  [[maybe_unused]] auto& [st, o, m, p, c, r, f, d, dist, inside, flag, X, Y, Z, anim, repeats] =
      step;
  switch (Kind) {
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

// Each kind is a function of its own, so an intro links only the kinds its pack uses.
template void applyAnimation<kModEmpty>(Step&);
template void applyAnimation<kModAnimaSpeed>(Step&);
template void applyAnimation<kModAnimaPhase>(Step&);
template void applyAnimation<kModAnimaSin>(Step&);
template void applyAnimation<kModAnimaAbsSin>(Step&);
template void applyAnimation<kModAnimaCycle>(Step&);
template void applyAnimation<kModTimeScaler>(Step&);

}  // namespace wf::modifier
