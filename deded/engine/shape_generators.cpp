#include "deded/engine/shape_generators.h"

#include "deded/engine/plain_shapes.h"
#include "deded/engine/plate_sections.h"
#include "deded/engine/rect_tube.h"
#include "deded/engine/round_tube.h"

namespace tarvo::deded {

namespace {

using BuildFunction = BuildResult (*)(const TSectionDefRec&, SectionState&, const BuildInputs&);

// A generator that is one free function, so the tube sets can call the
// same function directly.
class FunctionGenerator final : public SectionGenerator {
 public:
  explicit FunctionGenerator(BuildFunction function) : function_(function) {}
  BuildResult build(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) const override {
    return function_(def, state, inputs);
  }

 private:
  BuildFunction function_;
};

}  // namespace

void addShapeGenerators(GeneratorSet& set) {
  using enum GeneratorId;
  const std::pair<GeneratorId, BuildFunction> entries[] = {
      {RoundTube, BuildRoundTube},         {RectTube, BuildRectTube},     {Rectangle, BuildRectangle},
      {Circle, BuildCircle},               {Ellipse, BuildEllipse},       {EllipticTube, BuildEllipticTube},
      {Arc, BuildArc},                     {PlateIBeam, BuildPlateIBeam}, {PlateBox, BuildPlateBox},
      {PlateChannel, BuildPlateChannel},   {PlateTee, BuildPlateTee},     {PlateCross, BuildPlateCross},
  };
  for (const auto& [id, function] : entries) set.add(id, std::make_unique<FunctionGenerator>(function));
}

}  // namespace tarvo::deded
