/*
 * Fills the table with one row function per modifier kind.
 */
#include "geometry/modifier_dispatch.h"

namespace wf {

const ModifierFunctions kModifierFunctions =
    modifierTable(std::make_integer_sequence<int, kModifierKindCount>{});

}  // namespace wf
