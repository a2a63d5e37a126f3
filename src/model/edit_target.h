#pragma once
// Which one field an edit changes, for the edits that come in runs: typing into a field, dragging
// a slider or an object, turning the wheel. Consecutive edits of the same field are one step of
// undo, however many there were; an edit of anything else, or a new selection, ends the run.
// Edits without a field (a button, a menu command) are a step each.

namespace wf {

enum class EditField {
  kNone,
  kObjectField,    // record: scene and object; part: which field
  kModifierField,  // record: scene, object and modifier; part: which parameter
  kObjectDrag,     // record: scene and object; part: which drag in the 3D view
  kModifierDrag,   // record: scene, object and modifier; part: which drag
  kMaterialField,  // record: material; part: which field
  kTextureName,    // record: slot
  kTextureChange,  // record: slot; part: the command being changed, from entering to "OK"
  kTrackField,     // record: row; part: which parameter
  kTrackSound,     // the music file's name
};

struct EditTarget {
  EditField field = EditField::kNone;
  int record = 0;
  int part = 0;

  bool runs() const { return field != EditField::kNone; }
  bool operator==(const EditTarget&) const = default;
};

// Records of the scene tables, numbered so that different objects never share one.
constexpr EditTarget objectField(int scene, int object, int field) {
  return {EditField::kObjectField, scene * 256 + object, field};
}
constexpr EditTarget modifierField(int scene, int object, int modifier, int parameter) {
  return {EditField::kModifierField, (scene * 256 + object) * 256 + modifier, parameter};
}
// A drag is a target of its own: the next drag of the same object is another step.
constexpr EditTarget objectDrag(int scene, int object, int drag) {
  return {EditField::kObjectDrag, scene * 256 + object, drag};
}
constexpr EditTarget modifierDrag(int scene, int object, int modifier, int drag) {
  return {EditField::kModifierDrag, (scene * 256 + object) * 256 + modifier, drag};
}
constexpr EditTarget materialField(int material, int field) {
  return {EditField::kMaterialField, material, field};
}
constexpr EditTarget textureName(int slot) {
  return {EditField::kTextureName, slot, 0};
}
constexpr EditTarget textureChange(int slot, int command) {
  return {EditField::kTextureChange, slot, command};
}
constexpr EditTarget trackField(int row, int parameter) {
  return {EditField::kTrackField, row, parameter};
}
constexpr EditTarget trackSound() {
  return {EditField::kTrackSound, 0, 0};
}

}  // namespace wf
