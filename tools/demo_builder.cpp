// Builds examples/demo.wsc, the demo workspace of the examples, from readable code so it can be
// rebuilt: textures from most operation families, three scenes with modifiers, clones, a control
// group and lights, materials with stage textures, stored cameras and a track that uses every
// tracker command.   usage: demo_builder OUT.wsc

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "base/file_io.h"
#include "geometry/modifiers.h"
#include "pack/complex_pack.h"
#include "workspace/workspace.h"

namespace {

using namespace wf;

// --- textures ---------------------------------------------------------------------------------

struct Command {
  int operation;
  // The list does not own its numbers. The array behind the braces in a texture() call lives only
  // until that call ends, so a Command has to be used up there and not kept.
  std::initializer_list<int> params;
  std::string_view text = {};
};

// The switch to the slot has to come first: the commands are written into the slot itself, but the
// size and command count go to the store's working state.
void texture(Workspace& ws, int slot, std::string_view name, int size,
             std::initializer_list<Command> commands, int kind = kKindNormal) {
  TextureStore& store = ws.textures.store;
  store.switchSlot(slot);
  TextureSlot& s = store.currentSlot();
  s.setName(name);
  s.kind = kind;
  store.working.size = size;
  // Counting starts at 1, so entry 0 stays as it was. The five commands of "marble" fill entries 1
  // to 5 and leave a count of 6; an empty list leaves 1.
  store.working.commandCount = 1;
  for (const Command& c : commands) {
    TextureCommand& entry = s.commands[store.working.commandCount++];
    entry.operation = c.operation;
    int j = 0;
    // Params the list leaves out keep the value they had. The list must fit entry.params, as j is
    // not checked against its size.
    for (int p : c.params) entry.params[j++] = p;
    entry.setText(c.text);
  }
}

void textures(Workspace& ws) {
  texture(ws, 0, "marble", 256,
          {{kOpClouds, {32, 9, 128}},
           {kOpSinDistort, {40, 80, 40, 60}},
           {kOpEmboss, {}},
           {kOpScaleColor, {200, 190, 170}},
           {kOpSharpen, {}}});
  texture(ws, 1, "heights", 128, {{kOpClouds, {20, 3, 64}}, {kOpBlur, {3, 0}}});
  texture(ws, 2, "plasma", 256,
          {{kOpSetTxBase, {128, 0, 128, 0, 0, 0, 0}},
           {kOpSetTxAmp, {120, 200, 120, 200, 0, 0, 0}},
           {kOpSetTxSpd, {3, 5, 2, 7, 0, 0, 0}},
           {kOpSinAnimP, {5}},
           {kOpPlasm, {128, 0, 128, 0}},
           {kOpSinColor, {255, 160, 80, 120}}});
  texture(ws, 3, "tiles", 256,
          {{kOpChessField, {31, 31}},
           {kOpCells, {40, 200, 120, 100}},
           {kOpMixer, {1, 2, 128, 128, 4}},
           {kOpEdge, {}},
           {kOpTiling, {30, 30, 64, 1}},
           {kOpCrossFade, {64, 0}},
           {kOpCrossFade, {64, 1}}});
  texture(ws, 4, "glow", 128,
          {{kOpClear, {}},
           {kOpAddParticle, {128, 128, 255, 200, 160, 70, 200}},
           {kOpRadialBlur, {4, 20}},
           {kOpCopyBlueToAlfa, {}}});
  texture(ws, 5, "title", 256,
          {{kOpLGradient, {20, 0, 60, 0, 30, 90}},
           {kOpDrwTxt, {20, 110, 16}, "WOBBLEFORGE"},
           {kOpMotionBlur, {2, 0}},
           {kOpRotorZoom, {128, 128, 8, 70, 64, 64}},
           {kOpAdjustColor, {110, 140, 150}}});
  texture(ws, 6, "fern", 128,
          {{kOpList, {2, 64, 128, 128, 128, 148, 128}}, {kOpDilate, {}}, {kOpInvert, {}}});
  // The slot has no commands because its picture comes from the scene: the kCopyToTexture object
  // in screen() names slot 7, and the postprocessor created after it uses the same slot.
  texture(ws, 7, "mirror", 256, {}, kKindRenderTarget);
  texture(ws, 8, "fractal", 128,
          {{kOpMandelbrot, {164, 22, 164, 13}},
           {kOpMedian, {}},
           {kOpTwirl, {128, 128, 160, 230, 120}},
           {kOpAddSprite, {180, 180, 1, 110, 40}}});
  texture(ws, 9, "in view", 64, {{kOpRenderScene, {2, 1}}, {kOpInvertAlfa, {}}});
  ws.textures.store.switchSlot(0);
}

// --- materials --------------------------------------------------------------------------------

Material& material(Workspace& ws, int index, std::string_view name, Color4 diffuse,
                   Color4 ambient) {
  Material& m = ws.materials.materials[index];
  m.diffuse = diffuse;
  m.ambient = ambient;
  m.specular = {1, 1, 1, 0};
  m.power = 40;
  // Only the name's own characters are written, with no terminator, so it must fit m.name and
  // anything behind it stays. Each index is named once in this program.
  std::copy(name.begin(), name.end(), m.name.begin());
  return m;
}

// The scenes refer to these materials by bare index: in valley() the land uses 1, the column 2,
// the sun 3, the fog 4 and the ring 5. Renumbering here means changing them there.
void materials(Workspace& ws) {
  material(ws, 0, "plain", {1, 1, 1, 0}, {0.25, 0.25, 0.25, 0});
  Material& ground = material(ws, 1, "ground", {0.75, 0.7, 0.6, 0}, {0.2, 0.2, 0.2, 0});
  ground.displaceMap = 1;
  ground.displaceDepth = 90;
  Material& shiny = material(ws, 2, "shiny", {0.5, 0.6, 1, 0}, {0.1, 0.1, 0.2, 0});
  shiny.stage1Type = 4;  // sphere-map add
  // Stage textures are slot numbers from textures(): 4 is "glow", and 3 below is "tiles".
  shiny.stage1Texture = 4;
  shiny.stage2Type = 9;  // modulate with the mesh's coordinates
  shiny.stage2Texture = 3;
  material(ws, 3, "sunlight", {1, 0.9, 0.7, 0}, {0.3, 0.3, 0.35, 0});
  material(ws, 4, "fog", {0, 0, 0, 0}, {0.2, 0.25, 0.4, 0});
  material(ws, 5, "warm", {1, 0.5, 0.2, 0}, {0.4, 0.1, 0, 0});
}

// --- scenes -----------------------------------------------------------------------------------

SceneObject& object(Workspace& ws, uint8_t kind, int x = 0, int y = 0, int z = 0) {
  // This works on the current scene, so scene() must have run before. The new object becomes the
  // current one, which the lines below and later modifier() calls rely on. Objects are numbered
  // from 0 in creation order, and control groups and the track use those numbers.
  createObject(ws.scenes, kind);
  Scene& s = ws.scenes.current();
  s.clones[s.currentObject] = {};
  SceneObject& o = s.objects[s.currentObject];
  o.x = static_cast<int16_t>(x), o.y = static_cast<int16_t>(y), o.z = static_cast<int16_t>(z);
  return o;
}

void modifier(Workspace& ws, uint8_t kind, int p1, int p2, int x = 0, int y = 0, int z = 0) {
  Scene& s = ws.scenes.current();
  ModifierList& list = s.modifiers[s.currentObject];
  // The stored order differs from the argument order: p2 comes before p1. The sun's call with 40
  // and 0 is stored as 0, 0, 0, 0, 40 and then the kind.
  list.entries[list.count++] = {static_cast<int16_t>(x),  static_cast<int16_t>(y),
                                static_cast<int16_t>(z),  static_cast<int16_t>(p2),
                                static_cast<int16_t>(p1), kind};
}

void scene(Workspace& ws, int index) {
  // The count only grows: scene 2 raises it to at least 3, and going back to a lower scene would
  // not shrink it.
  ws.scenes.sceneCount = static_cast<uint8_t>(std::max<int>(ws.scenes.sceneCount, index + 1));
  ws.scenes.currentScene = static_cast<uint8_t>(index);
}

// Scene 0: a landscape under a sun and a lamp, a twisted column, a ring of cloned tori, fog.
void valley(Workspace& ws) {
  scene(ws, 0);
  SceneObject& sun = object(ws, kSun, 0, -400, 200);
  sun.material = 3;
  modifier(ws, kModGlRotateZ, 40, 0);
  object(ws, kLamp, 100, -100, 0).sizeX = 400;
  // Fields not set here, such as the land's sizeZ, keep what createObject gave them.
  SceneObject& land = object(ws, kLandscape, 0, 64, 0);
  land.sizeX = land.sizeY = 256;
  land.gridU = land.gridV = 64;
  land.material = 1;
  land.texture = 0;
  SceneObject& column = object(ws, kCylinder, 0, -64, 0);
  column.sizeZ = 160;
  column.texture = 3;
  column.material = 2;
  modifier(ws, 4, 64, 12800);  // twist z
  modifier(ws, 60, 0, 0, 0, 0, 0);
  SceneObject& ring = object(ws, kTorus, 192, -32, 0);
  ring.sizeX = ring.sizeY = 16;
  ring.sizeZ = 24;
  ring.gridU = 12;
  ring.gridV = 16;
  ring.material = 5;
  Scene& s = ws.scenes.current();
  // Set before the loop, because each object() call moves currentObject on to the new copy. The
  // count of 5 must match the number of tori the loop adds right behind this leader.
  s.clones[s.currentObject] = {0, 5, -192, 0};  // rotate xz
  for (int k = 0; k < 5; ++k) object(ws, kTorus);
  SceneObject& fog = object(ws, kFog);
  fog.material = 4;
  fog.sizeX = 900;
  fog.sizeY = 2400;
}

// Scene 1: a control group: a leader sphere whose list turns three glCS members with it, random
// cubes, a tube-loft along its modifier points and a title sprite.
void orbit(Workspace& ws) {
  scene(ws, 1);
  SceneObject& leader = object(ws, kSphere);
  leader.texture = 2;
  modifier(ws, 58, 0, 0, 0, 0, 0);
  modifier(ws, 13, 32, 0);  // gl.rotate z
  for (int k = 0; k < 3; ++k) {
    SceneObject& member = object(ws, kCube, 160 * (k - 1), 192, 0);
    member.sizeX = member.sizeY = member.sizeZ = 24;
    member.gridU = member.gridV = 4;
    // Object 0 is the leader sphere, the first object created in this scene. Putting another
    // object before it would attach the cubes to the wrong one.
    member.controlObject = 0;
    member.controlMode = kGlCS;
    member.texture = 8;
  }
  SceneObject& scatter = object(ws, kCube, 0, 0, -200);
  scatter.sizeX = scatter.sizeY = scatter.sizeZ = 8;
  scatter.gridU = scatter.gridV = 2;
  Scene& s = ws.scenes.current();
  s.clones[s.currentObject] = {13, 8, 200, 1234};  // rand xyz
  for (int k = 0; k < 8; ++k) object(ws, kCube);
  SceneObject& loft = object(ws, kTubeLoft, 0, 0, 128);
  loft.gridU = 8;
  loft.gridV = 4;
  // Four points for the loft, added while it is still the current object. For k from 0 to 3, x
  // runs 0, 40, 80, 120 and p2 shrinks 96, 80, 64, 48.
  for (int k = 0; k < 4; ++k) modifier(ws, 57, 0, 96 - 16 * k, 40 * k, -30 * k, 64 * k);
  SceneObject& title = object(ws, kSprite, 0, -200, 0);
  title.texture = 5;
  title.blend = 1;
}

// Scene 2: a postprocessor pass over a rendered view, a waving flag and the mirror texture.
void screen(Workspace& ws) {
  scene(ws, 2);
  SceneObject& flag = object(ws, kFlat, 0, -64, 0);
  flag.sizeX = 96;
  flag.sizeY = 48;
  flag.texture = 6;
  modifier(ws, 37, 24, 12, 32, 0, 16);  // gl.waves
  modifier(ws, 29, 32, 6400);           // bend x
  object(ws, kRenderScene, 1, 0, 0);
  object(ws, kCopyToTexture).texture = 7;
  SceneObject& post = object(ws, kPostprocessor);
  post.texture = 7;
  post.blend = 4;
  object(ws, kCalcTexture).texture = 2;
}

// --- cameras and track ------------------------------------------------------------------------

void cameras(Workspace& ws) {
  CameraState& c = ws.cameras;
  // The values are focus x, y, z, then aim x, y, z, then roll and scale.
  c.slots[0] = {0, 0, 0, 0, 0, 100, 0, 1};
  c.slots[1] = {0, -40, 0, 0, -140, 80, 0, 0.8};
  c.slots[2] = {60, 0, 0, 160, 40, 40, 0.3, 1.2};
  c.slots[3] = {0, 0, 64, 0, 90, 120, -0.2, 0.6};
  c.current = c.slots[0];
}

void track(Workspace& ws) {
  Track& t = ws.track;
  int row = 0;
  // Each call fills the next row, so a command's time follows from its place in the list, and an
  // inserted line delays everything after it. kCmdEmpty uses up a row too. Parameters are cut to 8
  // bits.
  auto put = [&](TrackCommand command, int p1 = 0, int p2 = 0, int p3 = 0, int p4 = 0) {
    t.rows[row++] = {command, static_cast<uint8_t>(p1), static_cast<uint8_t>(p2),
                     static_cast<uint8_t>(p3), static_cast<uint8_t>(p4)};
  };
  put(kCmdSetScn, 0);
  put(kCmdSetCam, 0);
  put(kCmdSetSpd, 6);
  put(kCmdCamITp, 2);
  put(kCmdSldCam, 1);
  put(kCmdMatITp, 0);
  // Material 5, worn by the valley's ring, slides towards material 2 from row 6; the stop for
  // material 5 is in row 9.
  put(kCmdSldMat, 5, 2);
  put(kCmdEmpty);
  put(kCmdSldCam, 2);
  put(kCmdStopMat, 5);
  put(kCmdSldCam, 3);
  put(kCmdPAnim, 1);
  put(kCmdPAnim, 0);
  // In scene 0, object 3 is the column and object 2 the landscape, so the column slides towards
  // the landscape's values until the stop two rows later.
  put(kCmdSldObj, 3, 2, 0);
  put(kCmdEmpty);
  put(kCmdStopObj, 3);
  put(kCmdSldScn, 0);
  put(kCmdEmpty);
  put(kCmdSldScn, 1);
  put(kCmdSetScn, 1);
  // Object numbers now count in scene 1, set in the row before: 3 is the last cube of the control
  // group and 0 its leader.
  put(kCmdCamCap, 3, 0);
  put(kCmdEmpty);
  put(kCmdSetCam, 1);
  put(kCmdSetScn, 2);
  t.setSoundName("demo.mod");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demo_builder OUT.wsc\n");
    return 2;
  }
  auto ws = std::make_unique<Workspace>();
  textures(*ws);
  materials(*ws);
  valley(*ws);
  orbit(*ws);
  screen(*ws);
  // Building the scenes left scene 2 current, so the saved workspace would otherwise open there.
  ws->scenes.currentScene = 0;
  cameras(*ws);
  track(*ws);
  const Result written = writeFileAtomically(argv[1], writePack(*ws));
  if (!written.ok) {
    std::fprintf(stderr, "demo_builder: %s: %s\n", argv[1], written.message.c_str());
    return 1;
  }
  return 0;
}
