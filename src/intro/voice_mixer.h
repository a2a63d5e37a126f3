#pragma once
// The sounding samples of a song: each voice plays one sample at a rate, a volume and a panning
// that the replayer sets once a tick, as libopenmpt plays them by default: eight-tap windowed
// sinc interpolation, volume changes ramped (up over 16 frames, down over 42), forward and
// ping-pong loops and sustain loops, and IT's resonant low-pass filter.

#include <cstdint>
#include <vector>

#include "music/song.h"
#include "music/song_features.h"

namespace wf::intro {

// The features of the song an intro plays, as its build wrote them (kAllSongFeatures outside an
// intro). Each part of the replayer begins with whether the song uses it, so that with the
// constant known at the link the parts a song does not use are left out.
extern const music::SongFeatures kSongFeatures;
inline bool songUses(music::SongPart part) {
  return (kSongFeatures.parts & part) != 0;
}

// A sample made ready to mix: as floats, with room before it and, behind its end or its loop's,
// what the taps read there (the loop's start again, or its end mirrored for ping-pong).
struct MixSample {
  std::vector<float> data;  // kPad zeros, the frames, kPad more
  uint32_t length = 0, loopStart = 0, loopEnd = 0, sustainStart = 0, sustainEnd = 0;
  uint8_t flags = 0;
  static constexpr int kPad = 8;
  const float* frames() const { return data.data() + kPad; }
};

MixSample mixSampleOf(const music::Sample& sample);

struct Voice {
  const MixSample* sample = nullptr;
  bool active = false;
  bool sustained = true;  // the sustain loop plays until the note is released
  bool backwards = false;
  uint64_t position = 0;  // frames, 32.32 fixed point
  uint64_t step = 0;
  // Gains as heard and where they are going; the ramp reaches the target in rampLeft frames.
  float left = 0, right = 0, targetLeft = 0, targetRight = 0, stepLeft = 0, stepRight = 0;
  int rampLeft = 0;
  bool stopAfterRamp = false;
  // The resonant filter (IT): off when fg is 1 and the feedbacks 0.
  bool filtered = false;
  float fg = 1, fb0 = 0, fb1 = 0, y1 = 0, y2 = 0;

  // New gains from the next frame on; ramps when the voice is already heard, over `frames` when
  // given, else over the ramp of its direction.
  void setGains(float l, float r, bool ramp, int frames = 0);
  // Silenced over the ramp, then freed.
  void fadeOut();
  void setFilter(int cutoff, int resonance, int envelope, int rate);
};

// Adds `frames` stereo frames of the voice into `out`.
void mixVoice(Voice& voice, float* out, int frames);

}  // namespace wf::intro
