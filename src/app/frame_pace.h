#pragma once
// The pace of the windows that play frames: one frame per refresh of a 60 Hz display.

namespace wf::app {

inline constexpr int kFrameIntervalMs = 16;

}  // namespace wf::app
