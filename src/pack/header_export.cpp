#include "pack/header_export.h"

#include <algorithm>

#include "geometry/material_text.h"
#include "geometry/scene_text.h"
#include "pack/complex_pack.h"

namespace wf {

namespace {

void put(std::string& out, int value) {
  out += std::to_string(value);
  out += ',';
}

// The highest material any object of the scenes uses.
int highestMaterial(const SceneTables& tables) {
  int highest = 0;
  for (int s = 0; s < tables.sceneCount; ++s) {
    const Scene& scene = tables.scenes[s];
    for (int i = 0; i < scene.objectCount; ++i)
      highest = std::max<int>(highest, scene.objects[i].material);
  }
  return highest;
}

// A name inside a "//" comment of the header. A line break would end the comment and a backslash
// (or its trigraph "??/") at the end of a line would splice the next line into it, so a name from
// a damaged file could put code into the intro's build; such characters become "_".
std::string commentSafe(std::string_view name) {
  std::string out;
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    const bool trigraphSlash = c == '/' && out.ends_with("??");
    out += c < 0x20 || c == 0x7f || c == '\\' || trigraphSlash ? '_' : ch;
  }
  return out;
}

}  // namespace

int exportedTextureCount(const Workspace& ws) {
  int highest = 0;
  for (int s = 0; s < ws.scenes.sceneCount; ++s) {
    const Scene& scene = ws.scenes.scenes[s];
    for (int i = 0; i < scene.objectCount; ++i)
      highest = std::max<int>(highest, scene.objects[i].texture);
  }
  for (int m = 0; m <= highestMaterial(ws.scenes); ++m) {
    const Material& mat = ws.materials.materials[m];
    highest = std::max({highest, mat.displaceMap, int{mat.stage1Texture}, int{mat.stage2Texture}});
  }
  // A map index outside the texture table names no slot to export.
  return std::min(highest, kTextureSlotCount - 1) + 1;
}

std::string writeHeader(const Workspace& ws) {
  const TextureStore& store = ws.textures.store;
  const int count = exportedTextureCount(ws);
  std::string out = "unsigned char tdt[]={";
  int operations = 0;
  for (int t = 0; t < count; ++t) {
    // The slot being edited is exported as it stands, with its whole list.
    const TextureSlot slot = store.storedSlot(t);
    put(out, slot.commandCount);
    put(out, slot.kind);
    put(out, slot.size / 32);
    for (int k = 1; k < slot.commandCount && k < kCommandEntryCount; ++k) {
      const TextureCommand& c = slot.commands[k];
      put(out, c.operation);
      if (++operations % 5 == 0) out += '\n';
      const bool known = c.operation >= 0 && c.operation < kOperationTableSize;
      for (int j = 0; j < (known ? kFactoryOperations[c.operation].paramCount : 0); ++j) {
        put(out, c.params[j]);
      }
      if (c.operation == kOpDrwTxt) {
        // Up to and including the terminating zero; a full 32-character field has none.
        for (int ch = 0; ch < kCommandTextCapacity; ++ch) {
          put(out, static_cast<signed char>(c.text[ch]));
          if (c.text[ch] == '\0') break;
        }
      }
    }
  }
  out += "0};\n\nint textures_count=" + std::to_string(count) + ";\n\nint tnp[]={";
  for (int op = 0; op < kExecutableOperationCount; ++op)
    put(out, kFactoryOperations[op].paramCount);
  out += "0};\n\nunsigned char track_data[]={";
  const auto* bytes = reinterpret_cast<const uint8_t*>(ws.track.rows.data());
  for (int b = 0; b < (kPlayedRows - 1) * 5; ++b) put(out, bytes[b]);
  out += "0};\n\nunsigned char materials[]={";
  for (int m = 0; m < 255; ++m) {
    Material material = ws.materials.materials[m];
    const std::string name = commentSafe(material.name.data());
    std::fill(material.name.begin(), material.name.end(), '\0');
    std::copy_n(name.begin(), std::min(name.size(), material.name.size() - 1),
                material.name.begin());
    out += writeMaterialCommentLine(material);
  }
  out += "0};\n\nshort int camera_data[]={" + writeCameraLines(ws.cameras) + "0};\n\n";
  // The clones the frames expanded are blanked in a copy: writing changes nothing.
  SceneTables scenes = ws.scenes;
  resetClones(scenes);
  out += "//fontname:[" + commentSafe(ws.fontFileName) + "]\n";
  out += "short int geo[]={" + writeSceneArrays(scenes);
  return out;
}

}  // namespace wf
