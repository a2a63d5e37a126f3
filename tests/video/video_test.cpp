// Videos of the example demo made by `wobbleforge-cli video` and decoded again with the FFmpeg
// libraries: frame count and duration from --fps and --seconds, a sound stream of the right
// length, a picture close to the CLI's own render of the same moment, and the refusals.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "audio/test_module.h"
#include "base/file_io.h"
#include "pack/complex_pack.h"
#include "test_folder.h"
#include "texgen/texture_operations.h"

namespace wf {
namespace {

namespace fs = std::filesystem;

struct Decoded {
  bool ok = false;
  int videoFrames = 0;
  int width = 0, height = 0;
  double durationSeconds = 0;
  int64_t soundFrames = 0;   // per channel
  std::vector<uint8_t> rgb;  // the picture numbered `keep`, RGB rows from the top
};

// Decodes every packet of the file; keeps picture number `keep` as RGB.
Decoded decode(const fs::path& file, int keep) {
  Decoded d;
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0) return d;
  avformat_find_stream_info(format, nullptr);
  d.durationSeconds = static_cast<double>(format->duration) / AV_TIME_BASE;
  std::vector<AVCodecContext*> decoders(format->nb_streams, nullptr);
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    const AVCodec* codec = avcodec_find_decoder(format->streams[i]->codecpar->codec_id);
    decoders[i] = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(decoders[i], format->streams[i]->codecpar);
    avcodec_open2(decoders[i], codec, nullptr);
  }
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  auto drain = [&](unsigned stream) {
    AVCodecContext* c = decoders[stream];
    while (avcodec_receive_frame(c, frame) == 0) {
      if (c->codec_type == AVMEDIA_TYPE_AUDIO) {
        d.soundFrames += frame->nb_samples;
        continue;
      }
      if (d.videoFrames++ != keep) continue;
      d.width = frame->width;
      d.height = frame->height;
      d.rgb.resize(static_cast<std::size_t>(3) * d.width * d.height);
      SwsContext* toRgb =
          sws_getContext(d.width, d.height, static_cast<AVPixelFormat>(frame->format), d.width,
                         d.height, AV_PIX_FMT_RGB24, SWS_BICUBIC, nullptr, nullptr, nullptr);
      uint8_t* out = d.rgb.data();
      const int stride = 3 * d.width;
      sws_scale(toRgb, frame->data, frame->linesize, 0, d.height, &out, &stride);
      sws_freeContext(toRgb);
    }
  };
  while (av_read_frame(format, packet) >= 0) {
    const auto stream = static_cast<unsigned>(packet->stream_index);
    avcodec_send_packet(decoders[stream], packet);
    av_packet_unref(packet);
    drain(stream);
  }
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    avcodec_send_packet(decoders[i], nullptr);
    drain(i);
    avcodec_free_context(&decoders[i]);
  }
  av_frame_free(&frame);
  av_packet_free(&packet);
  avformat_close_input(&format);
  d.ok = true;
  return d;
}

// The mean difference of two pictures of the same size, per channel byte.
double meanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  double difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference += std::abs(a[i] - b[i]);
  return difference / static_cast<double>(a.size());
}

class VideoTest : public ::testing::Test {
 protected:
  TestFolder dir{"video"};
  const fs::path demo = fs::path(WF_EXAMPLES) / "demo.wsc";

  struct Run {
    int status;
    std::string errors;
  };
  Run cli(const std::string& args) {
    const fs::path err = dir.path() / "stderr.txt";
    const int raw = std::system((std::string(WF_CLI) + " " + args + " 2>" + err.string()).c_str());
    std::stringstream text;
    text << std::ifstream(err).rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
  }
  // The example demo copied into the test's folder with `music` beside it as its module.
  fs::path demoWithMusic(const test::TestModule& music) {
    std::ofstream(dir.path() / "demo.mod", std::ios::binary) << test::writeTestModule(music);
    const fs::path pack = dir.path() / "demo.wsc";
    fs::copy_file(demo, pack);
    return pack;
  }
  std::vector<uint8_t> pngRgb(const fs::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<uint8_t> rgb;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return rgb;
    image.format = PNG_FORMAT_RGB;
    rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) rgb.clear();
    return rgb;
  }
};

