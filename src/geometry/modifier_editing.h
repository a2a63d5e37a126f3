#pragma once
// Edits of the current object's modifier list, as the Modifiers window and the 3D view make them:
// each keeps the list within 64 entries and the values within what the modifiers read.

#include "geometry/scene.h"

namespace wf {

// The ranges a typed or wheeled value is kept in.
inline constexpr int kP1Min = -128, kP1Max = 127;
inline constexpr int kP2Limit = 32766;      // typed p2: -32,766 .. 32,766
inline constexpr int kP2StepLimit = 32767;  // "+" and "-": -32,767 .. 32,767
inline constexpr int kCentreLimit = 12699;  // x, y and z of a centre

// The current object's list and its current entry (null when none is current).
ModifierList& currentModifiers(SceneTables& tables);
Modifier* currentModifier(SceneTables& tables);
const Modifier* currentModifier(const SceneTables& tables);

// The entry "Create" starts from on an empty list: at start the first modifier made on the
// selected object works on a radius of 100 (it keeps its force). A list with entries is left
// alone.
void prepareFirstModifier(SceneTables& tables);
// "Create": a copy of the current entry goes in behind it and becomes current (on an empty list,
// entry 0 as it stands). False on a full list.
bool insertModifier(SceneTables& tables);
// "Delete": the current entry goes; the one before it becomes current.
bool deleteModifier(SceneTables& tables);
// "up" moves the current entry one place toward the end, "down" toward the start.
bool moveModifierUp(SceneTables& tables);
bool moveModifierDown(SceneTables& tables);
bool setModifierKind(SceneTables& tables, int kind);

// A field of the current entry that the Modifiers window types into.
enum class ModifierField { kP1, kP2, kX, kY, kZ };
// The values typing may store in `field`; a value outside leaves the field as it was.
bool typedModifierValueFits(ModifierField field, int value);
// Stores `value` in that one field of the current entry when it fits; the other fields are left
// as they are, even when they hold values no field could type.
void storeModifierField(SceneTables& tables, ModifierField field, int value);
// "+" and "-" of p1 (param 1) or p2 (param 2).
void stepModifierParameter(SceneTables& tables, int param, int by);
// The 3D view's wheel: p1 kept within -128 .. 127; a p2 change dropped when it would leave
// -32,767 .. 32,767.
void wheelModifierParameter(SceneTables& tables, int param, int by);
// Makes the current modifier index point into the current object's list (-1 for an empty one).
void clampCurrentModifier(SceneTables& tables);

}  // namespace wf
