#pragma once
// Where "LoadTGA" may read from. The file name comes from the slot's name, which arrives inside
// scripts and packs from anywhere, so only a plain relative name without ".." is accepted, and
// only inside the folders the application allows.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "texgen/texture_generator.h"

namespace wf {

struct TgaLookup {
  std::optional<std::filesystem::path> path;
  std::string problem;  // why there is no path
};

TgaLookup findTgaFile(const TextureGenerator& gen, std::string_view name);

}  // namespace wf
