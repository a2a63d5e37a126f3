// The demo's textures and materials: what its surfaces and backgrounds look like.

#include "demo_parts.h"
#include "demo_scenes.h"

namespace wf::demo {

void textures(Workspace& ws) {
  // The valley: rock for the ground, its heights, a sunset sky.
  texture(ws, 0, "rock", 256,
          {{kOpClouds, {32, 9, 128}},
           {kOpSinDistort, {40, 80, 40, 60}},
           {kOpEmboss, {}},
           {kOpScaleColor, {120, 140, 100}},
           {kOpSharpen, {}}});
  texture(ws, 1, "heights", 128, {{kOpClouds, {20, 3, 64}}, {kOpBlur, {3, 0}}});
  texture(ws, 2, "plasma", 256,
          {{kOpPlasm, {128, 0, 128, 0}},
           {kOpSinColor, {90, 140, 200, 200}},
           {kOpAdjustColor, {128, 80, 50}}});
  texture(ws, 3, "tiles", 256,
          {{kOpChessField, {31, 31}},
           {kOpCells, {40, 200, 120, 100}},
           {kOpMixer, {1, 2, 128, 128, 4}},
           {kOpEdge, {}},
           {kOpTiling, {30, 30, 64, 1}},
           {kOpMozaic, {1}},
           {kOpCrossFade, {64, 0}},
           {kOpCrossFade, {64, 1}}});
  texture(ws, 4, "glow", 128,
          {{kOpClear, {}},
           {kOpAddParticle, {64, 64, 255, 200, 160, 70, 200}},
           {kOpRadialBlur, {4, 20}},
           {kOpCopyBlueToAlfa, {}}});
  texture(ws, 5, "title", 256,
          {{kOpClear, {}},
           {kOpDrwTxt, {22, 120, 16}, "WOBBLEFORGE"},
           {kOpBlur, {1, 0}},
           {kOpScaleColor, {255, 200, 120}}});
  texture(ws, 6, "fern", 128,
          {{kOpList, {2, 64, 128, 128, 128, 148, 128}},
           {kOpDilate, {}},
           {kOpScaleColor, {80, 255, 120}}});
  texture(ws, 7, "feedback", 256, {}, kKindRenderTarget);
  texture(ws, 8, "fractal", 128,
          {{kOpMandelbrot, {164, 22, 164, 13}},
           {kOpMedian, {}},
           {kOpTwirl, {128, 128, 160, 230, 120}},
           {kOpAddSprite, {180, 180, 1, 110, 40}}});
  texture(ws, 9, "orbit view", 128, {{kOpRenderScene, {1, 5}}, {kOpAdjustColor, {40, 150, 150}}});
  texture(ws, 10, "sky", 256,
          {{kOpLGradient, {250, 150, 60, 30, 40, 120}},
           {kOpClouds, {24, 5, 96}},
           {kOpMixer, {1, 2, 230, 110, 0}},
           {kOpCrossFade, {64, 0}}});
  texture(ws, 11, "space", 256,
          {{kOpClear, {}},
           {kOpAddParticle, {90, 150, 110, 30, 160, 120, 255}},
           {kOpAddParticle, {170, 90, 30, 80, 170, 100, 255}},
           {kOpAddNoise, {40}},
           {kOpRadialBlur, {3, 12}},
           {kOpLenz, {128, 128, 160, 100}},
           {kOpScaleColor, {170, 110, 80}},
           {kOpAddStars, {255, 220}}});
  texture(ws, 12, "credits", 256,
          {{kOpClear, {}},
           {kOpDrwTxt, {60, 180, 16}, "MADE WITH"},
           {kOpDrwTxt, {22, 120, 16}, "WOBBLEFORGE"},
           {kOpDrwTxt, {70, 60, 16}, "THE END"},
           {kOpBlur, {1, 0}},
           {kOpScaleColor, {200, 160, 255}}});
  texture(ws, 13, "lava", 256,
          {{kOpClouds, {40, 9, 128}},
           {kOpTwirl, {128, 128, 160, 230, 120}},
           {kOpScaleColor, {255, 120, 40}},
           {kOpAdjustColor, {128, 140, 150}}});
  texture(ws, 14, "rotor", 128,
          {{kOpJulia, {183, 231}},
           {kOpRotorZoom, {64, 64, 30, 90, 64, 64}},
           {kOpRoll, {30, 30, 1}},
           {kOpRadialPShift, {120, 60, 20, 160}},
           {kOpPShift, {20, 40, 60, 200}},
           {kOpSinColor, {255, 160, 80, 120}}});
  texture(ws, 15, "white", 32, {{kOpInvert, {}}, {kOpClearAlfa, {}}});
  texture(ws, 16, "metal", 128,
          {{kOpPlasm, {128, 0, 64, 3}},
           {kOpAddNoise, {180}},
           {kOpMotionBlur, {4, 0}},
           {kOpErode, {}},
           {kOpScaleColor, {150, 140, 120}}});
  ws.textures.store.switchSlot(0);
}

void materials(Workspace& ws) {
  material(ws, 0, "plain", {1, 1, 1, 0}, {0.25, 0.25, 0.25, 0});
  Material& ground =
      material(ws, 1, "ground", {0.7, 0.65, 0.55, 0}, {0.3, 0.22, 0.2, 0}, {0, 0, 0, 0});
  ground.displaceMap = 1;
  ground.displaceDepth = 12;
  // Two texture stages: the glow added as a sphere map, then the tiles modulating it.
  Material& shiny = material(ws, 2, "shiny", {0.5, 0.6, 1, 0}, {0.1, 0.1, 0.2, 0});
  shiny.stage1Type = 4;  // sphere-map add
  shiny.stage1Texture = 4;
  shiny.stage2Type = 9;  // modulate with the mesh's coordinates
  shiny.stage2Texture = 3;
  material(ws, 3, "sunlight", {1, 0.9, 0.7, 0}, {0.3, 0.3, 0.35, 0});
  material(ws, 4, "haze", {0, 0, 0, 0}, {0.75, 0.5, 0.4, 0});
  material(ws, 5, "warm", {1, 0.5, 0.2, 0}, {0.4, 0.1, 0, 0});
  // Backgrounds and screen layers show their texture as it is, whatever the lights.
  material(ws, kBackdropMaterial, "backdrop", {0, 0, 0, 0}, {1, 1, 1, 0}, {0, 0, 0, 0});
  // The finale's subtracting layer starts black (subtracting nothing) and slides to "dusk"; the
  // title starts black and slides to "bright".
  material(ws, kFadeMaterial, "fade", {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0});
  material(ws, kBrightMaterial, "bright", {0, 0, 0, 0}, {1, 1, 1, 0}, {0, 0, 0, 0});
  Material& planet = material(ws, 9, "planet", {1, 0.9, 0.8, 0}, {0.15, 0.1, 0.1, 0});
  planet.displaceMap = 1;
  planet.displaceDepth = 1;
  Material& chrome = material(ws, 10, "chrome", {0.6, 0.6, 0.7, 0}, {0.2, 0.2, 0.25, 0});
  chrome.stage1Type = 1;  // reflection add
  chrome.stage1Texture = 16;
  chrome.stage2Type = 7;  // add with the mesh's coordinates
  chrome.stage2Texture = 2;
  material(ws, kTitleMaterial, "title", {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0});
  material(ws, 12, "neon", {0.3, 1, 0.6, 0}, {0.1, 0.3, 0.2, 0});
  material(ws, 13, "blue light", {0.4, 0.5, 1, 0}, {0.1, 0.1, 0.2, 0});
  // The feedback layer darkens what it repeats, so trails die away.
  material(ws, 14, "echo", {0, 0, 0, 0}, {0.9, 0.88, 0.94, 0}, {0, 0, 0, 0});
  Material& bumps = material(ws, 15, "bumps", {0.9, 0.8, 1, 0}, {0.2, 0.1, 0.2, 0});
  bumps.displaceMap = 1;
  bumps.displaceDepth = 40;
  // The lava behind the echoes, dim enough that they show through the "max" blend.
  material(ws, 16, "dim", {0, 0, 0, 0}, {0.2, 0.16, 0.24, 0}, {0, 0, 0, 0});
  material(ws, kDuskMaterial, "dusk", {0, 0, 0, 0}, {0.8, 0.8, 0.8, 0}, {0, 0, 0, 0});
}

}  // namespace wf::demo
