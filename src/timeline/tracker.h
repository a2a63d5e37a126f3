#pragma once
// Playback of the track: rows advance at the pace, and the current row's command switches or
// slides scenes, cameras, objects and materials. Everything playback changes in the scenes and
// materials is restored when it stops. Time (milliseconds) comes from the caller each frame.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "geometry/build_state.h"
#include "geometry/camera.h"
#include "geometry/material.h"
#include "geometry/scene.h"
#include "timeline/animation_clock.h"
#include "timeline/music_player.h"
#include "timeline/track.h"

namespace wf {

// The workspace parts playback reads and changes.
struct TrackerTargets {
  const Track& track;
  SceneTables& scenes;
  MaterialTable& materials;
  CameraState& cameras;
  BuildState& build;
  AnimationClock& clock;
};

// What the Tracker window shows of playback after a frame.
struct PlaybackState {
  bool playing = false;
  int row = 0;                                 // the row playing, or the edited row
  bool withMusic = false;                      // started with music, whether or not it can be heard
  std::optional<MusicPlayer::Position> music;  // the music's order and row, while it tells them
};

// The Tracker window's title while playback runs with music ("Tracker: pos/row 3 - 17"), else
// "". Music that cannot be played, or has ended, shows "Tracker: no music".
std::string playbackTitle(const PlaybackState& state);

class Tracker {
 public:
  Tracker();
  ~Tracker();

  // From the edited row, without music. Pressed again while playing, it starts over from the
  // workspace as it was before playback.
  void start(const TrackerTargets& t, double now);
  // From row `fromRow` (row 0 for "play with music") with the track's sound file (found beside the
  // pack in `packFolder`) started at that row's time and the row's pace from the rows before it.
  // A music file that cannot be played is reported and playback runs without it; a row that a
  // pace of 0 before it never lets come is reported and nothing starts.
  Result startWithMusic(const TrackerTargets& t, double now, MusicPlayer& music,
                        const std::filesystem::path& packFolder, int fromRow = 0);
  void stop(const TrackerTargets& t);
  // One frame of playback; returns where it stands.
  PlaybackState advance(const TrackerTargets& t, double now);
  PlaybackState state() const;

  bool playing() const { return playing_; }
  int currentRow() const { return row_; }
  int pace() const { return pace_; }
  // The frame-clock time playback began at, from which its rows are counted.
  double playbackStart() const { return playbackStart_; }

  // The commands a track may hold, and the slides that go on over the rows behind their command's
  // row, each a function of its own. The editor and the tools link them all (kTrackerCommands); an
  // intro links only the commands its track holds (bit c of `commands` stands for command c), and
  // the rows of commands it leaves out do nothing.
  using Slide = void (Tracker::*)(const TrackerTargets& t, double now);
  struct Commands {
    uint32_t held;  // bit c: the track can hold command c
    Slide objects, scene, materials, camera;
  };
  static constexpr Commands commandsFor(uint32_t commands) {
    const auto uses = [commands](int command) { return (commands >> command & 1) != 0; };
    return {commands, uses(kCmdSldObj) ? &Tracker::slideObjects : nullptr,
            uses(kCmdSldScn) ? &Tracker::slideScene : nullptr,
            uses(kCmdSldMat) ? &Tracker::slideMaterials : nullptr,
            uses(kCmdSldCam) || uses(kCmdCamCap) ? &Tracker::moveCamera : nullptr};
  }

 private:
  struct Snapshot;
  struct Span {
    bool active = false;
    int startRow = 0, endRow = 0;
  };
  struct ObjectSlide : Span {
    int sourceScene = 0, sourceObject = 0;
  };
  struct MaterialSlide : Span {
    int target = 0;
  };

  void begin(const TrackerTargets& t, double now, int row);
  void stopMusic();
  void restoreSnapshot(const TrackerTargets& t) const;
  void execute(const TrackerTargets& t, const TrackRow& r, double now);
  // The row of the next `command` behind the current row (with p1 == match when match >= 0),
  // or row 998 when there is none.
  int findPartner(const Track& track, uint8_t command, int match = -1) const;
  double progress(const Span& s, double now) const;
  void slideObjects(const TrackerTargets& t, double now);
  void slideScene(const TrackerTargets& t, double now);
  void slideMaterials(const TrackerTargets& t, double now);
  void moveCamera(const TrackerTargets& t, double now);

  bool playing_ = false;
  MusicPlayer* music_ = nullptr;
  int row_ = 0;
  double rowStart_ = 0, playbackStart_ = 0;
  int playbackStartRow_ = 0;
  int pace_ = 8;
  int cameraInterpolation_ = 0, materialInterpolation_ = 0;
  int lastPAnimRow_ = -1;
  int lastSldCamRow_ = -1, lastSldCamSlot_ = 0, previousSldCamSlot_ = 0;

  struct {
    Span span;
    int source = 0, target = 0;
  } sceneSlide_;
  struct {
    Span span;
    std::array<int, 4> slots{};
  } cameraSlide_;
  struct {
    bool active = false;
    int aimObject = 0, focusObject = 0;
  } capture_;
  std::array<ObjectSlide, 128> objectSlides_{};
  std::array<MaterialSlide, 256> materialSlides_{};
  std::unique_ptr<Snapshot> snapshot_;
};

// A slide left empty does nothing.
extern const Tracker::Commands kTrackerCommands;

}  // namespace wf
