#pragma once
// Where the 640 x 480 picture is shown in an area of any shape: the largest 4:3 rectangle in its
// middle, so the author never judges a stretched picture (the rest is a border).

#include <QRect>
#include <algorithm>

#include "render/device.h"

namespace wf::app {

inline QRect fitPicture(const QRect& area) {
  const int w =
      std::max(1, std::min(area.width(), area.height() * kBackBufferWidth / kBackBufferHeight));
  const int h = std::max(1, w * kBackBufferHeight / kBackBufferWidth);
  return {area.x() + (area.width() - w) / 2, area.y() + (area.height() - h) / 2, w, h};
}

}  // namespace wf::app
