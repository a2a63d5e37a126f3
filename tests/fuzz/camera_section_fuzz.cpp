// Damaged camera sections.
#include <string_view>

#include "fuzz_support.h"

// Reads the input into the shared cameras, then writes them out with whatever the reading left
// there.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wf::CameraState& cameras = wf::fuzz::workspace().cameras;
  wf::readCameraSection(cameras, std::string_view(reinterpret_cast<const char*>(data), size));
  wf::writeCameraSection(cameras);
  return 0;
}
