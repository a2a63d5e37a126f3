// In a file of its own: an intro's build defines the passes in its place.
#include "render/frame_renderer.h"

namespace wf {

const FrameRenderer::Passes FrameRenderer::kPasses = {
    &FrameRenderer::lightAndDrawObjects, &FrameRenderer::drawOverlays,
    &FrameRenderer::drawFourViews, &FrameRenderer::renderSceneIntoTexture};

}  // namespace wf
