#pragma once
// Where "LoadTGA" may read from. The file name comes from the slot's name, which arrives inside
// scripts and packs from anywhere, so only a plain relative name without ".." is accepted, and
// only inside the folders the application allows.

#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.h"
#include "texgen/texture_generator.h"

namespace wf {

// The file to read, or why there is none.
Outcome<std::filesystem::path> findTgaFile(const TextureGenerator& gen, std::string_view name);

}  // namespace wf
