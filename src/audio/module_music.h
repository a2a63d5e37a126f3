#pragma once
// Module music (MOD, XM, S3M, IT and the other formats libopenmpt reads) played on the sound
// output for the tracker. The position is written by the audio thread as it renders and read by
// the frame loop without waiting for it.

#include <memory>

#include "audio/audio_output.h"
#include "audio/module_file.h"
#include "timeline/music_player.h"

namespace wf::audio {

class ModuleMusic : public MusicPlayer {
 public:
  explicit ModuleMusic(AudioOutput& output) : output_(output) {}
  ~ModuleMusic() override;

  // The editor's sounds go into the samples made from them, from the next play on.
  void setModuleBytes(ModuleBytes withSounds) { withSounds_ = std::move(withSounds); }
  const ModuleBytes& moduleBytes() const { return withSounds_; }
  Result play(const std::filesystem::path& file, double fromSeconds) override;
  void stop() override;
  std::optional<Position> position() const override;
  // The music played to its end (and is silent since).
  bool finished() const;
  // How far the music has been heard, in seconds: the clock a player follows so that picture and
  // sound cannot drift apart. It moves smoothly between the audio thread's blocks.
  double playedSeconds() const;

  class Stream;

 private:
  AudioOutput& output_;
  std::shared_ptr<Stream> stream_;
  ModuleBytes withSounds_;
};

}  // namespace wf::audio
