#include "intro/voice_mixer.h"

namespace wf::intro {

// Every feature, for the replayer outside an intro (its tests, the fuzzer) and for an intro built
// without naming its song's: an intro's tables define their own, and this one is left in the
// library.
const music::SongFeatures kSongFeatures = music::kAllSongFeatures;

}  // namespace wf::intro
