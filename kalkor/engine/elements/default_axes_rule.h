#pragma once
// What a model gives a bar without direction point and axis code: its model
// kind (which also tells trusses from frames) and header byte 242, mapped
// onto the default axes of common/geometry/bar_transformation.h.

#include "common/geometry/bar_transformation.h"
#include "jobfiles/codes.h"

namespace tarvo {

struct DefaultAxesRule {
  ModelKind kind = ModelKind::SpaceFrame;
  bool planeInXZ = false;  // header byte 242, for plane trusses and plane frames

  // The straight beam keeps the global axes; plane trusses and plane frames
  // laid out in XZ keep y' in that plane; every other bar has z' = +Z where
  // that fits it.
  DefaultBarAxes axes() const {
    if (kind == ModelKind::StraightBeam) return DefaultBarAxes::Global;
    if (planeInXZ && (kind == ModelKind::PlaneTruss || kind == ModelKind::PlaneFrame))
      return DefaultBarAxes::InPlaneXZ;
    return DefaultBarAxes::VerticalZ;
  }
};

}  // namespace tarvo
