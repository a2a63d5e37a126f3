#pragma once
// The device on OpenGL's compatibility profile. It draws into a framebuffer object of its own (the
// back buffer), in whatever context it is given: a context of its own made through EGL on Mesa's
// surfaceless platform (no window or X server needed, so the editor, the CLI and the tests share
// one path), or the context of a window (the intro).

#include <memory>
#include <string>

#include "base/result.h"
#include "render/device.h"

namespace wf {

// The OpenGL context a device draws in. The device makes it current before every call: another
// device, or a toolkit, may have made its own current since.
class GlContext {
 public:
  virtual ~GlContext() = default;
  virtual void makeCurrent() = 0;
};

std::unique_ptr<Device> createGlDeviceIn(std::unique_ptr<GlContext> context);

// Creates a device with a headless context of its own (EGL), or says why none can be had. Devices
// make their context current themselves before they draw, so several can live in one process.
Outcome<std::unique_ptr<Device>> createGlDevice();

}  // namespace wf
