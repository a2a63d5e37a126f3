/*
 * Feeds a Music to an SDL audio device and keeps time by it. SDL calls fill for each block; fill
 * renders it and publishes the music's time with the moment of the call, and playedSeconds works
 * out from the last such note what is heard now. The device opens paused, so start must be called
 * before anything is rendered.
 */
#include "intro/sound_output.h"

#include <time.h>

namespace wf::intro {

namespace {
// The C library's monotonic clock: the intro links no C++ runtime library for std::chrono.
int64_t nowNs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}
}  // namespace

std::unique_ptr<SoundOutput> SoundOutput::open(Music& music) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  std::unique_ptr<SoundOutput> output(new SoundOutput(music));
  SDL_AudioSpec wanted{}, obtained{};
  wanted.freq = kReplayRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  wanted.callback = &SoundOutput::fill;
  // SDL keeps this bare address for fill, so the object must stay in one place until its
  // destructor closes the device.
  wanted.userdata = output.get();
  output->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (output->device_ == 0) return nullptr;
  output->latency_ = static_cast<double>(obtained.samples) / obtained.freq;
  return output;
}

SoundOutput::~SoundOutput() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SoundOutput::start() {
  SDL_PauseAudioDevice(device_, 0);
}

double SoundOutput::playedSeconds() const {
  return clock_.heardSeconds(nowNs(), latency_);
}

void SoundOutput::fill(void* self, Uint8* stream, int bytes) {
  auto& output = *static_cast<SoundOutput*>(self);
  // A stereo frame is two floats, 8 bytes: a block of 8192 bytes is 1024 frames.
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  output.music_.render(reinterpret_cast<float*>(stream), frames);
  output.clock_.publish(
      {output.music_.playedSeconds(), static_cast<double>(frames) / kReplayRate, nowNs()});
  output.finished_.store(output.music_.finished());
}

}  // namespace wf::intro
