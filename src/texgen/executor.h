#pragma once
// Runs commands: one operation into the next stage (the editor's live preview), or a whole command
// list from the base stage (every regeneration).

#include "base/random_generator.h"
#include "texgen/texture_generator.h"

namespace wf {

// Runs operation `operation` into stage n (the working command count) with the registers as its
// parameters. Out-of-range operations and group headers do nothing. Stage references of "Mixer",
// "Map2dPShift" and "Map2dPShift2" are clamped to 1 .. n - 1 and written back to the registers.
void runOperation(TextureGenerator& gen, RandomGenerator& random, int operation);

// Runs commands first .. end - 1 of the current slot with their stored parameters, each into its
// own stage and copied into the stage behind it; the shown stage follows, and the working command
// count ends at `end`. Stages before `first` are used as they stand.
void runCommands(TextureGenerator& gen, RandomGenerator& random, int first, int end);

// Runs the current slot's whole list from zeroed stages 0 and 1; the shown stage ends on the final
// picture and the working command count is left as it was.
void regenerate(TextureGenerator& gen, RandomGenerator& random);

}  // namespace wf
