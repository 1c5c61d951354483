#include "postra/window/envelope_menu.h"

#include <algorithm>

#include "jobfiles/bound_files.h"
#include "jobfiles/codes.h"
#include "jobfiles/scheme_table.h"
#include "postra/core/combination/combination_sets.h"
#include "postra/core/state/later_routines.h"
#include "postra/window/variant_menu.h"

namespace tarvo {

namespace {

bool isVariableKind(std::uint8_t attribute) {
  return attribute >= static_cast<std::uint8_t>(SchemeAttribute::Variable) &&
         attribute <= static_cast<std::uint8_t>(SchemeAttribute::Dependent);
}

// "Tak" to the factor question: within the current set's block every
// record above "Stały" whose factors differ takes its (+) factor as its
// (-) factor; the block is written back in place, the other blocks are not
// touched.
void equaliseFactors(ResultsState& state, ResultsContext& context) {
  const TJobHeaderRec& h = state.JobHeader;
  const std::size_t perBlock = static_cast<std::size_t>(std::max(state.variantCount(), 0));
  const std::size_t first = static_cast<std::size_t>(h.currentCombinationSet) * perBlock;
  const TypedFile<TLoadSchemeRec> war = state.job.typed(files::kWAR);
  auto block = war.readRange(first, perBlock);
  if (!block) {
    showError(context.ui, block.message());
    return;
  }
  for (TLoadSchemeRec& r : *block)
    if (r.attribute > static_cast<std::uint8_t>(SchemeAttribute::Permanent) && r.plusFactor != r.minusFactor)
      r.minusFactor = r.plusFactor;
  if (Status s = war.writeRange(first, *block); !s) {
    showError(context.ui, s.message());
    return;
  }
  for (std::size_t i = 0; i < block->size() && i < state.variants.MinusFactors.size(); ++i)
    if ((*block)[i].attribute > static_cast<std::uint8_t>(SchemeAttribute::Permanent))
      state.variants.MinusFactors[i] = (*block)[i].minusFactor;
}

}  // namespace

EnvelopeMenu ShowEnvelopeMenu(ResultsState& state, ResultsContext& context, EnvelopeMenuContext picture) {
  context.view.hideCompositionPanel();
  context.view.showPrompterTopic("Obwiednia", false);
  const VariantInputs& v = state.variants;
  bool unequal = false;
  for (std::size_t i = 0; i < v.VariantAttributes.size(); ++i)
    if (isVariableKind(v.VariantAttributes[i]) && v.PlusFactors[i] != v.MinusFactors[i]) unequal = true;
  if (unequal && askQuestion(context.ui, "Różne mnożniki (+) i (-) obc.zmiennych.", "Zmienić na takie same?"))
    equaliseFactors(state, context);

  const TJobHeaderRec& h = state.JobHeader;
  DisplayOptions& o = state.options;
  EnvelopeMenu menu;
  menu.togetherShown = !picture.singleExtentPicture;
  if (!menu.togetherShown && o.envelopeExtent == EnvelopeExtent::Together) o.envelopeExtent = EnvelopeExtent::OnlyMinimum;
  const bool linear = h.analysisKind < 2;
  // Results of an iteration (a nonlinear analysis or layered subsoil) do
  // not add up, so they are only ever chosen among.
  if (!linear || h.subsoilKind == 1) o.envelopeRule = EnvelopeRule::PermanentChoice;
  else if (!o.fullMenu) o.envelopeRule = EnvelopeRule::Summation;
  menu.modeShown = linear;
  menu.ruleShown = linear;
  const bool severalSets = h.highestCombinationSet > 0;
  menu.setsShown = linear && severalSets;
  menu.deleteSetsShown = severalSets;
  menu.deleteCurrentSetShown = severalSets && o.fullMenu;
  if (menu.setsShown) {
    const std::vector<std::string> names = combinationSetNames(state);
    for (int k = 0; k <= h.highestCombinationSet; ++k) {
      const auto i = static_cast<std::size_t>(k);
      menu.sets.push_back({i < names.size() ? names[i] : std::string(), k, k == h.currentCombinationSet});
    }
    const auto current = static_cast<std::size_t>(h.currentCombinationSet);
    state.variants.CurrentSetName = current < names.size() ? names[current] : std::string();
  }
  ShowVariantStatus(state);
  return menu;
}

VariantLoad chooseEnvelopeExtent(ResultsState& state, ResultsContext& context, EnvelopeExtent extent) {
  state.options.envelopeExtent = extent;
  CheckPermanentVariants(state, context);
  return SwitchToEnvelope(state, context);
}

VariantLoad chooseEnvelopeMode(ResultsState& state, ResultsContext& context, EnvelopeMode mode) {
  state.options.envelopeMode = mode;
  state.variants.CurrentVariant[0] = 1;
  return SwitchToEnvelope(state, context);
}

VariantLoad chooseEnvelopeRule(ResultsState& state, ResultsContext& context, EnvelopeRule rule) {
  state.options.envelopeRule = rule;
  state.variants.CurrentVariant[0] = 1;
  CheckPermanentVariants(state, context);
  return SwitchToEnvelope(state, context);
}

void toggleSimultaneity(ResultsState& state, ResultsContext& context) {
  state.JobHeader.simultaneityFactors = state.JobHeader.simultaneityFactors != 0 ? 0 : 1;
  WriteJobHeader(state, context);
}

}  // namespace tarvo
