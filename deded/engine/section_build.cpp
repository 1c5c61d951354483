#include "deded/engine/section_build.h"

#include <algorithm>
#include <climits>

#include "deded/engine/arbitrary_figures.h"
#include "deded/engine/catalogue_generators.h"
#include "deded/engine/figure_integration.h"
#include "deded/engine/number_text.h"
#include "deded/engine/ribbed_plate.h"
#include "deded/engine/section_moduli.h"
#include "deded/engine/set_builders.h"
#include "deded/engine/shape_generators.h"
#include "deded/engine/timber_concrete_generators.h"

namespace tarvo::deded {

namespace {

struct Span {
  std::int32_t lo, hi;
  bool holds(std::int32_t v) const { return v >= lo && v <= hi; }
};
constexpr Span kAny{INT32_MIN, INT32_MAX};
constexpr Span only(std::int32_t v) { return {v, v}; }

struct DispatchRow {
  Span page, family, variant;
  GeneratorId generator;
};

using enum GeneratorId;
// First matching row wins; the rows do not overlap.
constexpr DispatchRow kDispatch[] = {
    {only(0), only(0), only(0), RolledIBeamTapered},
    {only(0), only(0), only(13), RolledIBeamTapered},
    {only(0), only(0), {1, 12}, RolledIBeamParallel},
    {only(0), only(1), {0, 1}, RolledChannelTapered},
    {only(0), only(1), only(4), RolledChannelTapered},
    {only(0), only(1), {2, 3}, RolledChannelParallel},
    {only(0), only(2), kAny, RolledEqualAngle},
    {only(0), only(3), kAny, RolledUnequalAngle},
    {only(0), {4, 5}, kAny, RolledTee},
    {only(0), only(6), only(0), HalfIBeamTapered},
    {only(0), only(6), only(13), HalfIBeamTapered},
    {only(0), only(6), {1, 12}, HalfIBeamParallel},
    {only(0), only(7), kAny, RolledZee},
    {only(0), only(8), kAny, RoundTube},
    {only(1), {0, 4}, kAny, WeldedSection},
    {only(1), only(5), only(0), RolledIBeamTapered},
    {only(1), only(5), {1, 2}, RolledIBeamParallel},
    {only(1), only(6), kAny, RoundTube},
    {only(2), kAny, {0, 1}, ColdChannel},
    {only(2), kAny, only(2), ColdLippedChannel},
    {only(2), kAny, {3, 6}, ColdAngle},
    {only(2), kAny, only(7), ColdLippedAngle},
    {only(2), kAny, only(8), ColdZee},
    {only(2), kAny, only(9), ColdHat},
    {only(2), kAny, {10, 11}, RectTube},
    {only(3), only(0), kAny, IBeamSet},
    {only(3), only(1), kAny, ChannelSet},
    {only(3), only(2), kAny, EqualAngleSet},
    {only(3), only(3), kAny, UnequalAngleSet},
    {only(3), only(4), kAny, RoundTubeSet},
    {only(3), only(5), kAny, SquareTubeSet},
    {only(3), only(6), kAny, RectTubeSet},
    {only(4), only(0), kAny, Rectangle},
    {only(4), only(1), only(0), Circle},
    {only(4), only(1), only(1), Ellipse},
    {only(4), only(2), only(0), RoundTube},
    {only(4), only(2), only(1), EllipticTube},
    {only(4), only(2), {2, 3}, RectTube},
    {only(4), only(3), kAny, Arc},
    {only(4), only(4), kAny, PlateIBeam},
    {only(4), only(5), kAny, PlateBox},
    {only(4), only(6), kAny, PlateChannel},
    {only(4), only(7), kAny, PlateTee},
    {only(4), only(8), kAny, PlateCross},
    {{5, 6}, kAny, kAny, CompositeSection},
    {only(7), kAny, kAny, RibbedPlate},
    {only(8), only(0), kAny, Rectangle},
    {only(8), only(1), kAny, Circle},
    {only(8), only(2), kAny, TimberTee},
    {only(8), only(3), kAny, TimberIBeam3},
    {only(8), only(4), kAny, TimberIBeam5},
    {only(8), only(5), kAny, TimberBox},
    {only(8), only(6), kAny, TimberBox2},
    {only(8), only(7), kAny, TimberDouble},
    {only(8), only(8), kAny, TimberTriple},
    {only(8), only(9), kAny, TimberQuadruple},
    {only(9), only(0), kAny, Circle},
    {only(9), {1, 2}, kAny, Rectangle},
    {only(9), {3, 6}, kAny, ConcreteFlanged},
};

class CompositeGenerator final : public SectionGenerator {
 public:
  BuildResult build(const TSectionDefRec& def, SectionState& state, const BuildInputs&) const override {
    BuildCompositeSection(state, state.ActiveFigure, def, state.CurrentProps);
    state.SectionFigures[0].Props = state.CurrentProps;
    return {.built = true};
  }
};

// What the table's rows do beyond their generator: a timber board or round
// is figure 1 of its section, and a built-up set has no shear centre, no
// torsion values of its own and, for the open profiles, no inner perimeter.
void afterGenerator(SectionState& state, const TSectionDefRec& def) {
  if (def.Page == pageCode(SectionPage::Timber) && (def.Family == 0 || def.Family == 1)) {
    state.SectionFigures.resize(std::max<std::size_t>(state.SectionFigures.size(), 2));
    state.SectionFigures[1] = state.SectionFigures[0];
    state.FigureCount = 1;
  }
  if (def.Page == pageCode(SectionPage::Sets)) {
    for (int flag : {3, 4, 5}) state.ResultFlags.flags[flag] = 1;
    if (def.Family < 4) state.ResultFlags.flags[7] = 1;
  }
}

}  // namespace

std::optional<GeneratorId> dispatchGenerator(std::int32_t page, std::int32_t family, std::int32_t variant) {
  for (const DispatchRow& row : kDispatch)
    if (row.page.holds(page) && row.family.holds(family) && row.variant.holds(variant)) return row.generator;
  return std::nullopt;
}

GeneratorSet standardGenerators() {
  GeneratorSet set;
  set.add(GeneratorId::CompositeSection, std::make_unique<CompositeGenerator>());
  addShapeGenerators(set);
  addCatalogueGenerators(set);
  addSetGenerators(set);
  addTimberConcreteGenerators(set);
  set.add(GeneratorId::RibbedPlate, buildRibbedPlateSection);
  return set;
}

BuildOutcome BuildSection(SectionState& state, const GeneratorSet& generators, const BuildInputs& inputs) {
  state.CurrentProps = state.SavedProps;
  state.Halved = false;
  state.SectionChanged = false;
  if (CompareDefinitions(state.CurrentDefinition, state.PreviousDefinition)) return {};

  state.CurrentDefinition.ForceRebuild = 0;
  state.SectionChanged = true;
  state.PreviousDefinition = state.CurrentDefinition;
  if (state.ActiveFigure < 1 && state.PageState != pageCode(SectionPage::RibbedPlate)) {
    state.SectionFigures.assign(1, TSectionFileRec{});
    state.FigureCount = 0;
  } else {
    state.SectionFigures[0] = TSectionFileRec{};
  }
  state.ResultFlags.clear();
  copyDefinitionToRecord(state.CurrentDefinition, state.SectionFigures[0]);
  state.CurrentProps = TSectionPropsRec{};

  BuildOutcome outcome;
  outcome.rebuilt = true;
  const TSectionDefRec def = state.CurrentDefinition;
  outcome.generator = dispatchGenerator(def.Page, def.Family, def.Variant);
  if (outcome.generator) {
    if (const SectionGenerator* generator = generators.find(*outcome.generator)) {
      outcome.result = generator->build(def, state, inputs);
      afterGenerator(state, def);
    }
  }

  state.SavedProps = state.CurrentProps;
  state.SectionFigures[0].Props.Name = firstCharacters(state.CurrentProps.Name, TSectionPropsRec::kNameField - 1);
  return outcome;
}

bool catalogueDescribes(const TSectionDefRec& def, const GeneratorSet& generators, const BuildInputs& inputs) {
  SectionState trial;
  trial.PageState = def.Page;
  trial.CurrentDefinition = def;
  trial.CurrentDefinition.ForceRebuild = 1;
  return BuildSection(trial, generators, inputs).result.message != MessageId::ProfileNotFound;
}

DefinitionDimensions ReadDefinitionDimensions(const TSectionDefRec& def) {
  return {ParseReal(def.Params[2]), ParseReal(def.Params[3]), ParseReal(def.Params[4])};
}

void BuildCompositeSection(SectionState& state, int activeFigure, const TSectionDefRec& def, TSectionPropsRec& props) {
  const DefinitionDimensions move = ReadDefinitionDimensions(def);
  if (activeFigure >= 1 && activeFigure <= state.FigureCount &&
      activeFigure < static_cast<int>(state.SectionFigures.size()))
    TransformFigure(state, activeFigure,
                    {.flipY = def.MirrorX != 0, .flipX = def.MirrorY != 0, .dx = move.first, .dy = move.second,
                     .angleDeg = move.third});
  props = TSectionPropsRec{};
  const bool composite = def.Page == pageCode(SectionPage::Composite);
  props.Name = composite ? "Złożona" : "Dowolna";
  SumComposite(state, RightAngle::Swap, props);
  FindPlasticAxes(state, 1, state.FigureCount, props);
  const int last = std::min<int>(state.FigureCount, static_cast<int>(state.SectionFigures.size()) - 1);
  double thickest = 0;
  for (int f = 1; f <= last; ++f)
    thickest = std::max(thickest, state.SectionFigures[static_cast<std::size_t>(f)].ThicknessG);
  state.SectionUnsaved = true;
  if (composite) {
    state.ResultFlags.clear();
    for (int flag : {0, 3, 4, 5}) state.ResultFlags.flags[flag] = 1;
  }
  setFigureTorsion(state, props, state.ResultFlags);
  if (thickest > 0) {
    props.Wt = props.Jt / thickest;
    props.WtRefined = props.JtRefined / thickest;
  }
}

}  // namespace tarvo::deded
