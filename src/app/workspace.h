#pragma once
// All the tables of one open workspace. The editor owns one; each test and each CLI command builds
// its own, so nothing lives in globals.

#include "base/random_generator.h"
#include "texgen/texture_generator.h"

namespace wf {

struct Workspace {
  RandomGenerator random;
  TextureGenerator textures;
};

}  // namespace wf
