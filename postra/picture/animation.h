#pragma once
// The animation of the deflected shape: the shape swings from the displaced
// position through the undeformed one to its mirror image and back. The
// frames are not kept: each tick draws its frame from the displacement
// vectors of the points, prepared once from the deflection view on the
// screen, at the amplitude of the frame. The window owns the timer and the
// picture the frames are drawn into.

#include <array>
#include <cstdint>
#include <vector>

#include "common/picture/view_state.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

class Canvas;

// Percent of the full displacement by frame; frame 0 is not shown.
inline constexpr std::array<int, 18> kAnimationAmplitudes{0,   100, 98,  93,  84,  72,  57,  41,  22,
                                                          0,   -22, -41, -57, -72, -84, -93, -98, -100};

struct AnimationFrames {
  // Per point (the calculation nodes, then the intermediate points), in
  // paint-box pixels: the undeformed position and the displaced one less it.
  struct Vector {
    double x = 0, y = 0;
  };
  std::vector<ScreenPoint> undeformed;
  std::vector<Vector> AnimationVectors;
  // Per support record: the calculation node of its node (1-based), 0 when
  // the node is not in the calculation model.
  std::vector<std::int32_t> AnimationSupports;
  // The part of the paint box the swing covers, which the picture of a
  // frame fills: its left and top, width and height. Never larger than the
  // paint box; empty when the swing lies wholly outside it.
  ScreenPoint AnimationOrigin;
  int width = 0, height = 0;
  int AnimationFrame = 0;  // 0 before the first frame, then 1..17
  int AnimationStep = 1;   // +1 or -1
};

// The vectors of the deflection view just drawn on a paint box of
// paintWidth x paintHeight, the supports and the covered area; the next
// frame is frame 1.
AnimationFrames prepareAnimation(const ResultsState& state, int paintWidth, int paintHeight);

// The next frame: 1, 2, ..., 17, 16, ..., 1, 2, ...
void stepAnimation(AnimationFrames& frames);

// Draws the current frame on the canvas of a width x height picture whose
// top-left corner stands at AnimationOrigin: the background, the shown
// bars (a segment leaving the picture is drawn up to its edge) and, with
// "Ikony podpór", a square at each support's displaced node.
void drawAnimationFrame(const ResultsState& state, const AnimationFrames& frames, Canvas& canvas);

}  // namespace tarvo
