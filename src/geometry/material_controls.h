#pragma once
// How the Material editor's controls stand for a material's numbers: colour components on sliders
// in steps of 1/64, swatches and chosen colours as channels of 0 .. 255 in steps of 1/256, and the
// specular power shown inverted (the slider's left end is the highest power).

#include <algorithm>

namespace wf {

inline float componentOfSlider(int position) {
  return static_cast<float>(position) / 64.0f;
}
inline int sliderOfComponent(float component) {
  return static_cast<int>(component * 64);
}
// A swatch channel, clamped: a component of 1 (slider 64) shows as 255.
inline int channelOfComponent(float component) {
  return std::min(255, static_cast<int>(component * 256));
}
inline float componentOfChannel(int channel) {
  return static_cast<float>(channel) / 256.0f;
}
inline float powerOfSlider(int position) {
  return static_cast<float>(255 - position);
}
inline int sliderOfPower(float power) {
  return 255 - static_cast<int>(power);
}

}  // namespace wf
