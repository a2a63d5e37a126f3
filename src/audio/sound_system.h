#pragma once
// The editor's sound: one output with the tracker's module music and the sample preview on it.
// Without any output (not even the dummy driver) both are absent and `problem` says why.

#include <memory>
#include <string>

#include "audio/audio_output.h"
#include "audio/module_music.h"
#include "audio/sample_preview.h"

namespace wf::audio {

struct SoundSystem {
  std::unique_ptr<AudioOutput> output;  // declared first: it outlives what plays on it
  std::unique_ptr<ModuleMusic> music;
  std::unique_ptr<SamplePreview> preview;
  std::string problem;

  static SoundSystem open() {
    SoundSystem sound;
    Outcome<std::unique_ptr<AudioOutput>> opened = AudioOutput::open();
    if (!opened.ok) {
      sound.problem = opened.message;
      return sound;
    }
    sound.output = std::move(opened.value);
    sound.music = std::make_unique<ModuleMusic>(*sound.output);
    sound.preview = std::make_unique<SamplePreview>(*sound.output);
    return sound;
  }
};

}  // namespace wf::audio
