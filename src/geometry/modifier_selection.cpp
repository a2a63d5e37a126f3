// Modifier kinds that set the selection flag of the grid point; they also run on unselected points.

#include <algorithm>
#include <cmath>

#include "geometry/modifier_row.h"

namespace wf::modifier {

template <int Kind>
void applySelection(Step& step) {
  [[maybe_unused]] auto& [st, o, m, p, c, r, f, d, dist, inside, flag, X, Y, Z, anim, repeats] =
      step;
  switch (Kind) {
    case kModSelectionAdd:
      if (inside) flag = 1;
      break;
    case kModSelectionSubtract:
      if (inside) flag = 0;
      break;
    case kModSelectAll:
      flag = 1;
      break;
    case kModRemoveSelection:
      flag = 0;
      break;
    case kModInverseSelection:
      flag = static_cast<uint8_t>(1 - flag);
      break;
    case kModNoiseSelection:
      if (flag == 1) {
        if (static_cast<int>(st.i) % 2 == 0) flag = 0;
        if (static_cast<int>(st.j) % 2 == 0) flag = 0;
      }
      break;
    case kModNewSelection:
      flag = inside ? 1 : 0;
      break;
    default:
      break;
  }
}

// Each kind is a function of its own, so an intro links only the kinds its pack uses.
template void applyAlongRow<&applySelection<kModSelectionAdd>>(const RowStep&);
template void applyAlongRow<&applySelection<kModSelectionSubtract>>(const RowStep&);
template void applyAlongRow<&applySelection<kModSelectAll>>(const RowStep&);
template void applyAlongRow<&applySelection<kModRemoveSelection>>(const RowStep&);
template void applyAlongRow<&applySelection<kModInverseSelection>>(const RowStep&);
template void applyAlongRow<&applySelection<kModNoiseSelection>>(const RowStep&);
template void applyAlongRow<&applySelection<kModNewSelection>>(const RowStep&);

}  // namespace wf::modifier
