/*
 * Turns the workspace's demo into a video file. start() checks the settings, opens music and
 * encoder and sets the tracker to row 0 at time 0. Each step() renders one picture on the caller's
 * thread and queues a job that encodes it with its share of the sound. finish() must come after
 * the last step: it waits for the queue, adds the remaining sound and closes the file.
 */
#include "video/demo_export.h"

#include <cmath>

#include "audio/module_file.h"
#include "render/textures_on_device.h"
#include "timeline/track.h"
#include "workspace/texture_regeneration.h"

namespace wf::video {

Outcome<std::unique_ptr<DemoExport>> DemoExport::start(Workspace& ws, Device& device,
                                                       const std::filesystem::path& packFolder,
                                                       const ExportSettings& settings) {
  auto refused = [](std::string message) {
    return Outcome<std::unique_ptr<DemoExport>>{Result::failure(std::move(message)), nullptr};
  };
  // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
  if (!(settings.fps > 0 && settings.fps <= 240)) return refused("the frame rate must be 1 to 240");
  if (settings.scale < 1 || settings.scale > 4) return refused("the scale must be 1 to 4");
  if (*containerFor(settings.output) == '\0') {
    return refused("cannot tell the video format: the name should end in .mp4, .mkv or .webm");
  }
  // The constructor is private, so make_unique cannot reach it; a refusal further down frees the
  // object.
  std::unique_ptr<DemoExport> e(new DemoExport(ws, device));
  if (settings.music) {
    const std::filesystem::path music = soundFilePath(ws.track, packFolder);
    if (music.empty()) {
      return refused("the pack names no music file (export without it with --no-music)");
    }
    Outcome<std::unique_ptr<audio::ModuleRendering>> rendering =
        audio::ModuleRendering::open(music, kAudioRate, settings.seconds, audio::withSoundsOf(ws));
    if (!rendering.ok) return refused(rendering.message + " (export without it with --no-music)");
    e->music_ = std::move(rendering.value);
    // The rendering's own length counts from here, which also settles a negative settings.seconds.
    e->seconds_ = e->music_->seconds();
  } else {
    if (settings.seconds <= 0) return refused("without music, the video's length must be given");
    e->seconds_ = settings.seconds;
  }
  e->fps_ = settings.fps;
  // At least one frame: 0.001 s at 60 fps rounds to 0 and becomes 1, while 2.51 s gives 151.
  e->totalFrames_ = std::max(1, static_cast<int>(std::lround(e->seconds_ * settings.fps)));

  VideoFormat format;
  format.width = kBackBufferWidth * settings.scale;
  format.height = kBackBufferHeight * settings.scale;
  format.sourceWidth = kBackBufferWidth;
  format.sourceHeight = kBackBufferHeight;
  format.fps = settings.fps;
  format.withAudio = settings.music;
  Outcome<std::unique_ptr<VideoEncoder>> encoder = VideoEncoder::open(settings.output, format);
  if (!encoder.ok) return refused(encoder.message);
  e->encoder_ = std::move(encoder.value);

  // The picture without the editor's helpers: no gizmos, no sun or lamp meshes.
  e->renderer_.view.clean = true;
  makeTexturesOnTheDevice(ws, e->renderer_, slotsWithCommands(ws.textures.store));
  // The demo as its player starts it: the track from row 0 at time 0.
  ws.track.editedRow = 0;
  ws.tracker.start(ws.trackerTargets(), 0);
  return {Result::success(), std::move(e)};
}

Result DemoExport::step() {
  if (done()) return Result::success();
  // Computed from the frame number, so no rounding adds up: at 60 fps, frame 90 is at 1500 ms.
  renderer_.renderTick(next_ * 1000.0 / fps_);
  ++next_;
  // The sound up to the end of this frame.
  const auto until =
      static_cast<std::size_t>(std::llround(next_ * static_cast<double>(kAudioRate) / fps_));
  // The job owns its picture, so the next renderTick() cannot change it. push() waits while the
  // queue is full.
  return encoding_.push(
      [this, picture = renderer_.picture(), until] { return encode(picture, until); });
}

Result DemoExport::encode(const std::vector<uint32_t>& picture, std::size_t until) {
  const Result added = encoder_->addPicture(picture.data());
  if (!added.ok || !music_) return added;
  return addMusicUntil(until);
}

Result DemoExport::addMusicUntil(std::size_t until) {
  constexpr std::size_t kBlockFrames = 4096;
  // The last picture may end after the music, which has no more frames to give.
  until = std::min(until, music_->frames());
  while (music_->framesDone() < until) {
    const std::size_t count = std::min(kBlockFrames, until - music_->framesDone());
    // Two samples per stereo frame. 10,000 frames go out as 4096, 4096 and 1808.
    block_.resize(2 * count);
    music_->read(block_.data(), count);
    const Result added = encoder_->addSound(block_.data(), count);
    if (!added.ok) return added;
  }
  return Result::success();
}

Result DemoExport::finish() {
  // After this no job runs, so this thread may use the music, the block and the encoder itself.
  const Result encoded = encoding_.drain();
  if (!encoded.ok) return encoded;
  if (music_) {
    const Result added = addMusicUntil(music_->frames());
    if (!added.ok) return added;
  }
  return encoder_->finish();
}

}  // namespace wf::video
