#pragma once
// The scene tables: 64 scenes of up to 254 objects, each object a record, a modifier list and a
// clone record, addressed by (scene, object). Object slot 254 is the frame loop's scratch object
// for the modifier gizmo; slot 255 is never used.

#include <array>
#include <cstdint>
#include <string_view>

#include "base/registry.h"
#include "base/zeroed_array.h"

namespace wf {

inline constexpr int kSceneCount = 64;
inline constexpr int kObjectSlots = 256;
inline constexpr int kMaxObjects = 254;
inline constexpr int kMaxModifiers = 64;

enum ObjectKind : uint8_t {
  kSphere = 0,
  kTube = 1,
  kCylinder = 2,
  kTank = 3,
  kFlat = 4,
  kLandscape = 5,
  kLandscapeOnSphere = 6,
  kLandscapeOnTube = 7,
  kCube = 8,
  kLandscapeOnCubePlus = 9,
  kLandscapeOnCubeMinus = 10,
  kPostprocessor = 11,
  kZbufCleaner = 12,
  kTorus = 13,
  kLandscapeOnTorus = 14,
  kSun = 15,
  kLamp = 16,
  kTubeLoft = 17,
  kTubeLoft2 = 18,
  kCopyToTexture = 19,
  kRenderScene = 20,
  kFog = 21,
  kSprite = 22,
  kDome = 23,
  kCalcTexture = 24,
  kSetTexFilter = 25,
  kSetShadeMode = 26,
  kMarker = 27,
  kCamFlipY = 28,
};
inline constexpr int kObjectKindCount = 29;

struct ObjectKindEntry {
  ObjectKind kind;
  std::string_view name;  // as the Objects window and the scene lists show it
};

inline constexpr std::array<ObjectKindEntry, kObjectKindCount> kObjectKinds = {{
    {kSphere, "sphere"},
    {kTube, "tube"},
    {kCylinder, "cylinder"},
    {kTank, "tank"},
    {kFlat, "flat"},
    {kLandscape, "landscape"},
    {kLandscapeOnSphere, "landscape on sphere"},
    {kLandscapeOnTube, "landscape on tube"},
    {kCube, "cube"},
    {kLandscapeOnCubePlus, "landscape on cube +"},
    {kLandscapeOnCubeMinus, "landscape on cube -"},
    {kPostprocessor, "postprocessor"},
    {kZbufCleaner, "zbuf cleaner"},
    {kTorus, "torus"},
    {kLandscapeOnTorus, "landscape on torus"},
    {kSun, "sun"},
    {kLamp, "lamp"},
    {kTubeLoft, "tube-loft"},
    {kTubeLoft2, "tube-loft2"},
    {kCopyToTexture, "copy to texture tex[t]"},
    {kRenderScene, "render scene sc[x] cam[y]"},
    {kFog, "fog mat[m] start[sx] end[sy]"},
    {kSprite, "sprite"},
    {kDome, "dome"},
    {kCalcTexture, "calc texture [t]"},
    {kSetTexFilter, "set texfilter [xyz]"},
    {kSetShadeMode, "set shademode [x]"},
    {kMarker, "==marker=="},
    {kCamFlipY, "cam_flip_y"},
}};

static_assert(entriesStandAtTheirIds(kObjectKinds, &ObjectKindEntry::kind),
              "every object kind stands at its own index");

// The kind's name, or "" for a kind past the table (from a damaged or future file).
constexpr std::string_view objectKindName(int kind) {
  return kind >= 0 && kind < kObjectKindCount ? kObjectKinds[kind].name : std::string_view();
}

enum ControlMode : uint8_t { kNoControl = 0, kLocCS = 1, kGlCS = 2 };

// Field order as stored.
struct SceneObject {
  int16_t x = 0, y = 0, z = 0;
  int16_t sizeX = 0, sizeY = 0, sizeZ = 0;
  uint8_t kind = 0;
  uint8_t gridU = 0, gridV = 0;
  uint8_t repeatU = 0, repeatV = 0;
  uint8_t material = 0;
  uint8_t texture = 0;
  uint8_t blend = 0;
  uint8_t normalMode = 0;
  uint8_t controlObject = 0;
  uint8_t controlMode = 0;
  bool operator==(const SceneObject&) const = default;
};

// p2 comes before p1, as stored.
struct Modifier {
  int16_t x = 0, y = 0, z = 0;
  int16_t p2 = 0, p1 = 0;
  uint8_t kind = 0;
  bool operator==(const Modifier&) const = default;
};

struct ModifierList {
  uint8_t count = 0;
  std::array<Modifier, kMaxModifiers> entries{};
  bool operator==(const ModifierList&) const = default;
};

struct CloneRecord {
  uint8_t cloneMode = 0;
  uint8_t cloneCount = 0;
  int16_t coeff1 = 0;
  int16_t coeff2 = 0;
  bool operator==(const CloneRecord&) const = default;
};

struct Scene {
  uint8_t objectCount = 0;
  uint8_t currentObject = 0;
  std::array<SceneObject, kObjectSlots> objects{};
  std::array<ModifierList, kObjectSlots> modifiers{};
  std::array<CloneRecord, kObjectSlots> clones{};
};

struct SceneTables {
  uint8_t sceneCount = 1;
  uint8_t currentScene = 0;
  int currentModifier = -1;                // -1: no modifier selected
  ZeroedArray<Scene, kSceneCount> scenes;  // a zero scene is an empty one

