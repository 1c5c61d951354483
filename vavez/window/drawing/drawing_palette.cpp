#include "vavez/window/drawing/drawing_palette.h"

#include "platform/widgets/colours.h"

namespace tarvo {

DrawingPalette SetDrawingColours(const QColor& background, bool colourOutput) {
  if (background == clWhite && colourOutput)
    return {clBlack, clNavy, clBlue, clRed, clSilver, clFuchsia, clPurple, clGreen, clLime};
  if (background == clWhite)
    return {clBlack, clBlack, clBlack, clBlack, clSilver, clBlack, clBlack, clBlack, clBlack};
  if (background == clBlack)
    return {clBlack, clAqua, clWhite, clRed, clSilver, clFuchsia, clRed, clGreen, clLime};
  return {clBlack, clAqua, clAqua, clYellow, clSilver, clFuchsia, clSilver, clLime, clLime};
}

}  // namespace tarvo
