#pragma once
// Music as the intro's sound output plays it. The intro reaches its replayer only through
// kOpenMusic, which the intro's build sets to openModuleMusic when the pack has music and leaves
// empty otherwise, so a silent intro carries no replayer.

#include <cstdint>
#include <memory>
#include <span>

namespace wf::intro {

inline constexpr int kReplayRate = 44100;

class Music {
 public:
  virtual ~Music() = default;
  // Renders `frames` stereo frames (left, right, interleaved, -1 .. 1); after the end, silence.
  virtual void render(float* out, int frames) = 0;
  virtual bool finished() const = 0;
  virtual double playedSeconds() const = 0;
};

using MusicOpener = std::unique_ptr<Music> (*)(std::span<const uint8_t> bytes, int rate);
extern const MusicOpener kOpenMusic;

// The replayer on a song as the intro stores it; null for bytes that are none.
std::unique_ptr<Music> openModuleMusic(std::span<const uint8_t> bytes, int rate);

}  // namespace wf::intro
