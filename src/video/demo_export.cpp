#include "video/demo_export.h"

#include <cmath>

#include "audio/module_file.h"
#include "timeline/track.h"

namespace wf::video {

Outcome<std::unique_ptr<DemoExport>> DemoExport::start(Workspace& ws, Device& device,
                                                       const std::filesystem::path& packFolder,
                                                       const ExportSettings& settings) {
  auto refused = [](std::string message) {
    return Outcome<std::unique_ptr<DemoExport>>{Result::failure(std::move(message)), nullptr};
  };
  if (!(settings.fps > 0 && settings.fps <= 240)) return refused("the frame rate must be 1 to 240");
  if (settings.scale < 1 || settings.scale > 4) return refused("the scale must be 1 to 4");
  if (*containerFor(settings.output) == '\0') {
    return refused("cannot tell the video format: the name should end in .mp4, .mkv or .webm");
  }
  std::unique_ptr<DemoExport> e(new DemoExport(ws, device));
  if (settings.music) {
    const std::filesystem::path music = soundFilePath(ws.track, packFolder);
    if (music.empty()) {
      return refused("the pack names no music file (export without it with --no-music)");
    }
    Outcome<std::vector<int16_t>> rendered =
        audio::renderModule(music, kAudioRate, settings.seconds);
    if (!rendered.ok) return refused(rendered.message + " (export without it with --no-music)");
    e->music_ = std::move(rendered.value);
    e->seconds_ = static_cast<double>(e->music_.size() / 2) / kAudioRate;
  } else {
    if (settings.seconds <= 0) return refused("without music, the video's length must be given");
    e->seconds_ = settings.seconds;
  }
  e->fps_ = settings.fps;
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
  e->renderer_.uploadAllTextures();
  // The demo as its player starts it: the track from row 0 at time 0.
  ws.track.editedRow = 0;
  ws.tracker.start(ws.trackerTargets(), 0);
  return {Result::success(), std::move(e)};
}

Result DemoExport::step() {
  if (done()) return Result::success();
  renderer_.renderTick(next_ * 1000.0 / fps_);
  Result added = encoder_->addPicture(renderer_.picture().data());
  ++next_;
  if (!added.ok || music_.empty()) return added;
  // The sound up to the end of this frame.
  const auto until = std::min(
      music_.size() / 2,
      static_cast<std::size_t>(std::llround(next_ * static_cast<double>(kAudioRate) / fps_)));
  if (until > soundDone_) {
    added = encoder_->addSound(music_.data() + 2 * soundDone_, until - soundDone_);
    soundDone_ = until;
  }
  return added;
}

Result DemoExport::finish() {
  if (!music_.empty() && soundDone_ < music_.size() / 2) {
    Result added =
        encoder_->addSound(music_.data() + 2 * soundDone_, music_.size() / 2 - soundDone_);
    if (!added.ok) return added;
    soundDone_ = music_.size() / 2;
  }
  return encoder_->finish();
}

}  // namespace wf::video
