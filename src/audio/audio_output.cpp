/*
 * Opens an SDL audio device, falling back to the dummy driver, and mixes the channels' sources
 * into each block the device asks for. SDL calls fill() on its own thread with the object's
 * address, while play() swaps sources on the caller's thread; the device lock keeps the two apart.
 * Blocks are requested only once open() has unpaused the device, and the destructor closes it
 * before the sources are released.
 */
#include "audio/audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace wf::audio {

namespace {

constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;  // 23 ms: the delay between the picture and the sound

// No changes are allowed, so SDL converts for hardware that differs and fill() can count on 16-bit
// stereo at kOutputRate.
uint32_t openDevice(SDL_AudioSpec& want) {
  SDL_AudioSpec have;
  return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

}  // namespace

Outcome<std::unique_ptr<AudioOutput>> AudioOutput::open() {
  std::unique_ptr<AudioOutput> out(new AudioOutput);
  SDL_AudioSpec want{};
  want.freq = kOutputRate;
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  want.samples = kBufferFrames;
  want.callback = &AudioOutput::fill;
  // The object lives on the heap, so this address still holds after the owning pointer is moved to
  // the caller.
  want.userdata = out.get();

  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    out->device_ = openDevice(want);
    // SDL picks its driver at init, so the subsystem has to go down before the dummy one can be
    // chosen.
    if (out->device_ == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (out->device_ == 0) {
    // No sound device: the dummy driver keeps time without one.
    const std::string why = SDL_GetError();
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initialised) out->device_ = openDevice(want);
    if (out->device_ == 0) {
      if (initialised) SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return {Result::failure("no sound output: " + why + "; " + SDL_GetError()), nullptr};
    }
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  out->driver_ = driver ? driver : "";
  SDL_PauseAudioDevice(out->device_, 0);
  return {Result::success(), std::move(out)};
}

AudioOutput::~AudioOutput() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::play(Channel channel, std::shared_ptr<AudioSource> source) {
  SDL_LockAudioDevice(device_);
  sources_[channel].swap(source);
  SDL_UnlockAudioDevice(device_);
  // `source` now holds the one that played: it goes here, on the caller's thread.
}

void AudioOutput::fill(void* self, uint8_t* stream, int bytes) {
  auto& out = *static_cast<AudioOutput*>(self);
  auto* mixed = reinterpret_cast<int16_t*>(stream);
  const auto samples = static_cast<std::size_t>(bytes) / sizeof(int16_t);
  const std::size_t frames = samples / kChannels;
  std::memset(stream, 0, static_cast<std::size_t>(bytes));
  if (out.mixBuffer_.size() < samples) out.mixBuffer_.resize(samples);
  bool first = true;
  for (const std::shared_ptr<AudioSource>& source : out.sources_) {
    if (!source) continue;
    if (first) {
      // One source plays as it is: a preview reaches the output sample for sample.
      source->render(mixed, frames);
      first = false;
      continue;
    }
    std::fill_n(out.mixBuffer_.begin(), samples, int16_t{0});
    // render() counts frames and the loop counts values: 1024 frames are 2048 values.
    const std::size_t filled = source->render(out.mixBuffer_.data(), frames) * kChannels;
    for (std::size_t i = 0; i < filled; ++i) {
      // The sum is an int, so 30000 + 10000 is held at 32767 instead of wrapping to a negative
      // value.
      mixed[i] = static_cast<int16_t>(std::clamp(mixed[i] + out.mixBuffer_[i], -32768, 32767));
    }
  }
}

}  // namespace wf::audio