  Scene& current() { return scenes[currentScene]; }
  const Scene& current() const { return scenes[currentScene]; }
};

// Kinds whose mesh the frame loop draws; the others are pseudo-objects that change the drawing.
constexpr bool drawsMesh(uint8_t kind) {
  switch (kind) {
    case kZbufCleaner:
    case kCopyToTexture:
    case kRenderScene:
    case kFog:
    case kCalcTexture:
    case kSetTexFilter:
    case kSetShadeMode:
    case kCamFlipY:
      return false;
    default:
      return kind < kObjectKindCount;
  }
}

// The object's next normal setting ("nrml: -1" ... "nrml:unv", then round again).
inline void stepNormalMode(SceneObject& o) {
  o.normalMode = o.normalMode >= 5 ? 0 : static_cast<uint8_t>(o.normalMode + 1);
}

// Names shown to the user, in value order.
extern const std::array<std::string_view, 7> kBlendModeNames;
extern const std::array<std::string_view, 6> kNormalModeNames;

// Editing the current scene at its current object. Each returns false when it was refused
// (a full or too small scene, the first or last object reached) and then changed nothing.
bool createObject(SceneTables& tables, uint8_t kind);
bool copyObject(SceneTables& tables);
bool deleteObject(SceneTables& tables);
bool appendCopy(SceneTables& tables);
bool moveObjectUp(SceneTables& tables);
bool moveObjectDown(SceneTables& tables);
// An object with its modifier list, as the 3D view's clipboard keeps it.
struct ObjectCopy {
  SceneObject object;
  ModifierList modifiers;
};
ObjectCopy copyOfCurrentObject(const SceneTables& tables);
// Appends the copy (with no clones) behind the last object and selects it; refused in a full scene.
bool appendObject(SceneTables& tables, const ObjectCopy& copy);
// Selects object `index` when it exists.
bool selectObject(SceneTables& tables, int index);

// The scene list. A scene added (also again after a deletion) starts afresh with one sphere and
// becomes current; deleting takes the last scene and makes the new last one current. Refused at
// 64 scenes and at one.
bool addScene(SceneTables& tables);
bool deleteLastScene(SceneTables& tables);
// "Clear scene": the current scene keeps one object, a sphere of size 32 without modifiers that
// keeps the first object's control link.
void clearCurrentScene(SceneTables& tables);

}  // namespace wf
