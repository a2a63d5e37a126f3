#pragma once
// What the tracker needs from module music: start a file from its beginning, stop it, and tell
// where it plays. The audio layer implements it; tests drive the tracker with a stand-in.

#include <optional>
#include <string>

namespace wf {

class MusicPlayer {
 public:
  struct Position {
    int order, row;
  };
  virtual ~MusicPlayer() = default;
  // False when the file cannot be played; playback then runs without sound.
  virtual bool play(const std::string& file) = 0;
  virtual void stop() = 0;
  virtual std::optional<Position> position() const = 0;
};

}  // namespace wf
