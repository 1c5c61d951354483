#pragma once
// The pictures on the template buttons of "Belka prosta": the beam, its
// supports and its hinge, drawn with the canvas into the button's icon.

#include <QImage>

#include "platform/widgets/canvas.h"
#include "vavez/core/straight_beam.h"

namespace tarvo {

// Draws the template into the rectangle (pixels) of `canvas`.
void drawBeamTemplate(Canvas& canvas, BeamTemplate shape, const QRect& area);
QImage beamTemplatePicture(BeamTemplate shape, QSize size);

}  // namespace tarvo
