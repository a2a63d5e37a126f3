#include "timeline/tracker.h"

namespace wf {

const Tracker::Slides kTrackerSlides = Tracker::slidesFor(~0u);

}  // namespace wf
