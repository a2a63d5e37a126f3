/*
 * Turns pictures and interleaved stereo sound into a finished video file through libavcodec,
 * libavformat and libswscale. VideoEncoder::open picks a container by extension, opens the codecs,
 * then creates a temporary file and writes its header; addPicture and addSound convert their input
 * and pass it to Streams::send, which muxes whatever packets come out. Streams holds all state, so
 * its destructor cleans up after a failure at any stage. finish must come last: it drains both
 * encoders, writes the trailer, closes the file and renames it over the target.
 */
#include "video/video_encoder.h"
#include "base/file_io.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace wf::video {

namespace {

struct Container {
  const char* extension;
  const char* format;
  const char* videoCodec;
  const char* audioCodec;
};

// Another row needs more than this table: openVideoCodec gives every encoder but libx264 the VP9
// options, openAudioCodec gives every encoder but aac 128 kbit/s, and the failure text in open
// lists the extensions.
constexpr Container kContainers[] = {
    {".mp4", "mp4", "libx264", "aac"},
    {".mkv", "matroska", "libx264", "aac"},
    {".webm", "webm", "libvpx-vp9", "libopus"},
};

// Compares in lower case, so "Clip.MP4" matches ".mp4". The pointer leads into the constant table
// and needs no freeing; it is null for an unlisted or absent extension.
const Container* findContainer(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const Container& c : kContainers) {
    if (extension == c.extension) return &c;
  }
  return nullptr;
}

std::string ffmpegError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

Result failed(const std::string& what, int code) {
  return Result::failure(what + ": " + ffmpegError(code));
}

}  // namespace

const char* containerFor(const std::filesystem::path& file) {
  const Container* c = findContainer(file);
  return c ? c->format : "";
}

struct VideoEncoder::Streams {
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  AVStream* videoStream = nullptr;
  AVStream* audioStream = nullptr;
  SwsContext* scaler = nullptr;
  AVFrame* picture = nullptr;
  AVFrame* sound = nullptr;
  AVPacket* packet = nullptr;
  int sourceWidth = 0, sourceHeight = 0;
  // Both are timestamps in units of their codec's time_base: pictures counted in frame durations,
  // sound in samples per channel.
  int64_t nextPicture = 0, nextSample = 0;
  int audioFrameSize = 0;
  std::vector<int16_t> pending;  // stereo frames waiting for a whole audio frame
  std::filesystem::path target, temporary;
  std::optional<std::filesystem::perms> keptMode;    // of the file the video replaces
  std::unique_ptr<RemovedOnSignal> removedOnSignal;  // a killed export leaves no temporary file
  bool fileOpen = false, finished = false;

