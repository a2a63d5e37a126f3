// The demo's cameras and its track. The track runs at pace 5 (320 ms a row), four rows of the
// music to one of the track: a pattern of the music is 16 track rows, and the 13 patterns of the
// music are the demo's 208 rows (66.56 seconds).

#include "demo_parts.h"
#include "demo_scenes.h"
#include "timeline/track.h"

namespace wf::demo {

void cameras(Workspace& ws) {
  CameraState& c = ws.cameras;
  // focus x, y, z; aim x, y, z; roll; scale
  c.slots[0] = {0, -100, 0, 0, -300, 400, 0, 0.45};  // over the valley
  c.slots[1] = {150, -140, 0, 420, -280, 260, 0.15, 0.8};
  c.slots[2] = {-120, -160, 60, -420, -300, -120, -0.1, 0.9};
  c.slots[3] = {0, -100, 0, 0, -420, 160, 0, 0.5};  // high above it
  c.slots[4] = {0, 0, 0, 0, -60, 300, 0, 0.6};      // the orbit: the moon takes over the aim
  c.slots[5] = {0, 0, 0, 220, -280, 300, 0.3, 0.55};
  c.slots[6] = {0, 0, 0, 0, 0, 100, 0, 1.0};  // the tunnel, turning as it goes
  c.slots[7] = {0, 0, 0, 30, -20, 100, 1.2, 1.4};
  c.slots[8] = {0, 0, 0, -30, 20, 100, 2.6, 0.8};
  c.slots[9] = {0, -20, 0, 100, -150, 300, 0, 1.1};  // the shapes
  c.slots[10] = {0, -20, 0, -140, -120, 300, 0.2, 1.3};
  c.slots[11] = {0, 0, 0, 0, 0, 100, 0, 0.9};  // the end
  c.slots[12] = {0, 0, 0, 0, -30, 100, 0.4, 1.15};
  c.current = c.slots[0];
}

namespace {

class TrackWriter {
 public:
  explicit TrackWriter(Track& track) : track_(track) {}
  void at(int row, TrackCommand command, int p1 = 0, int p2 = 0, int p3 = 0) {
    track_.rows[row] = {command, static_cast<uint8_t>(p1), static_cast<uint8_t>(p2),
                        static_cast<uint8_t>(p3), 0};
  }

 private:
  Track& track_;
};

}  // namespace

void track(Workspace& ws) {
  TrackWriter t(ws.track);
  // The valley (rows 0 to 47): a spline flight over four cameras; the title fades in.
  t.at(0, kCmdSetSpd, 5);
  t.at(1, kCmdSetScn, kValley);
  t.at(2, kCmdCamITp, 2);
  t.at(3, kCmdSldCam, 0);
  t.at(4, kCmdMatITp, 0);
  t.at(5, kCmdSldMat, kTitleMaterial, kBrightMaterial);
  t.at(13, kCmdStopMat, kTitleMaterial);
  t.at(16, kCmdSldCam, 1);
  t.at(28, kCmdSldCam, 2);
  t.at(40, kCmdSldCam, 3);
  // The orbit (rows 48 to 95): the camera rides with the moon while the ring beats, then a
  // slide out with the clock held for two beats.
  t.at(48, kCmdSetScn, kOrbit);
  t.at(49, kCmdSetCam, 4);
  t.at(50, kCmdCamCap, kOrbitMoon, kOrbitPlanet);
  for (int row = 52; row < 76; row += 4) {
    t.at(row, kCmdSldObj, kOrbitRing, kOrbitRing, kPoses);
    t.at(row + 1, kCmdStopObj, kOrbitRing);
    t.at(row + 2, kCmdSldObj, kOrbitRing, kOrbitRing, kOrbit);
    t.at(row + 3, kCmdStopObj, kOrbitRing);
  }
  t.at(76, kCmdSldCam, 4);
  t.at(80, kCmdPAnim, 1);
  t.at(82, kCmdPAnim, 0);
  t.at(88, kCmdSldCam, 5);
  // The echoes (rows 96 to 143): the tunnel turns through three cameras.
  t.at(96, kCmdSetScn, kEchoes);
  t.at(97, kCmdSetCam, 6);
  t.at(98, kCmdSldCam, 6);
  t.at(112, kCmdSldCam, 7);
  t.at(128, kCmdSldCam, 8);
  // The shapes (rows 144 to 191): scene 3 slides into scene 4, back, and again.
  t.at(144, kCmdSetScn, kShapesA);
  t.at(145, kCmdSetCam, 9);
  t.at(146, kCmdSldScn, kShapesA);
  t.at(147, kCmdSldCam, 9);
  t.at(160, kCmdSldScn, kShapesB);
  t.at(170, kCmdSldCam, 10);
  t.at(176, kCmdSldScn, kShapesA);
  t.at(190, kCmdSldScn, kShapesB);
  // The finale (rows 192 to 207): the credits, and the picture fades to black with the music.
  t.at(192, kCmdSetScn, kFinale);
  t.at(193, kCmdSetCam, 11);
  t.at(194, kCmdSldCam, 11);
  t.at(199, kCmdMatITp, 1);
  t.at(200, kCmdSldMat, kFadeMaterial, kDuskMaterial);
  t.at(207, kCmdSldCam, 12);
  t.at(208, kCmdStopMat, kFadeMaterial);
  // Partners the searches find after the music: the last scene slide and camera slide hold.
  constexpr int kLastSearchedRow = 998;
  t.at(kLastSearchedRow, kCmdSldScn, kShapesB);
  ws.track.setSoundName("demo.mod");
}

}  // namespace wf::demo
