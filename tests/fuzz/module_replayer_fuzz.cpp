// Damaged, cut and oversized module files through the intro's own replayer: opened or refused,
// and played for up to a few seconds, nothing is read outside the file and every value heard
// stays a number.
#include <cmath>
#include <cstdlib>
#include <span>
#include <vector>

#include "intro/module_replayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A low rate plays more rows, ticks and effects per frame rendered.
  constexpr int kRate = 4000;
  std::unique_ptr<wf::intro::ModuleReplayer> replayer =
      wf::intro::ModuleReplayer::open(std::span<const uint8_t>(data, size), kRate);
  if (!replayer) return 0;
  std::vector<float> out(2 * 1000);
  for (int block = 0; block < 20 && !replayer->finished(); ++block) {
    replayer->render(out.data(), 1000);
    for (float v : out) {
      if (!std::isfinite(v)) std::abort();
    }
  }
  return 0;
}
