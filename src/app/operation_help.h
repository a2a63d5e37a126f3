/*
 * A compile-time table of one-line descriptions, one OperationHelp entry for each executable
 * texture operation, group headings included. Nothing here runs: the operation list reads the
 * entries for its tooltips, and the assertion at the end checks the table while it is compiled. A
 * new operation therefore needs its row here, at the place its number gives it.
 */
#pragma once
// What each texture operation does, in a line, for the operation list's tooltips.

#include <array>
#include <string_view>

#include "base/registry.h"
#include "texgen/texture_operations.h"

namespace wf::app {

// What each operation does, by operation number.
struct OperationHelp {
  // The kOp constant of the row. It repeats what the row's place in the table already says, so
  // that the assertion below has something to compare with that place.
  int operation;
  // Views a string literal, which lives as long as the program, so entries own nothing and can be
  // copied freely.
  std::string_view text;
};

// The size comes from the operation count and not from the rows. One row too many does not
// compile, but one too few does: the last entry would be filled with operation 0 and an empty
// text, which leaves it to the assertion below to notice. Being inline, the table is one object
// however many sources include it.
inline constexpr std::array<OperationHelp, kExecutableOperationCount> kOperationHelp = {{
    {kOpGroupGenerators, "Operations that make a picture from nothing"},
    {kOpCells, "Cellular pattern: bright cells around scattered points"},
    {kOpPlasm, "Plasma of sine waves along x and y"},
    {kOpChessField, "Chess board of light and dark cells"},
    {kOpMandelbrot, "The Mandelbrot set around a point, zoomed"},
    {kOpJulia, "A Julia set of the given constant"},
    {kOpList, "Iterated function list: fractal shapes of points"},
    {kOpClouds, "Soft value noise in several layers"},
    {kOpLGradient, "Linear gradient from the first colour to the second"},
    {kOpRenderScene, "The picture of a scene seen through one of its cameras"},
    {kOpGroupGeometry, "Operations that draw shapes onto the picture"},
    {kOpBox, "Filled box of a colour"},
    {kOpCircle, "Filled circle of a colour"},
    {kOpAddParticle, "Soft glowing particle that fades towards its rim"},
    {kOpAddSprite, "Copy of an earlier stage drawn as a rotated, scaled sprite"},
    {kOpDrwTxt, "Text in the loaded font (type it in the texture view)"},
    {kOpGroupFilters, "Operations that filter and distort the picture"},
    {kOpSolidFill, "Flood fill from a point with a colour"},
    {kOpAddNoise, "Random noise added to every pixel"},
    {kOpAddStars, "Scattered bright stars"},
    {kOpSinDistort, "Sine-wave distortion along x and y"},
    {kOpTwirl, "Twirl around a point"},
    {kOpLenz, "Lens bulge around a point"},
    {kOpBlur, "Box blur"},
    {kOpMotionBlur, "Horizontal motion blur"},
    {kOpRadialBlur, "Zoom blur from the centre"},
    {kOpSharpen, "Sharpens edges"},
    {kOpPShift, "Shifts the colour channels"},
    {kOpRadialPShift, "Shifts the colour channels by the distance from the centre"},
    {kOpMap2dPShift, "Displaces pixels by the colours of an earlier stage"},
    {kOpMap2dPShift2, "Displaces pixels by an earlier stage with two amplitudes"},
    {kOpMedian, "Median of each 3 x 3 window (removes speckles)"},
    {kOpDilate, "Brightest of each 3 x 3 window"},
    {kOpErode, "Darkest of each 3 x 3 window"},
    {kOpEdge, "Edge detection"},
    {kOpEmboss, "Embossed relief"},
    {kOpRotorZoom, "Rotates and zooms the picture"},
    {kOpRoll, "Scrolls the picture, optionally mirrored"},
    {kOpTiling, "Repeats the picture in tiles"},
    {kOpMozaic, "Coarse mosaic blocks"},
    {kOpMixer, "Mixes two earlier stages"},
    {kOpCrossFade, "Makes the picture tile seamlessly by cross-fading its edges"},
    {kOpClear, "Clears the picture to black"},
    {kOpClearRGB, "Clears the colour, keeps alpha"},
    {kOpCopyBlueToAlfa, "Copies the blue channel into alpha"},
    {kOpInvertAlfa, "Inverts alpha"},
    {kOpClearAlfa, "Clears alpha"},
    {kOpGroupColor, "Operations on colours and animation"},
    {kOpInvert, "Inverts the colours"},
    {kOpScaleColor, "Scales the red, green and blue channels"},
    {kOpAdjustColor, "Hue, brightness and contrast"},
    {kOpSinColor, "Remaps each channel through a sine"},
    {kOpSetTxBase, "Base values of the animated parameters"},
    {kOpSetTxAmp, "Amplitudes of the animated parameters"},
    {kOpSetTxSpd, "Speeds of the animated parameters"},
    {kOpSetTxFz, "Phases of the animated parameters"},
    {kOpSinAnimP, "Animates the parameters of a stage with a sine"},
    {kOpAbsSinAnimP, "Animates the parameters of a stage with an absolute sine"},
    {kOpCycleAnimP, "Animates the parameters of a stage in cycles"},
    {kOpLoadTGA, "Loads the picture from a TGA file"},
    {kOpEmpty, "Does nothing: a place kept free"},
}};
// The check is handed the operation member and runs at compile time, so a table that fails it
// stops the build instead of showing one operation's text for another.
static_assert(entriesStandAtTheirIds(kOperationHelp, &OperationHelp::operation));

}  // namespace wf::app
