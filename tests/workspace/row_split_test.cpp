// Work split among threads by rows gives the same bytes however it is split: every texture
// operation and every mesh of the example demo, and meshes whose lists carry state from row to row
// (selections, the time scale), made on one thread and on pools of three and eight threads (rows
// split into blocks of other sizes, most of them more blocks than this machine has cores).

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "base/worker_pool.h"
#include "geometry/modifiers.h"
#include "model/workspace.h"
#include "pack/complex_pack.h"
#include "texgen/executor.h"
#include "texgen/texture_operations.h"
#include "workspace/texture_regeneration.h"

namespace wf::test {
namespace {

// What one piece of work made, as bytes.
using Made = std::vector<uint8_t>;
template <typename T>
void append(Made& out, const T* data, std::size_t count) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(data);
  out.insert(out.end(), bytes, bytes + sizeof(T) * count);
}

// `make` run on pools of one, three and eight threads: all three give the same bytes.
template <typename Make>
void expectSameOnEverySplit(const Make& make, const std::string& what) {
  Made alone;
  {
    WorkerPool one(1);
    const PoolInUse use(one);
    alone = make();
  }
  ASSERT_FALSE(alone.empty()) << what;
  for (int threads : {3, 8}) {
    WorkerPool pool(threads);
    const PoolInUse use(pool);
    const Made split = make();
    EXPECT_TRUE(split == alone) << what << " on " << threads << " threads";
  }
}

TEST(RowSplitTest, EveryTextureOperationAtSizesThatSplit) {
  for (int size : {256, 512}) {
    for (int op = 1; op < kExecutableOperationCount; ++op) {
      if (isGroupHeader(op) || op == kOpRenderScene || op == kOpLoadTGA) continue;
      expectSameOnEverySplit(
          [&] {
            auto ws = std::make_unique<Workspace>();
            TextureStore& store = ws->textures.store;
            store.working.size = size;
            store.working.commandCount = 2;
            // Over a plasma, so the filters see detail; its defaults, then the operation's.
            for (int j = 1; j <= kMaxOperationParams; ++j) {
              store.setRegister(j, kFactoryOperations[kOpPlasm].defaults[j - 1]);
            }
            runOperation(ws->textures, ws->random, kOpPlasm);
            std::memcpy(store.stage(2), store.stage(1), static_cast<std::size_t>(size) * size * 4);
            for (int j = 1; j <= kMaxOperationParams; ++j) {
              store.setRegister(j, kFactoryOperations[op].defaults[j - 1]);
            }
            runOperation(ws->textures, ws->random, op);
            Made made;
            append(made, store.stage(2), static_cast<std::size_t>(size) * size * 4);
            return made;
          },
          std::string(kFactoryOperations[op].name) + " at " + std::to_string(size));
    }
  }
}

// Every mesh of every scene of `ws`, with the state each build leaves (selection, time scale).
Made meshesOf(Workspace& ws) {
  Made made;
  ws.cameras.rotation = deriveViewRotation(ws.cameras.current);
  for (int scene = 0; scene < ws.scenes.sceneCount; ++scene) {
    ws.scenes.currentScene = static_cast<uint8_t>(scene);
    Scene& s = ws.scenes.current();
    for (int i = 0; i < s.objectCount; ++i) {
      if (!drawsMesh(s.objects[i].kind)) continue;
      s.currentObject = static_cast<uint8_t>(i);
      ws.meshes.buildCurrentObject(ws.meshSources());
      append(made, ws.meshes.vertices.vertices.get(),
             static_cast<std::size_t>(ws.meshes.vertices.vertexCount));
      append(made, &ws.meshes.state.selection, 1);
      append(made, &ws.meshes.state.timeScale, 1);
    }
  }
  return made;
}

TEST(RowSplitTest, TheExampleDemoTexturesAndMeshes) {
  expectSameOnEverySplit(
      [] {
        auto ws = std::make_unique<Workspace>();
        readPack(*ws, readWholeFile(WF_EXAMPLES "/demo.wsc").bytes);
        TextureRegeneration(*ws, slotsWithCommands(ws->textures.store)).runAll();
        Made made = meshesOf(*ws);
        for (const TextureCopy& t : ws->deviceTextures.textures) {
          append(made, t.pixels.data(), t.pixels.size());
        }
        return made;
      },
      "the example demo");
}

TEST(RowSplitTest, ListsWhoseStateRunsFromRowToRow) {
  // Spheres of 64 x 64 points with random lists in which selections and time scales change
  // from point to point: the blocks' selection rows and the time scale of the last row written
  // must come back as one pass leaves them.
  std::mt19937 random(5);
  auto pick = [&](int lo, int hi) { return static_cast<int>(random() % (hi - lo + 1)) + lo; };
  for (int round = 0; round < 12; ++round) {
    auto ws = std::make_unique<Workspace>();
    createObject(ws->scenes, kSphere);
    SceneObject& o = ws->scenes.current().objects[0];
    o.gridU = o.gridV = 64;
    ModifierList& list = ws->scenes.current().modifiers[0];
    list.count = static_cast<uint8_t>(pick(3, 10));
    for (int e = 0; e < list.count; ++e) {
      Modifier& m = list.entries[e];
      m.kind = static_cast<uint8_t>(e % 3 == 0   ? pick(kModSelectionAdd, kModNewSelection)
                                    : e % 3 == 1 ? kModTimeScaler
                                                 : pick(0, kModifierKindCount - 1));
      m.x = static_cast<int16_t>(pick(-60, 60)), m.y = static_cast<int16_t>(pick(-60, 60));
      m.z = static_cast<int16_t>(pick(-60, 60));
      m.p1 = static_cast<int16_t>(pick(-200, 200)), m.p2 = static_cast<int16_t>(pick(1, 9000));
    }
    ws->meshes.state.clock = round * 123.5;
    const Workspace& start = *ws;
    expectSameOnEverySplit(
        [&] {
          auto copy = std::make_unique<Workspace>();
          copy->scenes = start.scenes;
          copy->meshes.state.clock = start.meshes.state.clock;
          return meshesOf(*copy);
        },
        "round " + std::to_string(round));
  }
}

TEST(RowSplitTest, GridsOfAFewLongRowsSplitIntoBlocksOfOneRow) {
  // A row's normals and triangles need the next row, which another block builds: with a long
  // list, grids of two to four wide rows split into blocks of a row or two on eight threads.
  for (int rows = 1; rows <= 3; ++rows) {
    expectSameOnEverySplit(
        [rows] {
          auto ws = std::make_unique<Workspace>();
          createObject(ws->scenes, kSphere);
          SceneObject& o = ws->scenes.current().objects[0];
          o.gridU = 255;
          o.gridV = static_cast<uint8_t>(rows);
          ModifierList& list = ws->scenes.current().modifiers[0];
          for (int e = 0; e < 60; ++e) {
            list.entries[list.count++] = {0, 0, 0, 6400, static_cast<int16_t>(e), kModTwistZ};
          }
          return meshesOf(*ws);
        },
        std::to_string(rows) + " rows");
  }
}

}  // namespace
}  // namespace wf::test
