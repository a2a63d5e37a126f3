/*
 * Plays the track frame by frame. begin() takes or restores the snapshot and clears the slide
 * state. advance() then steps the row when its time is up, runs the row's command and lets the
 * slides write their blends into the live scenes, materials and camera. Object, scene and material
 * slides read both ends from the snapshot, so a blend never feeds on its own result. A command
 * runs again on each frame its row lasts, so the cases in execute() must bear repetition. Playback
 * has to be started before advance(), since the slides need the snapshot.
 */
#include "timeline/tracker.h"

#include <cmath>
#include <numbers>

#include "base/arithmetic.h"
#include "geometry/modifiers.h"

namespace wf {

namespace {

// Whether the track can hold `command` at all (see Tracker::Commands).
bool held(int command) {
  // The shift binds tighter than the mask: for SldCam (3), bit 3 moves down to bit 0 and is tested
  // there.
  return (kTrackerCommands.held >> command & 1) != 0;
}

}  // namespace

// What playback restores when it stops.
struct Tracker::Snapshot {
  ZeroedArray<Scene, kSceneCount> scenes;
  MaterialTable materials;
  int currentScene = 0;
  // Put back by stop(), not by restoreSnapshot().
  bool frozen = false;
};

Tracker::Tracker() = default;
// Defined here, where Snapshot is complete: the unique_ptr cannot delete a type the header only
// declares.
Tracker::~Tracker() = default;

void Tracker::start(const TrackerTargets& t, double now) {
  // Music that kept playing would no longer belong to the rows.
  stopMusic();
  // pace_ is not reset, so rows run at the pace playback last had, 8 at first.
  begin(t, now, t.track.editedRow);
}

Result Tracker::startWithMusic(const TrackerTargets& t, double now, MusicPlayer& music,
                               const std::filesystem::path& packFolder, int fromRow) {
  // Asked before anything changes, so a row that is never reached leaves a running playback as it
  // is.
  const std::optional<RowTime> at = rowStartTime(t.track, fromRow, pace_);
  if (!at) {
    return Result::failure("row " + std::to_string(fromRow) +
                           " is never reached: a row before it sets the pace to 0");
  }
  stopMusic();
  begin(t, now, fromRow);
  pace_ = at->pace;
  // Set before play() is tried: if that fails, state() still reports playback with music and the
  // title says there is none.
  music_ = &music;
  // The player takes seconds, the row time is in milliseconds: at a constant pace of 8, row 10
  // begins at 5120 ms and the music at 5.12 s.
  Result played = music.play(soundFilePath(t.track, packFolder), at->ms / 1000.0);
  t.clock.timeOrigin = now;  // taken once the music runs
  return played;
}

// The player is borrowed from the caller and must live until this has run; clearing the pointer
// makes a second call do nothing.
void Tracker::stopMusic() {
  if (!music_) return;
  music_->stop();
  music_ = nullptr;
}

void Tracker::begin(const TrackerTargets& t, double now, int row) {
  // The snapshot is made at the first playback: most workspaces never play. Starting again while
  // playing keeps the one taken before playback, which the slides have not touched.
  if (!snapshot_) snapshot_ = std::make_unique<Snapshot>();
  if (playing_) {
    restoreSnapshot(t);
  } else {
    snapshot_->scenes = t.scenes.scenes;
    snapshot_->materials = t.materials;
    snapshot_->currentScene = t.scenes.currentScene;
    snapshot_->frozen = t.clock.frozen;
  }
  for (ObjectSlide& s : objectSlides_) s.active = false;
  for (MaterialSlide& s : materialSlides_) s.active = false;
  cameraInterpolation_ = materialInterpolation_ = 0;
  cameraSlide_.slots = {};
  // No row has the number -1, so the first SldCam or PAnim row counts as new.
  lastSldCamRow_ = -1;
  lastSldCamSlot_ = previousSldCamSlot_ = 0;
  lastPAnimRow_ = -1;
  row_ = playbackStartRow_ = row;
  // rowStart_ moves on with the rows, while playbackStart_ stays put as the zero from which
  // progress() counts.
  rowStart_ = playbackStart_ = now;
  playing_ = true;
  t.clock.timeOrigin = now;
}

void Tracker::stop(const TrackerTargets& t) {
  stopMusic();
  // Without a snapshot nothing was ever played, so there is nothing to put back.
  if (!snapshot_) return;
  if (playing_) {
    restoreSnapshot(t);
    playing_ = false;
  }
  t.clock.frozen = snapshot_->frozen;
}

// Leaves the snapshot as it was, so begin() can restore from it and play from it again.
void Tracker::restoreSnapshot(const TrackerTargets& t) const {
  t.scenes.scenes = snapshot_->scenes;
  // Only what playback slides comes back: the lighting part and the displacement fields.
  for (int m = 0; m < kMaterialCount; ++m) {
    Material& to = t.materials.materials[m];
    const Material& from = snapshot_->materials.materials[m];
    to.diffuse = from.diffuse, to.ambient = from.ambient, to.specular = from.specular;
    to.emissive = from.emissive, to.power = from.power;
    to.displaceMap = from.displaceMap, to.displaceDepth = from.displaceDepth;
  }
  t.scenes.currentScene = static_cast<uint8_t>(snapshot_->currentScene);
}

// The search starts behind the current row. With SldMat 5 on row 10, StopMat 3 on row 15 and
// StopMat 5 on row 20, it passes row 15 and gives 20. A result of 998 may be a match or mean there
// was none.
int Tracker::findPartner(const Track& track, uint8_t command, int match) const {
  for (int r = row_ + 1; r <= 998; ++r) {
    const TrackRow& row = track.rows[r];
    if (row.command == command && (match < 0 || row.p1 == match)) return r;
  }
  return 998;
}

std::string playbackTitle(const PlaybackState& state) {
  if (!state.withMusic) return {};
  if (!state.music) return "Tracker: no music";
  return "Tracker: pos/row " + std::to_string(state.music->order) + " - " +
         std::to_string(state.music->row);
}

PlaybackState Tracker::state() const {
  PlaybackState s{playing_, row_, playing_ && music_, std::nullopt};
  if (s.withMusic) s.music = music_->position();
  return s;
}

PlaybackState Tracker::advance(const TrackerTargets& t, double now) {
  // The title shows the music's position as the frame begins.
  const PlaybackState before = state();
  // Milliseconds a row lasts: 512 at pace 8.
  const double rowLength = pace_ * 64.0;
  if (now >= rowStart_ + rowLength) {
    // Moved by a row's length and not set to `now`, so late frames add no drift: at pace 8, a
    // frame at 520 ms begins row 1 but counts it from 512. One call steps one row at most; a
    // longer delay is caught up over the next frames.
    rowStart_ += rowLength;
    if (++row_ > kPlayedRows - 1) row_ = 0;
  }
  const TrackRow& current = t.track.rows[row_];
  execute(t, current, now);
  // Each slide read straight from the table, so a build that knows the table drops the empty ones.
  const Commands& slides = kTrackerCommands;
  // The slides run after the command, so one begun in this frame already shows in it. The scene
  // slide's active flag is tested here; the others test their own.
  if (slides.objects) (this->*slides.objects)(t, now);
  if (slides.scene && sceneSlide_.span.active) (this->*slides.scene)(t, now);
  if (slides.materials) (this->*slides.materials)(t, now);
  if (slides.camera) (this->*slides.camera)(t, now);
  // Set last, so this frame's slides still count with the old pace. The SetSpd row itself already
  // lasts as long as the new pace says, because the next frame computes its length from it.
  if (current.command == kCmdSetSpd && held(kCmdSetSpd)) pace_ = current.p1;
  return {playing_, row_, before.withMusic, before.music};
}

void Tracker::execute(const TrackerTargets& t, const TrackRow& r, double now) {
  const Track& track = t.track;
  // Each command's case begins with whether the track can hold it at all: for an intro the answer
  // is known when it is linked, and the cases of commands its track never holds are dropped.
  switch (r.command) {
    case kCmdSetScn:
      if (!held(kCmdSetScn)) break;
      // Only scenes the table holds can be switched to.
      if (r.p1 < kSceneCount) t.scenes.currentScene = r.p1;
      // slideScene() never ends itself; a scene slide lasts until this command or until another
      // SldScn replaces it.
      sceneSlide_.span.active = false;
      break;
    case kCmdSetCam:
      if (!held(kCmdSetCam)) break;
      if (r.p1 < kCameraSlots) {
        t.cameras.currentSlot = r.p1;
        // A copy: slides and captures change `current` and leave the slots as they are.
        t.cameras.current = t.cameras.slots[r.p1];
      }
      cameraSlide_.span.active = false;
      capture_.active = false;  // a camera set by a row is the camera shown
      break;
    case kCmdSldCam: {
      if (!held(kCmdSldCam)) break;
      // The slot history moves once per row, not once per frame; otherwise the previous slot would
      // be overwritten by this row's own on the second frame.
      if (row_ != lastSldCamRow_) {
        previousSldCamSlot_ = lastSldCamRow_ < 0 ? 0 : lastSldCamSlot_;
        lastSldCamRow_ = row_;
        lastSldCamSlot_ = r.p1;
      }
      capture_.active = false;
      const int end = findPartner(track, kCmdSldCam);
      int after = 998;
      for (int k = end + 1; k <= 998; ++k) {
        if (track.rows[k].command == kCmdSldCam) {
          after = k;
          break;
        }
      }
      // Before, from, to and after. With SldCam slots 2, 5, 7, 4 on rows 10, 20, 30, 40, row 20
      // gives {2, 5, 7, 4} and the span 20 to 30; row 10 gives {0, 2, 5, 7}. Where no further
      // SldCam follows, the p1 of row 998 is taken, whatever its command.
      cameraSlide_.slots = {previousSldCamSlot_, r.p1, track.rows[end].p1, track.rows[after].p1};
      cameraSlide_.span = {true, row_, end};
      break;
    }
    case kCmdSldMat: {
      if (!held(kCmdSldMat)) break;
      MaterialSlide& s = materialSlides_[r.p1];
      s.target = r.p2;
      s.startRow = row_;
      // StopMat, like StopObj, has no case of its own: it serves as the end mark found here.
      s.endRow = findPartner(track, kCmdStopMat, r.p1);
      s.active = true;
      break;
    }
    case kCmdSldScn: {
      if (!held(kCmdSldScn)) break;
      const int end = findPartner(track, kCmdSldScn);
      sceneSlide_.source = r.p1;
      // The next SldScn names the target: SldScn 2 on row 10 and SldScn 5 on row 30 show scene 5,
      // blended from scene 2 towards 5.
      sceneSlide_.target = track.rows[end].p1;
      sceneSlide_.span = {true, row_, end};
      if (sceneSlide_.target < kSceneCount)
        t.scenes.currentScene = static_cast<uint8_t>(sceneSlide_.target);
      break;
    }
    case kCmdSldObj:
      if (!held(kCmdSldObj)) break;
      // p1 is a byte and may reach 255, while there are 128 object slides.
      if (r.p1 < 128) {
        ObjectSlide& s = objectSlides_[r.p1];
        s.sourceObject = r.p2;
        s.sourceScene = r.p3;
        s.startRow = row_;
        s.endRow = findPartner(track, kCmdStopObj, r.p1);
        s.active = true;
      }
      break;
    case kCmdCamITp:
      if (!held(kCmdCamITp)) break;
      cameraInterpolation_ = r.p1;
      break;
    case kCmdMatITp:
      if (!held(kCmdMatITp)) break;
      materialInterpolation_ = r.p1;
      break;
    case kCmdCamCap:
      if (!held(kCmdCamCap)) break;
      // Lasts over the following rows until a SetCam or SldCam, and goes before a camera slide in
      // moveCamera().
      capture_ = {true, r.p1, r.p2};
      break;
    case kCmdPAnim:
      if (!held(kCmdPAnim)) break;
      // Once per row: repeated on each frame, it would move the time origin along with `now` and
      // hold the animation at its start while the row lasts.
      if (row_ != lastPAnimRow_) {
        lastPAnimRow_ = row_;
        t.clock.frozen = r.p1 != 0;
        if (r.p1 == 0) t.clock.timeOrigin = now;
      }
      break;
    default:
      break;  // SetSpd takes effect after the slides; the rest do nothing
  }
}

// The part of the span gone by, not clamped. Played from row 0 at pace 8, 7680 ms is position 15,
// which is 0.5 in a span from row 10 to 20. A span of a single row counts as finished, which also
// avoids a division by zero.
double Tracker::progress(const Span& s, double now) const {
  // At pace 0 rows never end: the position stays on the current row.
  const double pos =
      pace_ == 0 ? row_ : playbackStartRow_ + (now - playbackStart_) / (pace_ * 64.0);
  return s.endRow == s.startRow ? 1.0 : (pos - s.startRow) / (s.endRow - s.startRow);
}

namespace {

int16_t mix(int16_t a, int16_t b, double t) {
  return static_cast<int16_t>(truncToInt(a * (1 - t) + b * t));
}

// Object `to` becomes the blend of snapshot objects `from` and `towards`: modifier count and
// kinds of `towards`, the five values of every entry, the position and the size blended.
void blendObject(SceneObject& o, ModifierList& list, const SceneObject& a, const ModifierList& la,
                 const SceneObject& b, const ModifierList& lb, double t) {
  // Count and kinds change at once, only the values slide. If `la` is the shorter list, its
  // entries behind its count are still read as starting values.
  list.count = lb.count;
  for (int e = 0; e < std::min<int>(lb.count, kMaxModifiers); ++e) {
    Modifier& m = list.entries[e];
    const Modifier &ma = la.entries[e], &mb = lb.entries[e];
    m.kind = mb.kind;
    m.x = mix(ma.x, mb.x, t), m.y = mix(ma.y, mb.y, t), m.z = mix(ma.z, mb.z, t);
    m.p2 = mix(ma.p2, mb.p2, t), m.p1 = mix(ma.p1, mb.p1, t);
  }
  o.x = mix(a.x, b.x, t), o.y = mix(a.y, b.y, t), o.z = mix(a.z, b.z, t);
  o.sizeX = mix(a.sizeX, b.sizeX, t), o.sizeY = mix(a.sizeY, b.sizeY, t);
  o.sizeZ = mix(a.sizeZ, b.sizeZ, t);
}

// Type 0 eases in and out along a cosine: 0.25 gives about 0.146, 0.5 gives 0.5. Other types are
// linear.
double weight(int type, double t) {
  return type == 0 ? (1 - std::cos(std::numbers::pi * t)) / 2 : t;
}

}  // namespace

void Tracker::slideObjects(const TrackerTargets& t, double now) {
  Scene& scene = t.scenes.current();
  // A slide belongs to an object number, not to a scene: after a scene switch it goes on with the
  // same number in the new scene.
  const Scene& own = snapshot_->scenes[t.scenes.currentScene];
  for (int k = 0; k < std::min<int>(scene.objectCount, 128); ++k) {
    ObjectSlide& s = objectSlides_[k];
    if (!s.active) continue;
    const double p = progress(s, now);
    // A row's byte may exceed the scene count; the remainder keeps the index inside the table.
    const Scene& from = snapshot_->scenes[s.sourceScene % kSceneCount];
    blendObject(scene.objects[k], scene.modifiers[k], own.objects[k], own.modifiers[k],
                from.objects[s.sourceObject], from.modifiers[s.sourceObject], p);
    // Tested after the blend, so the frame that reaches the end row still moves the object to the
    // end of its slide.
    if (row_ >= s.endRow) s.active = false;
  }
}

void Tracker::slideScene(const TrackerTargets& t, double now) {
  if (sceneSlide_.source >= kSceneCount || sceneSlide_.target >= kSceneCount) return;
  const double p = progress(sceneSlide_.span, now);
  const Scene& source = snapshot_->scenes[sceneSlide_.source];
  const Scene& target = snapshot_->scenes[sceneSlide_.target];
  Scene& scene = t.scenes.current();
  // Runs over the target's objects; source objects with higher numbers take no part.
  for (int i = 0; i < target.objectCount; ++i) {
    blendObject(scene.objects[i], scene.modifiers[i], source.objects[i], source.modifiers[i],
                target.objects[i], target.modifiers[i], p);
  }
}

void Tracker::slideMaterials(const TrackerTargets& t, double now) {
  for (int m = 0; m < kMaterialCount; ++m) {
    MaterialSlide& s = materialSlides_[m];
    if (!s.active) continue;
    const double w1 = weight(materialInterpolation_, progress(s, now)), w0 = 1 - w1;
    const Material& a = snapshot_->materials.materials[m];
    const Material& b = snapshot_->materials.materials[s.target];
    Material& to = t.materials.materials[m];
    auto blend = [&](Color4& c, const Color4& x, const Color4& y) {
      c.r = static_cast<float>(x.r * w0 + y.r * w1);
      c.g = static_cast<float>(x.g * w0 + y.g * w1);
      c.b = static_cast<float>(x.b * w0 + y.b * w1);
    };
    blend(to.ambient, a.ambient, b.ambient);
    blend(to.diffuse, a.diffuse, b.diffuse);
    blend(to.specular, a.specular, b.specular);
    to.power = static_cast<float>(a.power * w0 + b.power * w1);
    // Power and depth use the same weights as the colors: a power from 10 to 30 at weight 0.5 is
    // 20. The emissive color and the displacement map are not blended.
    to.displaceDepth = truncToInt(a.displaceDepth * w0 + b.displaceDepth * w1);
    if (row_ >= s.endRow) s.active = false;
  }
}

void Tracker::moveCamera(const TrackerTargets& t, double now) {
  CameraSlot& camera = t.cameras.current;
  if (capture_.active) {
    const Scene& scene = t.scenes.current();
    // Where an object's own list puts the origin, in object position units.
    auto place = [&](int object, double& x, double& y, double& z) {
      BuildState& st = t.build;
      // Both objects share one BuildState, so the origin is cleared for each; otherwise the second
      // would start from where the first ended.
      st.X = st.Y = st.Z = 0;
      st.controlFlag = 0;
      st.builtObject = object;
      applyModifierStack(st, scene, object);
      const SceneObject& o = scene.objects[object];
      // One origin unit is 64 position units: x 128 with an origin of 1.5 gives 224.
      x = o.x + 64 * st.X, y = o.y + 64 * st.Y, z = o.z + 64 * st.Z;
    };
    place(capture_.aimObject, camera.aimX, camera.aimY, camera.aimZ);
    place(capture_.focusObject, camera.focusX, camera.focusY, camera.focusZ);
    // Roll and scale keep the values they had before the capture.
    return;
  }
  if (!cameraSlide_.span.active) return;
  const double p = progress(cameraSlide_.span, now);
  const auto& slots = t.cameras.slots;
  auto slot = [&](int k) -> const CameraSlot& {
    return slots[cameraSlide_.slots[k] % kCameraSlots];
  };
  // Types 0 and 1 need just the two middle slots, eased or linear; higher types take all four for
  // a curve.
  if (cameraInterpolation_ <= 1) {
    camera = interpolateCameras(slot(1), slot(2), weight(cameraInterpolation_, p));
    return;
  }
  // A Catmull-Rom spline: it passes through p1 at 0 and p2 at 1, with the outer two shaping the
  // slope. For 0, 10, 20, 30 the middle is 15.
  auto spline = [p](double p0, double p1, double p2, double p3) {
    return 0.5 * (2 * p1 + (p2 - p0) * p + (2 * p0 - 5 * p1 + 4 * p2 - p3) * p * p +
                  (3 * p1 - p0 - 3 * p2 + p3) * p * p * p);
  };
  const CameraSlot &a = slot(0), &b = slot(1), &c = slot(2), &d = slot(3);
  // Filled by position, so this order must match the fields of CameraSlot.
  camera = {spline(a.focusX, b.focusX, c.focusX, d.focusX),
            spline(a.focusY, b.focusY, c.focusY, d.focusY),
            spline(a.focusZ, b.focusZ, c.focusZ, d.focusZ),
            spline(a.aimX, b.aimX, c.aimX, d.aimX),
            spline(a.aimY, b.aimY, c.aimY, d.aimY),
            spline(a.aimZ, b.aimZ, c.aimZ, d.aimZ),
            spline(a.roll, b.roll, c.roll, d.roll),
            spline(a.scale, b.scale, c.scale, d.scale)};
}

}  // namespace wf
