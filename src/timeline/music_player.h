#pragma once
// What the tracker needs from module music: start a file at a time into it, stop it, and tell
// where it plays. The audio layer implements it; tests drive the tracker with a stand-in.

#include <filesystem>
#include <optional>

#include "base/result.h"

namespace wf {

class MusicPlayer {
 public:
  struct Position {
    int order, row;
  };
  virtual ~MusicPlayer() = default;
  // Plays `file` from `fromSeconds` into it. A file that cannot be played is reported; the
  // music is then silent and has no position.
  virtual Result play(const std::filesystem::path& file, double fromSeconds) = 0;
  virtual void stop() = 0;
  virtual std::optional<Position> position() const = 0;
};

}  // namespace wf