TEST_F(VideoTest, TexturesThatRenderAScenePictureItInTheVideoToo) {
  // Scene 0 shows texture 0 over the whole frame; texture 0 is scene 1 (a sphere on the grey of
  // the view) as "RenderScene" draws it.
  auto ws = std::make_unique<Workspace>();
  TextureStore& store = ws->textures.store;
  store.switchSlot(0);
  store.working.size = 256;
  store.working.commandCount = 2;
  store.currentSlot().commands[1].operation = kOpRenderScene;
  store.currentSlot().commands[1].params = {1, 0};
  ws->materials.materials[1].ambient = {1, 1, 1, 0};
  ws->scenes.sceneCount = 2;
  createObject(ws->scenes, kPostprocessor);
  SceneObject& screen = ws->scenes.current().objects[0];
  screen.sizeX = screen.sizeY = 256;
  screen.material = 1;
  ws->scenes.currentScene = 1;
  createObject(ws->scenes, kSphere);
  ws->scenes.currentScene = 0;
  const fs::path pack = dir.path() / "screen.wsc";
  ASSERT_TRUE(writeFileAtomically(pack, writePack(*ws)).ok);

  const fs::path video = dir.path() / "screen.mp4";
  ASSERT_EQ(
      cli("video " + pack.string() + " -o " + video.string() + " --no-music --seconds 0.2 --fps 10")
          .status,
      0);
  const Decoded d = decode(video, 0);
  ASSERT_EQ(cli("render " + pack.string() + " --frames 2 --fps 10 --clean -o " +
                (dir.path() / "s%04d.png").string())
                .status,
            0);
  const std::vector<uint8_t> rendered = pngRgb(dir.path() / "s0000.png");
  ASSERT_EQ(rendered.size(), d.rgb.size());
  EXPECT_LT(meanDifference(rendered, d.rgb), 4.0);
  EXPECT_GT(rendered[0], 60) << "the grey of scene 1 fills the corner";
}

TEST_F(VideoTest, AnMp4HasEveryFrameTheMusicAndThePicturesOfTheTimeline) {
  const fs::path video = dir.path() / "demo.mp4";
  const Run run = cli("video " + demo.string() + " -o " + video.string() + " --fps 10 --seconds 2");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "") << "no progress bar off a terminal, no library chatter";
  constexpr int kKeep = 15;
  const Decoded d = decode(video, kKeep);
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.videoFrames, 20);
  EXPECT_NEAR(d.durationSeconds, 2.0, 0.05);
  // AAC adds its start-up delay of one frame (1,024 samples) at most.
  EXPECT_NEAR(static_cast<double>(d.soundFrames), 2 * 48'000, 1100);
  ASSERT_EQ(d.width, 640);
  ASSERT_EQ(d.height, 480);

  // The same moment as the CLI renders it without the editor's helpers: frame 15 of the track
  // played at 10 frames a second.
  ASSERT_EQ(cli("render " + demo.string() + " --frames 16 --fps 10 --clean -o " +
                (dir.path() / "f%04d.png").string())
                .status,
            0);
  const std::vector<uint8_t> rendered = pngRgb(dir.path() / "f0015.png");
  ASSERT_EQ(rendered.size(), d.rgb.size());
  // A lossy codec at high quality: on average within 4 of 255 per channel on the demo's finely
  // detailed rock (a frame of another moment differs by tens).
  EXPECT_LT(meanDifference(rendered, d.rgb), 4.0);
}

TEST_F(VideoTest, AWebmIsVp9AndOpusAtTwiceTheSize) {
  const fs::path video = dir.path() / "demo.webm";
  const Run run =
      cli("video " + demo.string() + " -o " + video.string() + " --fps 8 --seconds 1 --scale 2");
  ASSERT_EQ(run.status, 0) << run.errors;
  const Decoded d = decode(video, 0);
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.videoFrames, 8);
  EXPECT_EQ(d.width, 1280);
  EXPECT_GT(d.soundFrames, 40'000);
}

