// The intro: full screen at the desktop's size, the 640 x 480 picture scaled at its shape with
// black bars, textures made at start, the track from row 0 with the music. Esc, closing the window
// or the end of the music (of the track, without music) ends it; without a sound output the music
// still ends it, unheard, when it would have ended.

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "intro/intro_workspace.h"
#include "intro/music.h"
#include "intro/sound_output.h"
#include "render/frame_renderer.h"
#include "render/gl_device.h"
#include "timeline/track.h"

namespace {

// The window's context: the device draws its frames in it and shows them through it. It lasts
// as long as the process.
class WindowContext final : public wf::GlContext {
 public:
  WindowContext(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
  void makeCurrent() override {
    if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
  }

 private:
  SDL_Window* window_;
  SDL_GLContext context_;
};

int fail(const char* what) {
  std::fprintf(stderr, "intro: %s: %s\n", what, SDL_GetError());
  SDL_Quit();
  return 1;
}

}  // namespace

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("no video");
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  // Made at the desktop's size from the start: without a window manager nothing would resize it.
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return fail("no display");
  SDL_Window* window =
      SDL_CreateWindow("intro", 0, 0, desktop.w, desktop.h,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
  if (!window) return fail("no window");
  SDL_GLContext gl = SDL_GL_CreateContext(window);
  if (!gl) return fail("no OpenGL compatibility context");
  SDL_GL_SetSwapInterval(1);
  SDL_ShowCursor(SDL_DISABLE);
  // What the intro makes lives until the process ends and is never torn down: the exit returns
  // its memory and OpenGL names, SDL_Quit closes the window and the sound device, and the code
  // that would free each piece in turn would only add bytes.
  wf::Device& device = *wf::createGlDeviceIn(std::make_unique<WindowContext>(window, gl)).release();
  wf::Workspace& ws = *wf::intro::introWorkspace().release();
  wf::FrameRenderer& renderer = *new wf::FrameRenderer(ws, device);
  renderer.view.clean = true;
  if (wf::intro::kMakeTextures) wf::intro::kMakeTextures(ws, renderer);

  // The music clocks the track while it plays; without it the wall clock does.
  wf::intro::Music* music =
      wf::intro::kOpenMusic
          ? wf::intro::kOpenMusic(wf::intro::introMusic(), wf::intro::kReplayRate).release()
          : nullptr;
  wf::intro::SoundOutput* sound = music ? wf::intro::SoundOutput::open(*music).release() : nullptr;
  if (music && !sound) {
    std::fprintf(stderr, "intro: no sound output (%s): the music is not heard\n", SDL_GetError());
  }
  const double silentEnd = wf::lengthWithoutMusic(ws.track) * 1000;
  ws.track.editedRow = 0;
  ws.tracker.start(ws.trackerTargets(), 0);
  const Uint64 started = SDL_GetTicks64();
  if (sound) sound->start();
  for (bool running = true; running;) {
    for (SDL_Event e; SDL_PollEvent(&e);) {
      if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE)) {
        running = false;
      }
    }
    const double now =
        sound ? sound->playedSeconds() * 1000 : static_cast<double>(SDL_GetTicks64() - started);
    // Without a sound output the music still keeps its time, played into nothing at the wall
    // clock's pace: the intro ends where its music ends, not at the track's last row.
    while (music && !sound && !music->finished() && music->playedSeconds() * 1000 < now) {
      static float unheard[2 * 1024];
      music->render(unheard, 1024);
    }
    if (sound ? sound->finished() : music ? music->finished() : now >= silentEnd) running = false;
    renderer.drawTick(now);
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    // The largest 4:3 rectangle in the middle of the screen.
    const int w = std::min(width, height * wf::kBackBufferWidth / wf::kBackBufferHeight);
    const int h = w * wf::kBackBufferHeight / wf::kBackBufferWidth;
    device.present(width, height, (width - w) / 2, (height - h) / 2, w, h);
    SDL_GL_SwapWindow(window);
  }
  SDL_Quit();
  return 0;
}
