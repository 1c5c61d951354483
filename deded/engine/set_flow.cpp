#include "deded/engine/set_flow.h"

#include "deded/engine/contour_builder.h"
#include "deded/engine/figure_integration.h"
#include "deded/engine/number_text.h"
#include "deded/engine/section_build.h"
#include "deded/engine/section_moduli.h"
#include "deded/engine/set_builders.h"

namespace tarvo::deded {

BuildResult SetFlow::buildProfile(const BuildInputs& inputs, const GeneratorSet& profiles) {
  const TSectionFileRec prepared = state_.SectionFigures[0];
  const std::optional<GeneratorId> id = setProfileGenerator(def_);
  const SectionGenerator* generator = id ? profiles.find(*id) : nullptr;
  BuildResult result;
  if (generator) result = generator->build(def_, state_, inputs);
  if (!result.built) {
    state_.SectionFigures.assign(1, prepared);
    state_.FigureCount = 0;
    state_.CurrentProps = TSectionPropsRec{};
    state_.ProfileBuffer = TProfileRec{};
    state_.SectionDimensions.clear();
    state_.SetSpacingH.clear();
    state_.SetSpacingV.clear();
    return {.message = result.message, .detail = result.detail};
  }
  profile_ = state_.CurrentProps;
  return result;
}

void SetFlow::copyProfile(int n) {
  count_ = n;
  state_.FigureCount = n;
  state_.SectionFigures.resize(static_cast<std::size_t>(n) + 1);
  for (int k = 1; k <= n; ++k) state_.SectionFigures[static_cast<std::size_t>(k)] = state_.SectionFigures[0];
  const DefinitionDimensions distances = ReadDefinitionDimensions(def_);
  s1 = distances.first;
  s2 = distances.second;
  state_.SetSpacingH.clear();
  state_.SetSpacingV.clear();
}

bool SetFlow::correct(double& distance, double minimum, std::string& text) {
  if (distance < minimum) {
    distance = minimum;
    text = FormatValue(kAutomaticDecimals, "", minimum);
  } else {
    text.clear();
  }
  return distance == minimum;
}

void SetFlow::place(int k, double angleDeg, double dx, double dy, Mirror mirror) {
  TransformFigure(state_, k, {.flipX = mirror == Mirror::NegateX, .dx = dx, .dy = dy, .angleDeg = angleDeg});
}

std::string SetFlow::wordOf(const std::string& text) {
  const std::size_t blank = text.find(' ');
  return blank == std::string::npos ? std::string() : text.substr(0, blank);
}

std::string SetFlow::setName(std::string_view prefix, int words) const {
  std::string name(prefix);
  name.append(profile_.Name);
  if (words >= 1) name.append("/").append(word3());
  if (words >= 2) name.append("/").append(word4());
  return name;
}

void SetFlow::sum(const std::string& name) {
  TSectionPropsRec& p = state_.CurrentProps;
  p.Name = sectionName(name);
  SumComposite(state_, RightAngle::Swap, p);
  FindPlasticAxes(state_, 1, count_, p);
  p.JtRefined = 0;
  p.WtRefined = 0;
  p.XT = 0;
  p.YT = 0;
}

TSectionDimRec dimensionEntry(bool horizontal, int p, int q, int offset, double value) {
  return {.Horizontal = static_cast<std::uint8_t>(horizontal ? 1 : 0),
          .AnchorA1 = p,
          .AnchorB1 = q,
          .Offset = offset,
          .Value = value};
}

}  // namespace tarvo::deded
