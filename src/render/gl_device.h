#pragma once
// The device on OpenGL's compatibility profile, in a context of its own made through EGL on
// Mesa's surfaceless platform: no window or X server is needed, so the editor, the CLI and the
// tests share one path. The back buffer is a framebuffer object.

#include <memory>
#include <string>

#include "base/result.h"
#include "render/device.h"

namespace wf {

// Creates a device with an OpenGL context of its own, or says why none can be had. Devices make
// their context current themselves before they draw, so several can live in one process.
Outcome<std::unique_ptr<Device>> createGlDevice();

}  // namespace wf
