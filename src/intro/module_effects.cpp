#include "intro/module_replayer.h"

namespace wf::intro {

// Every effect, for the replayer outside an intro (its tests) and for an intro built without
// naming its song's: an intro's tables define their own, and this one is left in the library.
const ModuleReplayer::Effects kModuleEffects = ModuleReplayer::effectsFor(~0u);

}  // namespace wf::intro
