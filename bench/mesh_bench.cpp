// Mesh build rate in grid points per second, each case beside a plain loop of the same number of
// sine and cosine evaluations (four per grid point, as the sphere generator makes) measured in the
// same run. Goal: 12 million grid points per second with four modifiers.

#include <cmath>
#include <memory>

#include "geometry/modifiers.h"
#include "model/workspace.h"
#include "ratio_reporter.h"

namespace {

using namespace wf;

constexpr int kSpherePoints = 65 * 65;
constexpr int kCubePoints = 6 * 33 * 33;

void SinCosLoop(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  double sum = 0;
  for (auto _ : state) {
    for (int k = 0; k < points; ++k) {
      const double a = k * 0.01, b = k * 0.02;
      sum += std::sin(a) + std::cos(a) + std::sin(b) + std::cos(b);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * points);
}

// The exact library calls a point of the four-modifier sphere below makes, on one thread: bend x
// a sine of the position and the cosine and sine of the angle it gives, gl.waves two sines. Twist
// z makes a sine of the distance to its centre and the cosine and sine of the angle it gives, but
// on this sphere round that centre the distance, and so the calls, repeat from point to point and
// are made once. The animation is decoded once per build. No build of that sphere on N threads
// can take less than this time / N.
void Sphere64Mod4LibmCalls(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  double sum = 0;
  for (auto _ : state) {
    for (int k = 0; k < points; ++k) {
      const double x = k * 0.001 + 0.1;
      const double bend = 0.7 * std::sin(1.3 * x);
      sum += std::cos(bend) + std::sin(bend) + std::sin(2.1 * x) + std::sin(2.9 * x);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * points);
}

// Builds object 0 of a one-object scene; `modifiers` are typical deforming entries, behind an
// animation (speeds and sine amplitudes for all five numbers) when `animated`.
void buildLoop(benchmark::State& state, uint8_t kind, int grid, int modifiers, int points,
               bool animated = false) {
  auto ws = std::make_unique<Workspace>();
  SceneTables& t = ws->scenes;
  createObject(t, kind);
  SceneObject& o = t.current().objects[0];
  o.gridU = o.gridV = static_cast<uint8_t>(grid);
  const Modifier typical[4] = {{0, 0, 0, 6400, 64, 4},     // twist z
                               {0, 0, 0, 0, 80, 19},       // gl.zoom xyz
                               {32, 0, 16, 24, 12, 37},    // gl.waves
                               {0, 0, 0, 12800, 32, 29}};  // bend x
  ModifierList& list = t.current().modifiers[0];
  if (animated) {
    list.entries[list.count++] = {3, 5, 7, 11, 13, kModAnimaSpeed};
    list.entries[list.count++] = {40, 30, 20, 640, 32, kModAnimaSin};
  }
  for (int k = 0; k < modifiers; ++k) list.entries[list.count++] = typical[k % 4];
  if (kind == kLandscape) {
    ws->materials.materials[0].displaceDepth = 80;
    for (std::size_t i = 0; i < ws->deviceTextures.textures[1].pixels.size(); ++i) {
      ws->deviceTextures.textures[1].pixels[i] = static_cast<uint8_t>(i * 7);
    }
  }
  ws->cameras.rotation = deriveViewRotation(ws->cameras.current);
  for (auto _ : state) {
    ws->meshes.buildCurrentObject(ws->meshSources());
    benchmark::DoNotOptimize(ws->meshes.vertices.vertices[0]);
  }
  state.SetItemsProcessed(state.iterations() * points);
}

void Sphere64(benchmark::State& s) {
  buildLoop(s, kSphere, 64, 0, kSpherePoints);
}
void Sphere64Mod4(benchmark::State& s) {
  buildLoop(s, kSphere, 64, 4, kSpherePoints);
}
void Sphere64Mod4Animated(benchmark::State& s) {
  buildLoop(s, kSphere, 64, 4, kSpherePoints, true);
}
void Sphere64Mod16(benchmark::State& s) {
  buildLoop(s, kSphere, 64, 16, kSpherePoints);
}
void Cube32(benchmark::State& s) {
  buildLoop(s, kCube, 32, 0, kCubePoints);
}
void Landscape64(benchmark::State& s) {
  buildLoop(s, kLandscape, 64, 0, kSpherePoints);
}

BENCHMARK(SinCosLoop)->Arg(kSpherePoints)->Arg(kCubePoints)->Unit(benchmark::kMicrosecond);
BENCHMARK(Sphere64Mod4LibmCalls)->Arg(kSpherePoints)->Unit(benchmark::kMicrosecond);
BENCHMARK(Sphere64)->Arg(kSpherePoints)->Unit(benchmark::kMicrosecond);
BENCHMARK(Sphere64Mod4)->Arg(kSpherePoints)->Unit(benchmark::kMicrosecond);
BENCHMARK(Sphere64Mod4Animated)->Arg(kSpherePoints)->Unit(benchmark::kMicrosecond);
BENCHMARK(Sphere64Mod16)->Arg(kSpherePoints)->Unit(benchmark::kMicrosecond);
BENCHMARK(Cube32)->Arg(kCubePoints)->Unit(benchmark::kMicrosecond);
BENCHMARK(Landscape64)->Arg(kSpherePoints)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return wf::bench::runWithRatios(argc, argv, "SinCosLoop");
}
