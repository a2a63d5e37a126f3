#include "intro/sound_output.h"

namespace wf::intro {

std::unique_ptr<SoundOutput> SoundOutput::open(Music& music) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  std::unique_ptr<SoundOutput> output(new SoundOutput(music));
  SDL_AudioSpec wanted{};
  wanted.freq = kReplayRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  wanted.callback = &SoundOutput::fill;
  wanted.userdata = output.get();
  output->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (output->device_ == 0) return nullptr;
  return output;
}

SoundOutput::~SoundOutput() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SoundOutput::start() {
  SDL_PauseAudioDevice(device_, 0);
}

void SoundOutput::fill(void* self, Uint8* stream, int bytes) {
  auto& output = *static_cast<SoundOutput*>(self);
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  output.music_.render(reinterpret_cast<float*>(stream), frames);
  output.played_.store(static_cast<long long>(output.music_.playedSeconds() * kReplayRate));
  output.finished_.store(output.music_.finished());
}

}  // namespace wf::intro