  // Also runs on a half-opened encoder: the FFmpeg free functions accept null. The file is closed
  // first because its handle sits in `format`, and removed only after that. The two streams belong
  // to `format` and go with it.
  ~Streams() {
    if (fileOpen) avio_closep(&format->pb);
    if (!finished && !temporary.empty()) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
    }
    av_packet_free(&packet);
    av_frame_free(&picture);
    av_frame_free(&sound);
    sws_freeContext(scaler);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    avformat_free_context(format);
  }

  // Sends `frame` (null: the end) to `codec` and writes what comes out.
  Result send(AVCodecContext* codec, AVStream* stream, const AVFrame* frame) {
    // A null frame puts the codec into draining, after which it takes no more frames.
    int code = avcodec_send_frame(codec, frame);
    if (code < 0) return failed("encoding", code);
    while (true) {
      code = avcodec_receive_packet(codec, packet);
      // EAGAIN means the codec wants more input, EOF that draining is complete. Reading until one
      // of them leaves room for the next frame to be accepted. One frame may yield no packet or
      // several.
      if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return Result::success();
      if (code < 0) return failed("encoding", code);
      // The muxer may have chosen another time base when the header was written. Picture 3 at 60
      // fps has time 3 in units of 1/60 s, which becomes 50 in a stream counting milliseconds.
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // Takes over the packet's data and leaves the packet blank, so the same one serves the next
      // round. It may hold packets back to interleave sound and pictures by time.
      code = av_interleaved_write_frame(format, packet);
      if (code < 0) return failed("writing " + target.string(), code);
    }
  }

  // One audio frame of `frames` stereo frames from the start of `pending`.
  Result sendSound(int frames) {
    // The encoder may still refer to the samples of the previous call; this gives the frame a
    // buffer of its own before it is overwritten.
    int code = av_frame_make_writable(sound);
    if (code < 0) return failed("audio frame", code);
    // `frames` must not exceed audioFrameSize, the size the buffer was allocated for.
    sound->nb_samples = frames;
    const int16_t* in = pending.data();
    switch (audio->sample_fmt) {
      // Planar: each channel has its own array, so the pairs are split. Dividing by 32768 maps
      // -32768 to -1.0 and 32767 to just under 1.0.
      case AV_SAMPLE_FMT_FLTP: {
        auto* left = reinterpret_cast<float*>(sound->data[0]);
        auto* right = reinterpret_cast<float*>(sound->data[1]);
        for (int i = 0; i < frames; ++i) {
          left[i] = static_cast<float>(in[2 * i]) / 32768.0f;
          right[i] = static_cast<float>(in[2 * i + 1]) / 32768.0f;
        }
        break;
      }
      case AV_SAMPLE_FMT_FLT: {
        auto* out = reinterpret_cast<float*>(sound->data[0]);
        for (int i = 0; i < 2 * frames; ++i) out[i] = static_cast<float>(in[i]) / 32768.0f;
        break;
      }
      // Interleaved 16-bit, the one other format openAudioCodec selects, has the layout of
      // `pending` already.
      default:
        std::copy_n(in, 2 * frames, reinterpret_cast<int16_t*>(sound->data[0]));
    }
    sound->pts = nextSample;
    nextSample += frames;
    // The samples leave `pending` before the send, so a failed send does not put them back.
    pending.erase(pending.begin(), pending.begin() + 2 * frames);
    return send(audio, audioStream, sound);
  }
};

