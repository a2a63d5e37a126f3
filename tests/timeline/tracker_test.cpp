/*
 * Drives the timeline playback with hand-made times instead of a clock. start begins at the edited
 * row, each advance carries playback to the given time and applies the rows' commands to
 * materials, objects, scenes, cameras and the animation clock, and stop puts the workspace back as
 * it was. Many expected values are taken between two commands, where a slide has covered a known
 * fraction. Music is replaced by a fake player that records how it was called.
 */
#include "timeline/tracker.h"

#include <cmath>
#include <numbers>

#include "geometry/scene_fixture.h"

namespace wf::test {
namespace {

class TrackerTest : public SceneFixture {
 protected:
  Track& track = workspace->track;
  Tracker& tracker = workspace->tracker;
  TrackerTargets targets() { return workspace->trackerTargets(); }
  void row(int r, TrackCommand c, int p1 = 0, int p2 = 0, int p3 = 0) {
    track.rows[r] = {c, static_cast<uint8_t>(p1), static_cast<uint8_t>(p2),
                     static_cast<uint8_t>(p3), 0};
  }
  // Frames every `step` ms from just after `from` up to `until`.
  void play(double from, double until, double step = 16) {
    for (double now = from + step; now <= until + 1e-9; now += step)
      tracker.advance(targets(), now);
  }
};

// The starting pace is 8, so a row lasts 8 * 64 = 512 ms. The border belongs to the next row: 511
// is still row 0, 512 is row 1.
TEST_F(TrackerTest, RowsLastPaceTimes64Milliseconds) {
  tracker.start(targets(), 0);
  tracker.advance(targets(), 511);
  EXPECT_EQ(tracker.currentRow(), 0);
  tracker.advance(targets(), 512);
  EXPECT_EQ(tracker.currentRow(), 1);
  tracker.advance(targets(), 1024);
  EXPECT_EQ(tracker.currentRow(), 2);
}

// Frames at 700, 1400 and 2100 ms each move one row. Slow frames thus delay the timeline but do
// not skip the commands of a row.
TEST_F(TrackerTest, SlowFramesAdvanceOneRowAtATime) {
  tracker.start(targets(), 0);
  for (int frame = 1; frame <= 3; ++frame) tracker.advance(targets(), 700.0 * frame);
  EXPECT_EQ(tracker.currentRow(), 3) << "2100 ms would be row 4";
}

TEST_F(TrackerTest, PlayingPastRow999WrapsToRow0) {
  track.editedRow = 999;
  tracker.start(targets(), 0);
  tracker.advance(targets(), 512);
  EXPECT_EQ(tracker.currentRow(), 0);
}

// The slide runs from row 10 to row 20, so row 15 is t = 0.5: green is 0.5 * 0.5 = 0.25 and the
// depth 50. Cosine easing also gives 0.5 at this point, so the values hold under either weighting.
TEST_F(TrackerTest, MaterialSlideIsHalfwayHalfwayThroughItsRows) {
  Material& a = workspace->materials.materials[3];
  Material& b = workspace->materials.materials[7];
  a.diffuse = {0, 0, 0, 0};
  b.diffuse = {1, 0.5, 0, 0};
  b.displaceDepth = 100;
  row(0, kCmdMatITp, 1);
  row(10, kCmdSldMat, 3, 7);
  row(20, kCmdStopMat, 3);
  tracker.start(targets(), 0);
  // Plays row 0 itself; play() makes its first frame one step later, when row 1 is due.
  tracker.advance(targets(), 0);
  play(0, 15 * 512, 512);
  EXPECT_EQ(tracker.currentRow(), 15);
  EXPECT_FLOAT_EQ(a.diffuse.r, 0.5f);
  EXPECT_FLOAT_EQ(a.diffuse.g, 0.25f);
  EXPECT_EQ(a.displaceDepth, 50);
  tracker.stop(targets());
  EXPECT_EQ(a.diffuse.r, 0.0f) << "stopping restores the materials";
}

TEST_F(TrackerTest, EasedMaterialWeights) {
  Material& a = workspace->materials.materials[1];
  workspace->materials.materials[2].power = 0;
  a.power = 100;
  row(0, kCmdSldMat, 1, 2);
  row(4, kCmdStopMat, 1);
  tracker.start(targets(), 0);
  tracker.advance(targets(), 0);
  tracker.advance(targets(), 512);  // row 1: t = 0.25, w1 = (1 - cos(pi / 4)) / 2
  // The weight of the target is about 0.146, which leaves a power of about 85.4; a linear slide
  // would give 75.
  EXPECT_NEAR(a.power, 100 * (1 - (1 - std::cos(std::numbers::pi / 4)) / 2), 1e-4);
}

// Object 0 slides linearly over two rows towards x = 640. Half a row is a quarter of the way, 160,
// so positions move within a row as well. The slide of object 200 in row 1 is ignored and must not
// disturb the one under way, which reaches 320.
TEST_F(TrackerTest, ObjectSlidesOnlyForTheFirst128Objects) {
  add(kSphere).x = 0;
  add(kSphere).x = 640;
  row(0, kCmdSldObj, 0, 1, 0);
  row(2, kCmdStopObj, 0);
  row(1, kCmdSldObj, 200, 1, 0);
  tracker.start(targets(), 0);
  tracker.advance(targets(), 256);  // half a row: pos 0.5, t = 0.25
  EXPECT_EQ(scene().objects[0].x, 160);
  tracker.advance(targets(), 512);  // row 1 holds the slide of object 200: nothing happens
  EXPECT_EQ(scene().objects[0].x, 320);
  tracker.stop(targets());
  EXPECT_EQ(scene().objects[0].x, 0);
}

TEST_F(TrackerTest, SceneSlideMovesTowardsTheTargetAndStopRestores) {
  add(kSphere).x = 0;
  tables.sceneCount = 2;
  // Makes add() put the second sphere into scene 1.
  tables.currentScene = 1;
  add(kSphere).x = 1000;
  tables.currentScene = 0;
  row(0, kCmdSldScn, 0);
  row(4, kCmdSldScn, 1);
  tracker.start(targets(), 0);
  tracker.advance(targets(), 0);
  EXPECT_EQ(tables.currentScene, 1) << "the target scene shows at once";
  play(0, 1024, 512);
  // The slide writes into the target scene: its object starts from the x of scene 0 and is halfway
  // to its own 1000 at row 2. Stopping must therefore restore the objects as well as the scene
  // number.
  EXPECT_EQ(tables.scenes[1].objects[0].x, 500);
  tracker.stop(targets());
  EXPECT_EQ(tables.currentScene, 0);
  EXPECT_EQ(tables.scenes[1].objects[0].x, 1000);
}

TEST_F(TrackerTest, CamerasSetSlideAndFollowObjects) {
  CameraState& cameras = workspace->cameras;
  cameras.slots[2] = {10, 0, 0, 0, 0, 100, 0, 1};
  cameras.slots[3] = {50, 0, 0, 0, 0, 100, 0, 1};
  row(0, kCmdSetCam, 2);
  row(1, kCmdCamITp, 1);
  row(2, kCmdSldCam, 2);
  row(6, kCmdSldCam, 3);
  tracker.start(targets(), 0);
  tracker.advance(targets(), 10);
  EXPECT_EQ(cameras.current.focusX, 10);
  EXPECT_EQ(cameras.currentSlot, 2);
  play(0, 4 * 512, 512);  // row 4: halfway from row 2 to row 6
  // 10 + 0.5 * (50 - 10) = 30.
  EXPECT_NEAR(cameras.current.focusX, 30, 1e-9);

  add(kSphere).x = 64;
  addModifier(0, 34, 0, 0, 0, 64);  // move +1 y
  row(7, kCmdCamCap, 0, 0);
  play(4 * 512, 7 * 512, 512);
  EXPECT_EQ(cameras.current.aimX, 64);
  // The 64 comes from the modifier's move, so the camera follows the object as animated and not
  // just its stored position.
  EXPECT_EQ(cameras.current.aimY, 64);
  EXPECT_EQ(cameras.current.focusX, 64);
}

// Row 1 is reached at 512 and sets pace 2, so row 2 is due 2 * 64 = 128 ms later, at 640, and row
// 3 at 768. Releasing the animation there makes 768 the clock's new origin.
TEST_F(TrackerTest, PaceChangesAfterTheFrameAndPAnimFreezesOnce) {
  row(1, kCmdSetSpd, 2);
  row(2, kCmdPAnim, 1);
  row(3, kCmdPAnim, 0);
  tracker.start(targets(), 0);
  tracker.advance(targets(), 512);
  EXPECT_EQ(tracker.pace(), 2);
  tracker.advance(targets(), 640);  // rows now last 128 ms
  EXPECT_EQ(tracker.currentRow(), 2);
  EXPECT_TRUE(workspace->clock.frozen);
  tracker.advance(targets(), 768);
  EXPECT_FALSE(workspace->clock.frozen);
  EXPECT_EQ(workspace->clock.timeOrigin, 768);
  tracker.stop(targets());
  EXPECT_FALSE(workspace->clock.frozen) << "the frozen flag of the playback start";
}

// Keeps the arguments of the latest play, even one that fails. As play clears `stopped`, a true
// value means a stop came after it. The initial -1 tells a player that was not started from one
// started at 0 seconds.
class FakeMusic : public MusicPlayer {
 public:
  std::filesystem::path played;
  double from = -1;
  bool stopped = false;
  bool playable = true;
  Result play(const std::filesystem::path& file, double fromSeconds) override {
    played = file;
    from = fromSeconds;
    stopped = false;
    return playable ? Result::success() : Result::failure("not a module");
  }
  void stop() override { stopped = true; }
  std::optional<Position> position() const override {
    if (!playable) return std::nullopt;
    return Position{3, 17};
  }
};

TEST_F(TrackerTest, MusicStartsAtRowZeroAndNamesItsPosition) {
  FakeMusic music;
  track.setSoundName("song.xm");
  // Must have no effect: with music, playback begins at row 0 unless a row is passed.
  track.editedRow = 50;
  EXPECT_TRUE(tracker.startWithMusic(targets(), 0, music, "/packs").ok);
  EXPECT_EQ(music.played, "/packs/song.xm") << "a bare name lies beside the pack";
  EXPECT_EQ(music.from, 0);
  EXPECT_EQ(tracker.currentRow(), 0);
  const PlaybackState playing = tracker.advance(targets(), 16);
  EXPECT_TRUE(playing.playing);
  EXPECT_EQ(playing.row, 0);
  EXPECT_EQ(playbackTitle(playing), "Tracker: pos/row 3 - 17");
  tracker.stop(targets());
  EXPECT_TRUE(music.stopped);
  EXPECT_FALSE(tracker.playing());
  EXPECT_EQ(playbackTitle(tracker.state()), "") << "no music, no position in the title";
}

// A failure of the player is returned, but the timeline runs on and the title says so. The
// absolute name is used as it stands, without the pack folder.
TEST_F(TrackerTest, MusicThatCannotPlayIsReportedAndPlaybackRunsWithoutIt) {
  FakeMusic music;
  music.playable = false;
  track.setSoundName("/elsewhere/noise.bin");
  const Result started = tracker.startWithMusic(targets(), 0, music, "/packs");
  EXPECT_FALSE(started.ok);
  EXPECT_EQ(music.played, "/elsewhere/noise.bin");
  EXPECT_TRUE(tracker.playing());
  tracker.advance(targets(), 512);
  EXPECT_EQ(tracker.currentRow(), 1);
  EXPECT_EQ(playbackTitle(tracker.state()), "Tracker: no music");
}

// The time of a row is the sum of the rows before it, each with the pace in force there, including
// a change in that row itself: 10 * 256 + 2 * 128 = 2816 ms, so the music starts at 2.816 s. The
// start time of 1000 belongs to the frame clock and does not enter the offset.
TEST_F(TrackerTest, MusicFromARowStartsAtThatRowsTimeWithItsPace) {
  FakeMusic music;
  row(0, kCmdSetSpd, 4);   // rows 0 to 9 last 256 ms
  row(10, kCmdSetSpd, 2);  // rows 10 on last 128 ms
  ASSERT_TRUE(tracker.startWithMusic(targets(), 1000, music, "", 12).ok);
  EXPECT_DOUBLE_EQ(music.from, (10 * 256 + 2 * 128) / 1000.0);
  EXPECT_EQ(tracker.currentRow(), 12);
  EXPECT_EQ(tracker.pace(), 2);
  tracker.advance(targets(), 1000 + 128);
  EXPECT_EQ(tracker.currentRow(), 13);

  tracker.stop(targets());
  // Pace 0 gives rows no end, so the time of row 12 cannot be worked out. Unlike with an
  // unplayable file, playback does not start at all.
  row(5, kCmdSetSpd, 0);
  EXPECT_FALSE(tracker.startWithMusic(targets(), 0, music, "", 12).ok);
  EXPECT_FALSE(tracker.playing()) << "row 12 never comes";
}

TEST_F(TrackerTest, PlayWhilePlayingKeepsTheWorkspaceOfBeforePlayback) {
  // The reference is used after another object is added, so objects must keep their address when
  // the scene grows.
  SceneObject& o = add(kSphere);
  o.x = 100;
  add(kSphere).x = 300;
  row(0, kCmdSldObj, 0, 1, 0);
  row(4, kCmdStopObj, 0);
  tracker.start(targets(), 0);
  tracker.advance(targets(), 0);
  play(0, 2 * 512, 512);
  EXPECT_EQ(o.x, 200);
  tracker.start(targets(), 2 * 512);  // "play" again: a second snapshot would keep x = 200
  tracker.stop(targets());
  EXPECT_EQ(o.x, 100);
}

// The tracker remembers the player from the earlier start, so a start that is given none can still
// silence it.
TEST_F(TrackerTest, PlayWithoutMusicStopsTheMusicOfAnEarlierStart) {
  FakeMusic music;
  ASSERT_TRUE(tracker.startWithMusic(targets(), 0, music, "").ok);
  tracker.start(targets(), 100);
  EXPECT_TRUE(music.stopped);
  EXPECT_EQ(playbackTitle(tracker.state()), "");
}

}  // namespace
}  // namespace wf::test
