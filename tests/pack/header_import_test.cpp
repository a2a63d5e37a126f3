// The header read back as the intro's player reads it: workspace -> header -> workspace gives the
// pack's textures (pixels), scenes, materials, cameras and track, for the example demo and for
// packs made at random, within what the header leaves out by design (written down below).

#include "pack/header_import.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "pack/complex_pack.h"
#include "pack/header_export.h"
#include "texgen/texture_store.h"
#include "workspace/texture_regeneration.h"

namespace wf {
namespace {

// The header's arrays as the compiler stores them: each number converted to the element type.
struct CompiledHeader {
  std::vector<uint8_t> tdt, trackData, materials;
  std::vector<int32_t> tnp;
  std::vector<int16_t> cameraData, geo, clonesData;
  int texturesCount = 0;

  HeaderArrays arrays() const {
    return {tdt, texturesCount, tnp, trackData, materials, cameraData, geo, clonesData};
  }
};

// The numbers of every "name[]={...};" of the header text, comments skipped.
std::map<std::string, std::vector<long>> arraysOf(const std::string& text) {
  std::map<std::string, std::vector<long>> found;
  std::size_t at = 0;
  while ((at = text.find("[]={", at)) != std::string::npos) {
    const std::size_t nameStart = text.rfind(' ', at) + 1;
    const std::string name = text.substr(nameStart, at - nameStart);
    std::vector<long>& values = found[name];
    std::size_t p = at + 4;
    while (p < text.size() && text[p] != '}') {
      if (text.compare(p, 2, "//") == 0) {
        p = text.find('\n', p);
        continue;
      }
      if (text[p] == '-' || std::isdigit(static_cast<unsigned char>(text[p]))) {
        std::size_t used = 0;
        values.push_back(std::stol(text.substr(p, 24), &used));
        p += used;
      } else {
        ++p;
      }
    }
    values.pop_back();  // every array ends with a 0 that is no value
    at = p;
  }
  return found;
}

template <class T>
std::vector<T> converted(const std::vector<long>& values) {
  std::vector<T> out;
  for (long v : values) out.push_back(static_cast<T>(v));
  return out;
}

CompiledHeader compile(const std::string& text) {
  std::map<std::string, std::vector<long>> a = arraysOf(text);
  CompiledHeader h;
  h.tdt = converted<uint8_t>(a["tdt"]);
  h.tnp = converted<int32_t>(a["tnp"]);
  h.trackData = converted<uint8_t>(a["track_data"]);
  h.materials = converted<uint8_t>(a["materials"]);
  h.cameraData = converted<int16_t>(a["camera_data"]);
  h.geo = converted<int16_t>(a["geo"]);
  h.clonesData = converted<int16_t>(a["clones_data"]);
  const std::size_t count = text.find("int textures_count=");
  h.texturesCount = std::stoi(text.substr(count + 19));
  return h;
}

std::vector<uint8_t> finalPixels(Workspace& ws, int slot) {
  TextureStore& store = ws.textures.store;
  store.switchSlot(slot);
  TextureRegeneration(ws, {slot}).runAll();
  const uint8_t* p = store.stage(store.working.shownStage);
  return {p, p + static_cast<std::size_t>(store.working.size) * store.working.size * 4};
}

// The pack's workspace against the one its header gives back.
void expectSameIntro(Workspace& pack, Workspace& back) {
  const int n = exportedTextureCount(pack);
  for (int t = 0; t < n; ++t) {
    const TextureSlot& a = pack.textures.store.slots[t];
    const TextureSlot& b = back.textures.store.slots[t];
    ASSERT_EQ(a.commandCount, b.commandCount) << "texture " << t;
    ASSERT_EQ(a.size, b.size) << "texture " << t;
    ASSERT_EQ(a.kind, b.kind) << "texture " << t;
    if (a.commandCount > 1) {
      EXPECT_EQ(finalPixels(pack, t), finalPixels(back, t)) << "texture " << t;
    }
  }
  // Left out by design: slots from N on, unless the pack left them empty.
  for (int t = n; t < kTextureSlotCount; ++t) {
    EXPECT_EQ(back.textures.store.slots[t].commandCount, 1);
  }

  SceneTables written = pack.scenes;
  resetClones(written);  // as the export writes them
  ASSERT_EQ(written.sceneCount, back.scenes.sceneCount);
  for (int s = 0; s < written.sceneCount; ++s) {
    const Scene& a = written.scenes[s];
    const Scene& b = back.scenes.scenes[s];
    ASSERT_EQ(a.objectCount, b.objectCount) << "scene " << s;
    for (int i = 0; i < a.objectCount; ++i) {
      EXPECT_EQ(a.objects[i], b.objects[i]) << "scene " << s << " object " << i;
      EXPECT_EQ(a.modifiers[i], b.modifiers[i]) << "scene " << s << " object " << i;
      EXPECT_EQ(a.clones[i], b.clones[i]) << "scene " << s << " object " << i;
    }
  }
  // Material 255 and the names are left out by design.
  for (int m = 0; m < kMaterialCount - 1; ++m) {
    Material a = pack.materials.materials[m];
    a.name = back.materials.materials[m].name;
    EXPECT_EQ(a, back.materials.materials[m]) << "material " << m;
  }
  // Camera slot 254 is left out by design.
  for (int c = 0; c < kStoredCameraSlots; ++c) {
    EXPECT_EQ(pack.cameras.slots[c], back.cameras.slots[c]) << "camera " << c;
  }
  // Row 999 is left out by design.
  for (int r = 0; r < kPlayedRows - 1; ++r) {
    EXPECT_EQ(pack.track.rows[r], back.track.rows[r]) << "row " << r;
  }
}

// Pack -> header -> workspace, with the pack read back first, as the editor would hold it.
void roundTrip(const std::string& packBytes) {
  auto pack = std::make_unique<Workspace>();
  ASSERT_TRUE(readPack(*pack, packBytes).diagnostics.empty());
  const CompiledHeader header = compile(writeHeader(*pack));
  auto back = std::make_unique<Workspace>();
  const Diagnostics read = readHeaderArrays(*back, header.arrays());
  EXPECT_TRUE(read.empty()) << read.front().message;
  expectSameIntro(*pack, *back);
}

TEST(HeaderImport, TheExampleDemoComesBackAsItsPack) {
  const FileContents demo = readWholeFile(std::filesystem::path(WF_EXAMPLES) / "demo.wsc");
  ASSERT_TRUE(demo.ok);
  roundTrip(demo.bytes);
}

// Workspaces made at random within the values the editor stores: every operation with parameters
// of 0 .. 255 (the registers' range), every object kind, modifiers, clones, materials with
// colours below 4 (the 8-bit numbers hold 64ths), cameras in whole units, a filled track.
std::string randomPack(uint32_t seed) {
  std::mt19937 random(seed);
  const auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  auto ws = std::make_unique<Workspace>();
  SceneTables& tables = ws->scenes;
  tables.sceneCount = static_cast<uint8_t>(pick(1, 4));
  for (int s = 0; s < tables.sceneCount; ++s) {
    Scene& scene = tables.scenes[s];
    scene.objectCount = static_cast<uint8_t>(pick(0, 6));
    for (int i = 0; i < scene.objectCount; ++i) {
      SceneObject& o = scene.objects[i];
      o.kind = static_cast<uint8_t>(pick(0, 26));
      o.texture = static_cast<uint8_t>(pick(0, 5));
      o.material = static_cast<uint8_t>(pick(0, 3));
      o.x = static_cast<int16_t>(pick(-32768, 32767));
      o.y = static_cast<int16_t>(pick(-2000, 2000));
      o.z = static_cast<int16_t>(pick(-2000, 2000));
      o.sizeX = static_cast<int16_t>(pick(0, 32767));
      o.sizeY = static_cast<int16_t>(pick(0, 500));
      o.sizeZ = static_cast<int16_t>(pick(0, 500));
      o.gridU = static_cast<uint8_t>(pick(1, 64));
      o.gridV = static_cast<uint8_t>(pick(1, 64));
      o.blend = static_cast<uint8_t>(pick(0, 5));
      ModifierList& list = scene.modifiers[i];
      list.count = static_cast<uint8_t>(pick(0, 4));
      for (int e = 0; e < list.count; ++e) {
        list.entries[e] = {static_cast<int16_t>(pick(-12699, 12699)),
                           0,
                           0,
                           static_cast<int16_t>(pick(-32766, 32766)),
                           static_cast<int16_t>(pick(-128, 127)),
                           static_cast<uint8_t>(pick(0, 63))};
      }
      CloneRecord& c = scene.clones[i];
      c.cloneCount = static_cast<uint8_t>(pick(0, 2));
      c.cloneMode = static_cast<uint8_t>(pick(0, 6));
      c.coeff1 = static_cast<int16_t>(pick(-19999, 19999));
      c.coeff2 = static_cast<int16_t>(pick(-19999, 19999));
    }
  }
  for (int m = 0; m < 6; ++m) {
    Material& mat = ws->materials.materials[m];
    mat.diffuse = {pick(0, 255) / 64.0f, pick(0, 255) / 64.0f, pick(0, 255) / 64.0f, 1};
    mat.power = static_cast<float>(pick(0, 255));
    mat.displaceMap = pick(0, 5);
    mat.displaceDepth = pick(0, 255);
    mat.stage1Texture = static_cast<uint8_t>(pick(0, 5));
    mat.stage2Type = static_cast<uint8_t>(pick(0, 11));
  }
  for (int c = 0; c < 10; ++c) {
    ws->cameras.slots[c] = {double(pick(-3000, 3000)), double(pick(-3000, 3000)),
                            double(pick(-3000, 3000)), double(pick(-3000, 3000)),
                            double(pick(-3000, 3000)), double(pick(-3000, 3000)),
                            pick(-300, 300) / 100.0,   pick(1, 255) / 64.0};
  }
  for (int r = 0; r < kPlayedRows; ++r) {
    if (pick(0, 3) == 0) {
      ws->track.rows[r] = {static_cast<uint8_t>(pick(0, 24)), static_cast<uint8_t>(pick(0, 255)),
                           static_cast<uint8_t>(pick(0, 255)), static_cast<uint8_t>(pick(0, 255)),
                           static_cast<uint8_t>(pick(0, 255))};
    }
  }
  TextureStore& store = ws->textures.store;
  for (int t = 0; t < 6; ++t) {
    TextureSlot& slot = store.slots[t];
    slot.size = 32 << pick(0, 1);
    slot.commandCount = pick(1, 8);
    for (int k = 1; k < slot.commandCount; ++k) {
      TextureCommand& c = slot.commands[k];
      do {
        c.operation = pick(0, kExecutableOperationCount - 1);
      } while (isGroupHeader(c.operation) || c.operation == kOpLoadTGA);
      for (int j = 0; j < kMaxOperationParams; ++j) c.params[j] = pick(0, 255);
      if (c.operation == kOpDrwTxt)
        c.setText(pick(0, 1) ? "HI" : "A FULL LINE OF THIRTY-ONE CHARS");
    }
  }
  store.working.size = store.slots[0].size;
  store.working.commandCount = store.slots[0].commandCount;
  return writePack(*ws);
}

TEST(HeaderImport, RandomPacksComeBackAsTheirPacks) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    roundTrip(randomPack(seed));
  }
}

TEST(HeaderImport, ArraysCutShortAreReportedAndReadAsZeros) {
  auto ws = std::make_unique<Workspace>();
  const uint8_t tdt[] = {3, 0, 1, 4};  // two commands announced, one operation given
  const int32_t tnp[] = {0, 0, 0, 0, 2};
  HeaderArrays arrays;
  arrays.tdt = tdt;
  arrays.texturesCount = 1;
  arrays.tnp = tnp;
  const Diagnostics read = readHeaderArrays(*ws, arrays);
  ASSERT_FALSE(read.empty());
  EXPECT_NE(read.front().message.find("tdt ends early"), std::string::npos);
  EXPECT_EQ(ws->textures.store.slots[0].commandCount, 3);
  EXPECT_EQ(ws->textures.store.slots[0].commands[1].operation, 4);
  EXPECT_EQ(ws->scenes.sceneCount, 1);
}

}  // namespace
}  // namespace wf
