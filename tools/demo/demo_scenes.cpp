// The demo's scenes. Every scene starts with a sky around it or a full-screen layer behind it, so
// no frame shows the empty grey of the view, and every scene has something that moves with the
// animation clock.

#include "demo_scenes.h"
#include "demo_parts.h"

namespace wf::demo {

namespace {

// A sky around the scene: a large sphere seen from inside, turned so its poles are up and down.
void skySphere(Workspace& ws, int texture) {
  SceneObject& sky = look(object(ws, kSphere), texture, kBackdropMaterial);
  grid(size(sky, 1600, 1600, 1600), 24, 16);
  sky.normalMode = 2;
  modifier(ws, kModGlRotateX, 64, 0);
}

// A full-screen layer: a postprocessor is drawn without depth, in screen units.
SceneObject& screenLayer(Workspace& ws, int texture, int material, int blend = 0) {
  SceneObject& layer = object(ws, kPostprocessor);
  size(layer, 256, 256, 64);
  grid(layer, 8, 8);
  return look(layer, texture, material, blend);
}

// Scene 0: a valley at sunset under a cloudy sky, in haze; a twisted column turns in a ring of
// tori, and the title fades in above the hills.
void valley(Workspace& ws) {
  scene(ws, kValley);
  skySphere(ws, 10);
  size(look(object(ws, kFog), 0, 4), 600, 3000, 0);
  look(object(ws, kSun, 0, -400, 200), 0, 3);
  modifier(ws, kModGlRotateZ, 40, 0);
  look(size(object(ws, kLamp, 100, -100, 0), 400, 0, 0), 0, 5);
  SceneObject& land = look(object(ws, kLandscape, 0, 0, 0), 0, 1);
  grid(size(land, 768, 768, 64), 64, 64);
  land.repeatU = land.repeatV = 4;
  SceneObject& column = look(object(ws, kCylinder, 0, -200, 0), 3, 2);
  grid(size(column, 40, 40, 200), 24, 32);
  modifier(ws, kModGlRotateX, 64, 0);
  animate(ws, kModAnimaSin, {.force = 300}, {.force = 60});
  modifier(ws, kModTwistY, 64, 12800);
  SceneObject& ring = look(object(ws, kTorus, 220, -220, 0), 14, 5);
  grid(size(ring, 16, 16, 24), 12, 16);
  animate(ws, kModAnimaCycle, {.force = 20}, {.force = 64});
  modifier(ws, kModRotateX, 0, 6400);
  clones(ws, 0, 7, -220);
  SceneObject& title = look(object(ws, kSprite, 0, -260, 0), 5, kTitleMaterial, 1);
  size(title, -360, -360, 64);  // turned to read as the texture view shows it
  title.normalMode = 2;
  animate(ws, kModAnimaSin, {.y = 200}, {.y = 16});
  modifier(ws, kModMove, 0, 0);
}

// Scene 1: a planet in space, a moon on its orbit leading three cubes, a ring that beats with the
// music, scattered rocks and a ribbon.
void orbit(Workspace& ws) {
  scene(ws, kOrbit);
  skySphere(ws, 11);
  look(object(ws, kSun, 300, -200, 300), 0, 3);
  look(size(object(ws, kLamp, -300, 0, -100), 900, 0, 0), 0, 13);
  SceneObject& planet = look(object(ws, kLandscapeOnSphere), 13, 9);
  grid(size(planet, 96, 96, 96), 48, 48);
  animate(ws, kModAnimaCycle, {.force = 12}, {.force = 128});
  modifier(ws, kModGlRotateY, 0, 0);
  modifier(ws, kModGlRotateX, 30, 0);
  SceneObject& ring = look(object(ws, kTorus), 3, 2);
  grid(size(ring, 3, 24, 210), 8, 48);
  modifier(ws, kModGlRotateX, 50, 0);
  modifier(ws, kModGlRotateZ, 12, 0);
  SceneObject& moon = look(object(ws, kSphere), 8, 0);
  grid(size(moon, 24, 24, 24), 16, 16);
  modifier(ws, kModAnimaSpeed, 0, 0, 96, 0, 96);
  modifier(ws, kModAnimaPhase, 0, 0, 64, 0, 0);
  modifier(ws, kModAnimaSin, 0, 0, 360, 60, 360);
  modifier(ws, kModMove, 0, 0);
  const int moonIndex = ws.scenes.current().currentObject;
  for (int k = 0; k < 3; ++k) {
    SceneObject& cube = look(object(ws, kCube, 40 * (k - 1), -40, 0), 14, 12);
    grid(size(cube, 10, 10, 10), 3, 3);
    cube.controlObject = static_cast<uint8_t>(moonIndex);
    cube.controlMode = kGlCS;
    animate(ws, kModAnimaCycle, {.force = 60 + 20 * k}, {.force = 128});
    modifier(ws, kModGlRotateY, 0, 0);
  }
  SceneObject& rocks = look(object(ws, kCube, 0, 0, -100), 16, 0);
  grid(size(rocks, 8, 6, 7), 2, 2);
  modifier(ws, kModGlSkewX, 20, 0);
  clones(ws, 13, 12, 600, 1234);
  SceneObject& ribbon = look(object(ws, kTubeLoft, 0, 0, 200), 2, 10);
  grid(size(ribbon, 8, 8, 8), 8, 5);
  for (int k = 0; k < 5; ++k) modifier(ws, kModEmpty, 0, 48 - 8 * k, 60 * k - 120, -20 * k, 30 * k);
  animate(ws, kModAnimaSin, {.force = 200}, {.force = 40});
  modifier(ws, kModSinBendX, 32, 9000);
}

// Scene 2: a tunnel of echoes. Each frame shows the one before it a little larger and turned,
// then copies itself back into the feedback texture.
void echoes(Workspace& ws) {
  scene(ws, kEchoes);
  screenLayer(ws, 7, 14);
  modifier(ws, kModGlZoomXyz, 68, 0);
  animate(ws, kModAnimaSin, {.force = 100}, {.force = 3});
  modifier(ws, kModGlRotateZ, 1, 0);
  look(object(ws, kSun, -200, -300, 100), 0, 3);
  SceneObject& knot = look(object(ws, kLandscapeOnTorus), 14, 15);
  grid(size(knot, 24, 24, 48), 32, 48);
  animate(ws, kModAnimaCycle, {.rad = 17, .force = 30}, {.rad = 128, .force = 128});
  modifier(ws, kModGlRotateX, 0, 0);
  modifier(ws, kModGlRotateY, 0, 0);
  SceneObject& flag = look(object(ws, kFlat, 0, 0, 40), 6, 8, 1);
  grid(size(flag, 40, 20, 64), 24, 12);
  animate(ws, kModAnimaSin, {.x = 300, .force = 150}, {.x = 8, .force = 40});
  modifier(ws, kModGlWaves, 24, 12, 32, 0, 16);
  modifier(ws, kModBendX, 32, 6400);
  modifier(ws, kModTxWaves, 16, 64);
  SceneObject& screen = look(object(ws, kCube, 0, 0, -200), 9, 8);
  grid(size(screen, 40, 30, 4), 1, 1);
  animate(ws, kModAnimaSin, {.force = 50}, {.force = 40});
  modifier(ws, kModGlRotateY, 0, 0);
  object(ws, kCopyToTexture).texture = 7;
  screenLayer(ws, 13, 16, 5);  // lava shows where the echoes are dark
  animate(ws, kModAnimaSin, {.force = 70}, {.force = 50});
  modifier(ws, kModTxWaves, 16, 64);
}

// Scenes 3 and 4: the same objects in two shapes; the track slides one into the other.
void shapes(Workspace& ws, int index, int spread, int swell) {
  scene(ws, index);
  screenLayer(ws, 2, kBackdropMaterial);
  animate(ws, kModAnimaSin, {.force = 60}, {.force = 40});
  modifier(ws, kModTxRadWaves, 16, 128);
  modifier(ws, kModTxRotate, 20, 0);
  look(object(ws, kSun, 200, -300, 300), 0, 3);
  look(size(object(ws, kLamp, -100, -50, 150), 500, 0, 0), 0, 5);
  SceneObject& blob = look(object(ws, kSphere, 0, 0, 0), 16, 10);
  grid(size(blob, 48 + swell, 48, 48 + swell / 2), 32, 32);
  modifier(ws, kModSelectionAdd, 0, 2400, 0, 40, 0);
  modifier(ws, kModNoiseSelection, 0, 0);
  modifier(ws, kModZoomXyz, 96, 6400);
  modifier(ws, kModSelectAll, 0, 0);
  animate(ws, kModAnimaAbsSin, {.force = 220}, {.force = 40});
  modifier(ws, kModTwistY, 16 + swell / 4, 3200);
  SceneObject& box = look(object(ws, kLandscapeOnCubePlus, -spread, 0, 0), 14, 9);
  grid(size(box, 24, 24, 24), 12, 12);
  animate(ws, kModAnimaCycle, {.force = 40}, {.force = 128});
  modifier(ws, kModGlRotateY, 0, 0);
  modifier(ws, kModGlTrapezeY, 8 + swell / 8, 4);
  SceneObject& snake = look(object(ws, kTubeLoft2, spread, 0, 0), 13, 5);
  grid(size(snake, 10, 10, 20), 10, 5);
  for (int k = 0; k < 6; ++k) {
    modifier(ws, kModEmpty, 0, 64 - 6 * k, 0, (k % 2 ? 20 : -20) * (1 + swell / 32), 30 * k - 75);
  }
  modifier(ws, kModGlRotateX, 64, 0);
  SceneObject& dome = look(object(ws, kDome, 0, 120 - swell, 0), 3, 2);
  grid(size(dome, 100 + spread / 4, 100 + spread / 4, 40), 24, 12);
  modifier(ws, kModGlFlipY, 0, 0);
  modifier(ws, kModErchInBottle, 8, 12800);
  SceneObject& tank = look(object(ws, kTank, 0, -100 - swell, 0), 8, 12);
  grid(size(tank, 12, 12, 30), 12, 8);
  animate(ws, kModAnimaSin, {.force = 80}, {.force = 64});
  modifier(ws, kModGlRotateZ, 0, 0);
  modifier(ws, kModGlRotateX, 64, 0);
}

// Scene 5: the end. Credits under turning tiles, and a white layer whose material slides from
// black to white subtracts the picture to black as the music stops.
void finale(Workspace& ws) {
  scene(ws, kFinale);
  skySphere(ws, 11);
  animate(ws, kModAnimaSin, {.force = 30}, {.force = 30});
  modifier(ws, kModTxRotate, 0, 0);
  look(object(ws, kSun, 0, -300, 300), 0, 3);
  SceneObject& tube = look(object(ws, kTube, 0, 0, -120), 3, 2);
  grid(size(tube, 420, 420, 600), 24, 16);
  tube.repeatU = 4;
  tube.normalMode = 2;
  animate(ws, kModAnimaCycle, {.force = 10}, {.force = 128});
  modifier(ws, kModTxMoveUv, 0, 0);
  modifier(ws, kModGlRotateX, 64, 0);
  SceneObject& credits = look(object(ws, kSprite, 0, 0, 0), 12, 8, 1);
  size(credits, -180, -180, 64);
  credits.normalMode = 2;
  animate(ws, kModAnimaSin, {.z = 100}, {.z = 24});
  modifier(ws, kModMove, 0, 0);
  screenLayer(ws, 15, kFadeMaterial, 2);
}

// Scene 6 is never shown: it holds the shapes the track's object slides move towards.
void poses(Workspace& ws) {
  scene(ws, kPoses);
  for (int k = 0; k < kOrbitRing; ++k) object(ws, kMarker);
  SceneObject& ring = look(object(ws, kTorus), 3, 2);
  grid(size(ring, 6, 40, 250), 8, 48);
  modifier(ws, kModGlRotateX, 60, 0);
  modifier(ws, kModGlRotateZ, 20, 0);
}

}  // namespace

void scenes(Workspace& ws) {
  valley(ws);
  orbit(ws);
  echoes(ws);
  shapes(ws, kShapesA, 160, 0);
  shapes(ws, kShapesB, 60, 48);
  finale(ws);
  poses(ws);
  for (int s = 0; s < ws.scenes.sceneCount; ++s) ws.scenes.scenes[s].currentObject = 0;
  ws.scenes.currentScene = kValley;
}

}  // namespace wf::demo