TEST_F(VideoTest, MusicLongerThanThreeHoursIsRefusedWithTheReason) {
  // 128 orders of slow rows play for five and a half hours: beyond the longest video made, so it
  // is refused, not attempted.
  test::TestModule slow;
  slow.orders = 128;
  slow.speed = 31;
  slow.tempo = 32;
  const fs::path pack = demoWithMusic(slow);
  const fs::path video = dir.path() / "long.mp4";
  const Run run = cli("video " + pack.string() + " -o " + video.string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("minutes; at most 180"), std::string::npos) << run.errors;
  EXPECT_FALSE(fs::exists(video));
}

TEST_F(VideoTest, LongMusicIsMadeAsTheFramesAdvanceNotInMemoryFirst) {
  // Nearly three hours of music: made whole first it would take 2 GB, more than the 3 GB of
  // address space the export gets here beside the renderer and the encoder. The export runs
  // until it is stopped eight seconds in.
  test::TestModule slow;
  slow.orders = 120;
  slow.speed = 31;
  slow.tempo = 56;
  ASSERT_GT(slow.songSeconds(), 2.9 * 3600);
  const fs::path pack = demoWithMusic(slow);
  const fs::path video = dir.path() / "long.mp4";
  const std::string command = "ulimit -v 3000000; timeout 8 " + std::string(WF_CLI) + " video " +
                              pack.string() + " -o " + video.string() + " --fps 1 2>" +
                              (dir.path() / "err.txt").string();
  const int status = std::system(("sh -c '" + command + "'").c_str());
  std::stringstream errors;
  errors << std::ifstream(dir.path() / "err.txt").rdbuf();
  EXPECT_EQ(WEXITSTATUS(status), 124) << "still exporting when stopped: " << errors.str();
  EXPECT_EQ(errors.str().find("memory"), std::string::npos) << errors.str();
  EXPECT_FALSE(fs::exists(video));
}

