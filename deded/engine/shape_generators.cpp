#include "deded/engine/shape_generators.h"

#include "deded/engine/plain_shapes.h"
#include "deded/engine/plate_sections.h"
#include "deded/engine/rect_tube.h"
#include "deded/engine/round_tube.h"

namespace tarvo::deded {

void addShapeGenerators(GeneratorSet& set) {
  using enum GeneratorId;
  const std::pair<GeneratorId, BuildFunction> entries[] = {
      {RoundTube, BuildRoundTube},         {RectTube, BuildRectTube},     {Rectangle, BuildRectangle},
      {Circle, BuildCircle},               {Ellipse, BuildEllipse},       {EllipticTube, BuildEllipticTube},
      {Arc, BuildArc},                     {PlateIBeam, BuildPlateIBeam}, {PlateBox, BuildPlateBox},
      {PlateChannel, BuildPlateChannel},   {PlateTee, BuildPlateTee},     {PlateCross, BuildPlateCross},
  };
  for (const auto& [id, function] : entries) set.add(id, function);
}

}  // namespace tarvo::deded
