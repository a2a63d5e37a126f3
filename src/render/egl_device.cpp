#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <memory>
#include <string>
#include <utility>

#include "render/gl_device.h"

namespace wf {

namespace {

// The surfaceless display the devices of the process share. It is initialised when the first
// device is made and terminated when the last one is gone, while the program runs: every context
// holds it (terminating it under one device would take the contexts of all the others with it).
class SharedDisplay {
 public:
  static Outcome<std::shared_ptr<SharedDisplay>> hold() {
    // Not an owner: the display goes with its last device, not at the program's exit.
    static std::weak_ptr<SharedDisplay> current;
    if (std::shared_ptr<SharedDisplay> held = current.lock()) return {Result::success(), held};
    const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
      return {Result::failure("EGL has no platform displays (eglGetPlatformDisplayEXT is missing)"),
              nullptr};
    }
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
      return {Result::failure("no surfaceless EGL display (is Mesa installed?)"), nullptr};
    }
    auto held = std::make_shared<SharedDisplay>(display);
    current = held;
    return {Result::success(), held};
  }
  explicit SharedDisplay(EGLDisplay display) : display_(display) {}
  ~SharedDisplay() { eglTerminate(display_); }
  SharedDisplay(const SharedDisplay&) = delete;
  SharedDisplay& operator=(const SharedDisplay&) = delete;

  EGLDisplay display() const { return display_; }

 private:
  EGLDisplay display_;
};

// A context of its own on the shared display, drawing into no surface: the device's back buffer
// is a framebuffer object.
class EglContext final : public GlContext {
 public:
  EglContext(std::shared_ptr<SharedDisplay> display, EGLContext context)
      : display_(std::move(display)), context_(context) {}
  ~EglContext() override {
    eglMakeCurrent(display_->display(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_->display(), context_);
  }
  void makeCurrent() override {
    if (eglGetCurrentContext() != context_) {
      eglMakeCurrent(display_->display(), EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    }
  }

 private:
  std::shared_ptr<SharedDisplay> display_;
  EGLContext context_;
};

}  // namespace

Outcome<std::unique_ptr<Device>> createGlDevice() {
  Outcome<std::shared_ptr<SharedDisplay>> shared = SharedDisplay::hold();
  if (!shared.ok) return {Result::failure(shared.message), nullptr};
  EGLDisplay display = shared.value->display();
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_BIT,   EGL_DEPTH_SIZE,  16,
                                     EGL_NONE};
  EGLConfig config;
  EGLint configs = 0;
  if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs == 0 ||
      !eglBindAPI(EGL_OPENGL_API)) {
    return {Result::failure("no OpenGL configuration with a 16-bit depth buffer"), nullptr};
  }
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                      3,
                                      EGL_CONTEXT_MINOR_VERSION,
                                      0,
                                      EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                      EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                      EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT ||
      !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    return {Result::failure("cannot create an OpenGL compatibility context"), nullptr};
  }
  return {Result::success(),
          createGlDeviceIn(std::make_unique<EglContext>(std::move(shared.value), context))};
}

}  // namespace wf
