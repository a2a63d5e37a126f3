/*
 * Edits the modifier list of the current scene's current object, using the list's count and
 * tables.currentModifier as shared state. Insert and delete first clamp that index, while the move
 * functions refuse one that does not fit. Value edits go through currentModifier and do nothing
 * when it returns null. Entries at or past count are not cleared, and creating on an empty list
 * makes entry 0 live with whatever it holds.
 */
#include "geometry/modifier_editing.h"

#include <algorithm>
#include <utility>

namespace wf {

ModifierList& currentModifiers(SceneTables& tables) {
  Scene& s = tables.current();
  return s.modifiers[s.currentObject];
}

// Shares the const overload's range check; the cast only takes off the const that as_const added.
Modifier* currentModifier(SceneTables& tables) {
  return const_cast<Modifier*>(currentModifier(std::as_const(tables)));
}

// The pointer names a slot, not a particular modifier: after an insert, delete or move the same
// slot may hold another entry.
const Modifier* currentModifier(const SceneTables& tables) {
  const Scene& s = tables.current();
  const ModifierList& list = s.modifiers[s.currentObject];
  const int h = tables.currentModifier;
  return h >= 0 && h < list.count ? &list.entries[h] : nullptr;
}

// With 3 entries an index of 5 becomes 2, and on an empty list 0 becomes -1. An index of -1 is
// kept even when the list has entries.
void clampCurrentModifier(SceneTables& tables) {
  const int count = currentModifiers(tables).count;
  if (tables.currentModifier >= count) tables.currentModifier = count - 1;
  if (tables.currentModifier < -1) tables.currentModifier = -1;
}

void prepareFirstModifier(SceneTables& tables) {
  ModifierList& list = currentModifiers(tables);
  if (list.count != 0) return;
  Modifier& first = list.entries[0];
  // The old p1 is read before the assignment replaces the entry. count stays 0, so the entry is
  // not live until insertModifier runs.
  first = {0, 0, 0, 100, first.p1, 0};
}

bool insertModifier(SceneTables& tables) {
  ModifierList& list = currentModifiers(tables);
  const int n = list.count;
  if (n >= kMaxModifiers) return false;
  clampCurrentModifier(tables);
  if (n == 0) {
    list.count = 1;
    tables.currentModifier = 0;
    return true;
  }
  // With entries present but none current, entry 0 is the one copied.
  const int h = std::max(tables.currentModifier, 0);
  // The ranges overlap, so the shift has to start from the end. With n = 3 and h = 0, entries 1
  // and 2 go to 2 and 3, and slot 1 takes the copy of entry 0.
  std::move_backward(list.entries.begin() + h + 1, list.entries.begin() + n,
                     list.entries.begin() + n + 1);
  list.entries[h + 1] = list.entries[h];
  list.count = static_cast<uint8_t>(n + 1);
  tables.currentModifier = h + 1;
  return true;
}

bool deleteModifier(SceneTables& tables) {
  ModifierList& list = currentModifiers(tables);
  clampCurrentModifier(tables);
  const int h = tables.currentModifier, n = list.count;
  if (n == 0 || h < 0) return false;
  std::move(list.entries.begin() + h + 1, list.entries.begin() + n, list.entries.begin() + h);
  list.count = static_cast<uint8_t>(n - 1);
  // Deleting entry 0 keeps index 0, now the entry that followed it; the clamp after this turns it
  // into -1 if the list is empty.
  tables.currentModifier = std::max(h - 1, 0);
  clampCurrentModifier(tables);
  return true;
}

// The index moves along with the entry, so the same modifier stays current and repeated calls
// carry it to the end.
bool moveModifierUp(SceneTables& tables) {
  ModifierList& list = currentModifiers(tables);
  const int h = tables.currentModifier;
  if (h < 0 || h >= list.count - 1) return false;
  std::swap(list.entries[h], list.entries[h + 1]);
  tables.currentModifier = h + 1;
  return true;
}

bool moveModifierDown(SceneTables& tables) {
  ModifierList& list = currentModifiers(tables);
  const int h = tables.currentModifier;
  if (h <= 0 || h >= list.count) return false;
  std::swap(list.entries[h], list.entries[h - 1]);
  tables.currentModifier = h - 1;
  return true;
}

bool setModifierKind(SceneTables& tables, int kind) {
  Modifier* m = currentModifier(tables);
  if (!m || kind < 0 || kind >= 64) return false;
  m->kind = static_cast<uint8_t>(kind);
  return true;
}

bool typedModifierValueFits(ModifierField field, int value) {
  switch (field) {
    case ModifierField::kP1:
      return value >= kP1Min && value <= kP1Max;
    case ModifierField::kP2:
      return value >= -kP2Limit && value <= kP2Limit;
    default:
      return value >= -kCentreLimit && value <= kCentreLimit;
  }
}

void storeModifierField(SceneTables& tables, ModifierField field, int value) {
  Modifier* m = currentModifier(tables);
  if (!m || !typedModifierValueFits(field, value)) return;
  // The order must match ModifierField, whose value is the index into this array.
  int16_t* const stored[] = {&m->p1, &m->p2, &m->x, &m->y, &m->z};
  *stored[static_cast<int>(field)] = static_cast<int16_t>(value);
}

void stepModifierParameter(SceneTables& tables, int param, int by) {
  Modifier* m = currentModifier(tables);
  if (!m) return;
  if (param == 1) {
    // The sum is formed as int, so it is clamped before it could wrap in 16 bits.
    m->p1 = static_cast<int16_t>(std::clamp(m->p1 + by, kP1Min, kP1Max));
  } else {
    m->p2 = static_cast<int16_t>(std::clamp(m->p2 + by, -kP2StepLimit, kP2StepLimit));
  }
}

void wheelModifierParameter(SceneTables& tables, int param, int by) {
  Modifier* m = currentModifier(tables);
  if (!m) return;
  if (param == 1) {
    m->p1 = static_cast<int16_t>(std::clamp(m->p1 + by, kP1Min, kP1Max));
  } else if (const int v = m->p2 + by; v >= -kP2StepLimit && v <= kP2StepLimit) {
    m->p2 = static_cast<int16_t>(v);
  }
}

}  // namespace wf
