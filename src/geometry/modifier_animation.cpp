// Modifier kinds that set up the animation of the entries behind them, the time scale, and "empty".

#include <algorithm>
#include <cmath>

#include "geometry/modifier_row.h"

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
template void applyAlongRow<&applyAnimation<kModEmpty>>(const RowStep&);
template void applyAlongRow<&applyAnimation<kModAnimaSpeed>>(const RowStep&);
template void applyAlongRow<&applyAnimation<kModAnimaPhase>>(const RowStep&);
template void applyAlongRow<&applyAnimation<kModAnimaSin>>(const RowStep&);
template void applyAlongRow<&applyAnimation<kModAnimaAbsSin>>(const RowStep&);
template void applyAlongRow<&applyAnimation<kModAnimaCycle>>(const RowStep&);
template void applyAlongRow<&applyAnimation<kModTimeScaler>>(const RowStep&);

}  // namespace wf::modifier
