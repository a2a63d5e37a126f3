#include "timeline/tracker.h"

namespace wf {

const Tracker::Commands kTrackerCommands = Tracker::commandsFor(~0u);

}  // namespace wf