// The most memory a CLI command held at once, in kilobytes, run on a pack with `textures` plasma
// textures of 1024 x 1024: a short video (`video`) or two frames of the track (`render`).
long peakKilobytesOfAnExport(const fs::path& folder, int textures, bool video = true) {
  auto ws = std::make_unique<Workspace>();
  TextureStore& store = ws->textures.store;
  for (int slot = 0; slot < textures; ++slot) {
    store.switchSlot(slot);
    store.working.size = 1024;
    store.working.commandCount = 2;
    store.currentSlot().commands[1].operation = kOpPlasm;
    store.currentSlot().commands[1].params = {255, 0, 255, 0};
  }
  store.switchSlot(0);
  const fs::path pack = folder / ("textures" + std::to_string(textures) + ".wsc");
  EXPECT_TRUE(writeFileAtomically(pack, writePack(*ws)).ok);
  const pid_t child = fork();
  if (child == 0) {
    if (video) {
      execl(WF_CLI, WF_CLI, "video", pack.c_str(), "-o", (folder / "t.mp4").c_str(), "--no-music",
            "--seconds", "0.1", "--fps", "10", static_cast<char*>(nullptr));
    } else {
      execl(WF_CLI, WF_CLI, "render", pack.c_str(), "--frames", "2", "-o",
            (folder / "f%d.png").c_str(), static_cast<char*>(nullptr));
    }
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  EXPECT_EQ(wait4(child, &status, 0, &usage), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return usage.ru_maxrss;
}

TEST_F(VideoTest, ALargePackHoldsItsTexturesOnceNotTwice) {
  // Sixty textures of 4 MB each: 240 MB once, 480 MB held twice (in the workspace and on the
  // device).
  for (const bool video : {true, false}) {
    SCOPED_TRACE(video ? "video" : "render --frames");
    const long one = peakKilobytesOfAnExport(dir.path(), 1, video);
    const long sixty = peakKilobytesOfAnExport(dir.path(), 60, video);
    EXPECT_LT(sixty - one, 360 * 1024)
        << "one texture: " << one << " KB, sixty: " << sixty << " KB";
  }
}

TEST_F(VideoTest, AKilledExportLeavesNoTemporaryFileAndLongNamesAreWritten) {
  // The longest name a folder holds: the temporary file beside it has a short name of its own.
  const fs::path longName = dir.path() / (std::string(250, 'v') + ".mp4");
  Run run = cli("video " + demo.string() + " -o " + longName.string() +
                " --no-music --seconds 0.2 --fps 10");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(fs::exists(longName));
  fs::remove(longName);

  for (const char* signal : {"TERM", "INT"}) {
    SCOPED_TRACE(signal);
    const fs::path video = dir.path() / "killed.mp4";
    // perl gives the export the default of a terminal's Ctrl+C (a shell's background job ignores
    // SIGINT); the export is stopped a second in.
    const std::string command = "perl -e '$SIG{INT} = \"DEFAULT\"; exec @ARGV' " +
                                std::string(WF_CLI) + " video " + demo.string() + " -o " +
                                video.string() + " 2>/dev/null & pid=$!; sleep 1; kill -" + signal +
                                " $pid; wait $pid";
    const int status = std::system(command.c_str());
    EXPECT_NE(WEXITSTATUS(status), 0) << "the export was stopped";
    EXPECT_FALSE(fs::exists(video));
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      EXPECT_EQ(entry.path().filename(), "stderr.txt") << "left behind: " << entry.path();
    }
  }
}

TEST_F(VideoTest, OutputsAreWrittenAsEverySaveWritesThem) {
  const std::string small = " --no-music --seconds 0.2 --fps 10";
  // A link is written through and stays a link; the file it names keeps its mode.
  const fs::path real = dir.path() / "real.mp4", link = dir.path() / "link.mp4";
  std::ofstream(real) << "old";
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(real, link);
  Run run = cli("video " + demo.string() + " -o " + link.string() + small);
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_GT(fs::file_size(real), 1000u);
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A named pipe is no file a video can be finished in: refused, and left as it was.
  const fs::path pipe = dir.path() / "pipe.mp4";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  run = cli("video " + demo.string() + " -o " + pipe.string() + small);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("no regular file"), std::string::npos) << run.errors;
  EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST_F(VideoTest, OptionsOutsideTheirRangesAreUsageErrorsBeforeAnythingIsWritten) {
  const fs::path video = dir.path() / "v.mp4";
  struct Case {
    const char* options;
    const char* said;
  };
  for (const Case& c : {Case{"--fps 0.5", "--fps wants a number from 1 to 240"},
                        Case{"--fps 1e-300", "--fps wants a number from 1 to 240"},
                        Case{"--fps 241", "--fps wants a number from 1 to 240"},
                        Case{"--no-music --seconds 1e9", "--seconds wants a number from"},
                        Case{"--seconds 20000", "--seconds wants a number from 0.001 to 10800"},
                        Case{"--no-music --seconds 0", "--seconds wants a number from"},
                        Case{"--scale 5", "--scale wants a whole number from 1 to 4"},
                        Case{"-o ''", "option -o wants a value"}}) {
    const Run run = cli("video " + demo.string() + " -o " + video.string() + " " + c.options);
    EXPECT_EQ(run.status, 2) << c.options;
    EXPECT_NE(run.errors.find(c.said), std::string::npos) << c.options << ": " << run.errors;
    EXPECT_FALSE(fs::exists(video)) << c.options;
  }
}

TEST_F(VideoTest, WithoutItsMusicAVideoIsRefusedUnlessSaidSo) {
  // The pack alone, without the music file beside it.
  const fs::path pack = dir.path() / "alone.wsc";
  fs::copy_file(demo, pack);
  const fs::path video = dir.path() / "alone.mp4";
  Run run = cli("video " + pack.string() + " -o " + video.string() + " --seconds 1");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("--no-music"), std::string::npos) << run.errors;
  EXPECT_FALSE(fs::exists(video));

  run = cli("video " + pack.string() + " -o " + video.string() + " --no-music");
  EXPECT_EQ(run.status, 1) << "no music and no length";
  run = cli("video " + pack.string() + " -o " + video.string() +
            " --no-music --seconds 0.5 --fps 10");
  ASSERT_EQ(run.status, 0) << run.errors;
  const Decoded d = decode(video, 0);
  EXPECT_EQ(d.videoFrames, 5);
  EXPECT_EQ(d.soundFrames, 0);

  run = cli("video " + pack.string() + " -o " + (dir.path() / "x.avi").string() +
            " --no-music --seconds 1");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find(".mp4, .mkv or .webm"), std::string::npos) << run.errors;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".wf-save-"), std::string::npos)
        << "no temporary file is left: " << entry.path();
  }
}

}  // namespace
}  // namespace wf