namespace {

Result openVideoCodec(VideoEncoder::Streams& s, const Container& c, const VideoFormat& f) {
  const AVCodec* codec = avcodec_find_encoder_by_name(c.videoCodec);
  if (!codec) {
    return Result::failure(std::string("the FFmpeg libraries here have no ") + c.videoCodec +
                           " encoder");
  }
  s.video = avcodec_alloc_context3(codec);
  // The bound on numerator and denominator leaves room for broadcast rates such as 60000/1001. At
  // 60 fps the rate is 60/1 and the time base 1/60, so a picture's number is its timestamp.
  const AVRational rate = av_d2q(f.fps, 1'001'000);
  s.video->width = f.width;
  s.video->height = f.height;
  s.video->time_base = av_inv_q(rate);
  s.video->framerate = rate;
  s.video->pix_fmt = AV_PIX_FMT_YUV420P;
  // A key picture at least every two seconds: 120 pictures at 60 fps. Below 0.5 fps the product
  // truncates to 0, hence the minimum of 1.
  s.video->gop_size = std::max(1, static_cast<int>(2 * f.fps));
  // Such containers keep the codec headers once, outside the packets. The flag has to be set
  // before avcodec_open2, which produces those headers.
  if (s.format->oformat->flags & AVFMT_GLOBALHEADER) s.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  AVDictionary* options = nullptr;
  if (std::string(c.videoCodec) == "libx264") {
    av_dict_set(&options, "preset", "veryfast", 0);
    av_dict_set(&options, "crf", "18", 0);
  } else {
    // VP9 at a speed that keeps up with the frames.
    s.video->bit_rate = 0;
    av_dict_set(&options, "deadline", "realtime", 0);
    av_dict_set(&options, "cpu-used", "8", 0);
    av_dict_set(&options, "row-mt", "1", 0);
    // Together with the zero bit rate above, this asks libvpx for constant quality instead of a
    // target rate.
    av_dict_set(&options, "crf", "30", 0);
  }
  const int code = avcodec_open2(s.video, codec, &options);
  // avcodec_open2 leaves the options it did not recognise in the dictionary, so it is freed on
  // success and failure alike.
  av_dict_free(&options);
  if (code < 0) return failed(std::string("opening the ") + c.videoCodec + " encoder", code);
  s.videoStream = avformat_new_stream(s.format, nullptr);
  // Copied after opening, since only then do the parameters include the codec headers.
  avcodec_parameters_from_context(s.videoStream->codecpar, s.video);
  s.videoStream->time_base = s.video->time_base;
  s.videoStream->avg_frame_rate = rate;

  s.scaler = sws_getContext(f.sourceWidth, f.sourceHeight, AV_PIX_FMT_BGRA, f.width, f.height,
                            AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
  s.picture = av_frame_alloc();
  s.picture->format = AV_PIX_FMT_YUV420P;
  s.picture->width = f.width;
  s.picture->height = f.height;
  if (!s.scaler || av_frame_get_buffer(s.picture, 0) < 0) {
    return Result::failure("no memory for the pictures");
  }
  return Result::success();
}

Result openAudioCodec(VideoEncoder::Streams& s, const Container& c) {
  const AVCodec* codec = avcodec_find_encoder_by_name(c.audioCodec);
  if (!codec) {
    return Result::failure(std::string("the FFmpeg libraries here have no ") + c.audioCodec +
                           " encoder");
  }
  s.audio = avcodec_alloc_context3(codec);
  s.audio->sample_rate = kAudioRate;
  av_channel_layout_default(&s.audio->ch_layout, 2);
  s.audio->sample_fmt = AV_SAMPLE_FMT_NONE;
  // The encoder's own order decides among the three formats sendSound can fill. A null or
  // unsuitable list leaves NONE, which is reported below.
  for (const AVSampleFormat* f = codec->sample_fmts; f && *f != AV_SAMPLE_FMT_NONE; ++f) {
    if (*f == AV_SAMPLE_FMT_FLTP || *f == AV_SAMPLE_FMT_FLT || *f == AV_SAMPLE_FMT_S16) {
      s.audio->sample_fmt = *f;
      break;
    }
  }
  if (s.audio->sample_fmt == AV_SAMPLE_FMT_NONE) {
    return Result::failure(std::string("the ") + c.audioCodec + " encoder takes no usable format");
  }
  s.audio->bit_rate = std::string(c.audioCodec) == "aac" ? 192'000 : 128'000;
  s.audio->time_base = {1, kAudioRate};
  if (s.format->oformat->flags & AVFMT_GLOBALHEADER) s.audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  const int code = avcodec_open2(s.audio, codec, nullptr);
  if (code < 0) return failed(std::string("opening the ") + c.audioCodec + " encoder", code);
  s.audioStream = avformat_new_stream(s.format, nullptr);
  avcodec_parameters_from_context(s.audioStream->codecpar, s.audio);
  s.audioStream->time_base = s.audio->time_base;
  // An encoder that reports 0 sets no fixed frame size, so 1024 is used.
  s.audioFrameSize = s.audio->frame_size > 0 ? s.audio->frame_size : 1024;

  s.sound = av_frame_alloc();
  s.sound->format = s.audio->sample_fmt;
  s.sound->sample_rate = kAudioRate;
  s.sound->nb_samples = s.audioFrameSize;
  av_channel_layout_copy(&s.sound->ch_layout, &s.audio->ch_layout);
  if (av_frame_get_buffer(s.sound, 0) < 0) return Result::failure("no memory for the sound");
  return Result::success();
}

}  // namespace

Outcome<std::unique_ptr<VideoEncoder>> VideoEncoder::open(const std::filesystem::path& file,
                                                          const VideoFormat& format) {
  const Container* container = findContainer(file);
  if (!container) {
    return {
        Result::failure("cannot tell the video format: the name should end in .mp4, .mkv or .webm"),
        nullptr};
  }
  // The libraries' progress notes are not for the user; failures come back as results.
  av_log_set_level(AV_LOG_ERROR);
  // From here each early return destroys the encoder, and with it all that was opened so far.
  std::unique_ptr<VideoEncoder> encoder(new VideoEncoder);
  encoder->streams_ = std::make_unique<Streams>();
  Streams& s = *encoder->streams_;
  s.sourceWidth = format.sourceWidth;
  s.sourceHeight = format.sourceHeight;
  // As every save: a link is written through, a file replaced keeps its mode, and what is no
  // regular file (a pipe, a device) is refused, since a video is finished by seeking back in it.
  std::error_code status;
  s.target = std::filesystem::is_symlink(file, status)
                 ? std::filesystem::weakly_canonical(file, status)
                 : file;
  const std::filesystem::file_status existing = std::filesystem::status(s.target, status);
  if (std::filesystem::exists(existing) && !std::filesystem::is_regular_file(existing)) {
    return {Result::failure(file.string() + " is no regular file: a video is written to a file"),
            nullptr};
  }
  if (std::filesystem::exists(existing)) s.keptMode = existing.permissions();
  s.temporary = temporaryBeside(s.target);
  // Registered before avio_open creates the file, so there is no moment when it exists
  // unregistered.
  s.removedOnSignal = std::make_unique<RemovedOnSignal>(s.temporary);
  int code =
      avformat_alloc_output_context2(&s.format, nullptr, container->format, s.temporary.c_str());
  if (code < 0) return {failed("the " + std::string(container->format) + " container", code), {}};
  // The codecs need `format` for its flags and streams, and the header below needs every stream to
  // be present.
  Result opened = openVideoCodec(s, *container, format);
  if (opened.ok && format.withAudio) opened = openAudioCodec(s, *container);
  if (!opened.ok) return {opened, nullptr};
  s.packet = av_packet_alloc();
  code = avio_open(&s.format->pb, s.temporary.c_str(), AVIO_FLAG_WRITE);
  if (code < 0) return {failed("cannot write in " + file.parent_path().string(), code), nullptr};
  s.fileOpen = true;
  code = avformat_write_header(s.format, nullptr);
  if (code < 0) return {failed("writing " + file.string(), code), nullptr};
  return {Result::success(), std::move(encoder)};
}

VideoEncoder::~VideoEncoder() = default;

Result VideoEncoder::addPicture(const uint32_t* words) {
  Streams& s = *streams_;
  const int code = av_frame_make_writable(s.picture);
  if (code < 0) return failed("picture", code);
  // On a little-endian machine a word 0xAARRGGBB lies in memory as B, G, R, A, the order the
  // scaler was set up for. A row of 640 pictures' words takes 2560 bytes.
  const auto* source = reinterpret_cast<const uint8_t*>(words);
  const int stride = 4 * s.sourceWidth;
  // Scales and converts into the frame's own buffer, so `words` is not needed after the return.
  sws_scale(s.scaler, &source, &stride, 0, s.sourceHeight, s.picture->data, s.picture->linesize);
  s.picture->pts = s.nextPicture++;
  return s.send(s.video, s.videoStream, s.picture);
}

Result VideoEncoder::addSound(const int16_t* stereo, std::size_t frames) {
  Streams& s = *streams_;
  if (!s.audio) return Result::success();
  s.pending.insert(s.pending.end(), stereo, stereo + 2 * frames);
  // With frames of 1024, a call with 2500 sends two and leaves 452 for the next call or finish().
  while (s.pending.size() >= 2 * static_cast<std::size_t>(s.audioFrameSize)) {
    Result sent = s.sendSound(s.audioFrameSize);
    if (!sent.ok) return sent;
  }
  return Result::success();
}

Result VideoEncoder::finish() {
  Streams& s = *streams_;
  if (s.audio && !s.pending.empty()) {
    // The last audio frame may be short; the encoder pads it.
    Result sent = s.sendSound(static_cast<int>(s.pending.size() / 2));
    if (!sent.ok) return sent;
  }
  // Each encoder may still hold delayed packets; they must be written before the trailer completes
  // the file.
  Result flushed = s.send(s.video, s.videoStream, nullptr);
  if (flushed.ok && s.audio) flushed = s.send(s.audio, s.audioStream, nullptr);
  if (!flushed.ok) return flushed;
  int code = av_write_trailer(s.format);
  if (code < 0) return failed("writing " + s.target.string(), code);
  code = avio_closep(&s.format->pb);
  // Cleared before the result is looked at: avio_closep gives up the handle even when it fails,
  // and the destructor must not close it again.
  s.fileOpen = false;
  if (code < 0) return failed("writing " + s.target.string(), code);
  std::error_code error;
  // Set before the rename, so that the new file already has the mode when it appears under the
  // target's name.
  if (s.keptMode) std::filesystem::permissions(s.temporary, *s.keptMode, error);
  std::filesystem::rename(s.temporary, s.target, error);
  if (error)
    return Result::failure("cannot put " + s.target.string() + " in place: " + error.message());
  // Until this is set, the destructor removes the temporary file, which covers every failure
  // above.
  s.finished = true;
  return Result::success();
}

}  // namespace wf::video
