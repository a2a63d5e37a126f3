#pragma once
// The intro's sound: its music through SDL's audio device. The music's own played time clocks
// the track, as in the editor's full-screen player: taken from the last block handed to the
// device and moved on by the time since, less the device's buffer, so frames step evenly.

#include <SDL2/SDL.h>

#include <atomic>
#include <memory>

#include "base/published_clock.h"
#include "intro/music.h"

namespace wf::intro {

class SoundOutput {
 public:
  // Null when there is no sound device: the intro then runs on the wall clock, silent.
  static std::unique_ptr<SoundOutput> open(Music& music);
  ~SoundOutput();
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  void start();
  double playedSeconds() const;
  bool finished() const { return finished_.load(); }

 private:
  explicit SoundOutput(Music& music) : music_(music) {}
  static void fill(void* self, Uint8* stream, int bytes);

  Music& music_;
  SDL_AudioDeviceID device_ = 0;
  double latency_ = 0;  // seconds of sound the device holds before it is heard
  PublishedClock clock_;
  std::atomic<bool> finished_{false};
};

}  // namespace wf::intro
