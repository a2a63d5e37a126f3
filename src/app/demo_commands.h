#pragma once
// The editor's ways of showing the open demo as others will see it: "Play demo" (the player in a
// window of its own, full screen) and "Export video..." (a video file with the music, made frame
// by frame with a progress dialog that can stop it). Both work on a copy of the workspace made
// from its pack, so the editor's own state is not touched.

class QWidget;

namespace wf {
class Device;
namespace audio {
struct SoundSystem;
}
}  // namespace wf

namespace wf::app {

class Document;
class UserDialogs;
class View3d;

struct DemoContext {
  QWidget* parent;
  Document& document;
  Device& device;
  audio::SoundSystem& sound;
  UserDialogs& dialogs;
  View3d& view;  // draws nothing while the player or the export owns the device
};

void playDemo(const DemoContext& c);
void exportVideo(const DemoContext& c);

}  // namespace wf::app
