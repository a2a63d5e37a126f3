// The Material editor's controls read back exactly what they wrote: a material shown and stored
// again is unchanged, whatever its values.

#include <gtest/gtest.h>

#include "geometry/material_controls.h"

namespace wf::test {
namespace {

TEST(MaterialControls, EveryPositionComesBackFromTheNumberItStores) {
  for (int position = 0; position <= 255; ++position) {
    EXPECT_EQ(sliderOfComponent(componentOfSlider(position)), position);
    EXPECT_EQ(sliderOfPower(powerOfSlider(position)), position);
    EXPECT_EQ(channelOfComponent(componentOfChannel(position)), position);
  }
}

TEST(MaterialControls, ScalesOfTheSlidersSwatchesAndPower) {
  EXPECT_EQ(componentOfSlider(64), 1.0f);
  EXPECT_EQ(channelOfComponent(1.0f), 255) << "a full component shows as the brightest channel";
  EXPECT_EQ(channelOfComponent(componentOfSlider(32)), 128);
  // A chosen colour of 200, 100, 50.
  EXPECT_EQ(componentOfChannel(200), 0.78125f);
  EXPECT_EQ(sliderOfComponent(componentOfChannel(100)), 25);
  EXPECT_EQ(powerOfSlider(0), 255.0f) << "the left end is the highest power";
  EXPECT_EQ(sliderOfPower(255.0f), 0);
}

}  // namespace
}  // namespace wf::test
