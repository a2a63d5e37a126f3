#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <string>

#include "render/gl_device.h"

namespace wf {

namespace {

// The surfaceless display every device of the process shares: initialised by the first device and
// terminated once, at exit, after the last device is gone (terminating it with one device would
// take the contexts of all the others with it).
class SharedDisplay {
 public:
  static SharedDisplay& instance() {
    static SharedDisplay shared;
    return shared;
  }
  EGLDisplay display() const { return display_; }
  const std::string& problem() const { return problem_; }

 private:
  SharedDisplay() {
    const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
      problem_ = "EGL has no platform displays (eglGetPlatformDisplayEXT is missing)";
      return;
    }
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
      problem_ = "no surfaceless EGL display (is Mesa installed?)";
      return;
    }
    display_ = display;
  }
  ~SharedDisplay() {
    if (display_ != EGL_NO_DISPLAY) eglTerminate(display_);
  }

  EGLDisplay display_ = EGL_NO_DISPLAY;
  std::string problem_;
};

// A context of its own on the shared display, drawing into no surface: the device's back buffer
// is a framebuffer object.
class EglContext final : public GlContext {
 public:
  EglContext(EGLDisplay display, EGLContext context) : display_(display), context_(context) {}
  ~EglContext() override {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    // The display is shared by every context of the process and released once, at exit.
  }
  void makeCurrent() override {
    if (eglGetCurrentContext() != context_) {
      eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    }
  }

 private:
  EGLDisplay display_;
  EGLContext context_;
};

}  // namespace

Outcome<std::unique_ptr<Device>> createGlDevice() {
  const SharedDisplay& shared = SharedDisplay::instance();
  EGLDisplay display = shared.display();
  if (display == EGL_NO_DISPLAY) return {Result::failure(shared.problem()), nullptr};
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
  return {Result::success(), createGlDeviceIn(std::make_unique<EglContext>(display, context))};
}

}  // namespace wf
