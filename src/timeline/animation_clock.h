#pragma once
// The frame loop's animation clock as the tracker steers it: frozen or running, and the tick
// count it counts from.

namespace wf {

struct AnimationClock {
  bool frozen = false;
  double timeOrigin = 0;  // milliseconds
};

}  // namespace wf
