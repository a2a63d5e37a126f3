#pragma once
// The device on OpenGL's compatibility profile, in a context of its own made through EGL on
// Mesa's surfaceless platform: no window or X server is needed, so the editor, the CLI and the
// tests share one path. The back buffer is a framebuffer object.

#include <memory>
#include <string>

#include "render/device.h"

namespace wf {

// Creates the device, or returns null and says why in `error`.
std::unique_ptr<Device> createGlDevice(std::string& error);

}  // namespace wf
