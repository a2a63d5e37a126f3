#pragma once
// The material table: how an object's surface takes light and which further textures it layers.

#include <array>
#include <cstdint>

namespace wf {

inline constexpr int kMaterialCount = 256;

struct Color4 {
  float r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Color4&) const = default;
};

struct Material {
  Color4 diffuse, ambient, specular, emissive;
  float power = 255.0f;
  std::array<char, 100> name{};
  int32_t displaceMap = 1;  // the texture the landscape generators read heights from
  int32_t displaceDepth = 0;
  uint8_t stage1Type = 0, stage1Texture = 0;
  uint8_t stage2Type = 0, stage2Texture = 0;
  bool operator==(const Material&) const = default;
};

struct MaterialTable {
  MaterialTable() { materials[255].displaceMap = 0; }
  std::array<Material, kMaterialCount> materials{};
  uint8_t current = 0;
};

}  // namespace wf
