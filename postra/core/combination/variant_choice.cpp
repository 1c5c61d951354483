#include "postra/core/combination/variant_choice.h"

#include <algorithm>
#include <string>

#include "jobfiles/codes.h"
#include "jobfiles/scheme_table.h"
#include "postra/core/state/later_routines.h"
#include "postra/core/state/picture_requests.h"

namespace tarvo {

void WriteJobHeader(ResultsState& state, ResultsContext& context) {
  if (Status s = writeJobHeader(state.job.path("OGL"), state.JobHeader); !s) showError(context.ui, s.message());
}

VariantLoad SwitchToEnvelope(ResultsState& state, ResultsContext& context) {
  VariantInputs& v = state.variants;
  if (v.CurrentVariant[0] != 0) {
    context.view.setBusy(true);
    v.CurrentVariant[1] = v.CurrentVariant[0];
    v.CurrentVariant[0] = 0;
    if (isTruss(state.JobHeader.kind())) {
      state.JobHeader.forceEnvelopeLead = 1;
      state.JobHeader.trussEnvelopeByN = 1;
    }
    state.shown.ShownDisplacements.clear();
  }
  const VariantLoad load = LoadVariantResults(state, context);
  context.view.setBusy(false);
  if (load != VariantLoad::Loaded) return load;
  ShowVariantStatus(state);
  RefreshView(state, context);
  WriteJobHeader(state, context);
  return load;
}

void CheckPermanentVariants(const ResultsState& state, ResultsContext& context) {
  const auto& attributes = state.variants.VariantAttributes;
  const auto permanent = static_cast<std::size_t>(
      std::count(attributes.begin(), attributes.end(), static_cast<std::uint8_t>(SchemeAttribute::Permanent)));
  const EnvelopeRule rule = state.options.envelopeRule;
  if (permanent == 0) showWarning(context.ui, "Brak wariantów o atrybucie STAŁY");
  else if (permanent == 1 && rule == EnvelopeRule::PermanentChoice)
    showWarning(context.ui, "Jest tylko jeden wariant STAŁY");
  else if (permanent == attributes.size() && rule == EnvelopeRule::Summation)
    showWarning(context.ui, "Są tylko warianty o atrybucie STAŁY");
}

VariantLoad reloadVariant(ResultsState& state, ResultsContext& context) {
  state.shown.clear();
  const VariantLoad load = LoadVariantResults(state, context);
  if (load != VariantLoad::Loaded) return load;
  ShowVariantStatus(state);
  RefreshView(state, context);
  return load;
}

VariantLoad SelectVariantItem(ResultsState& state, ResultsContext& context, std::int32_t variant) {
  // With dynamic results the "variants" are the mode shapes.
  const std::int32_t count = state.dynamics ? state.JobHeader.frequencyCount : state.variantCount();
  if (variant < 1 || variant > count) return VariantLoad::Loaded;
  state.variants.CurrentVariant[0] = variant;
  ShowVariantStatus(state);
  // A mode shape without its frequency is still drawn; the user hears of
  // it once, here, and never from a picture being drawn.
  if (state.dynamics && !(state.drawing.modeShape && state.drawing.modeShape->omega > 0))
    showWarning(context.ui, "Brak częstości drgań nr " + std::to_string(variant) + " w pliku: " +
                                state.job.path("ITD").string());
  state.shown.ShownDisplacements.clear();
  if (LoadVariantResults(state, context) != VariantLoad::Loaded) return VariantLoad::Failed;
  RefreshView(state, context);
  return VariantLoad::Loaded;
}

void RefreshView(ResultsState& state, ResultsContext& context) {
  if (state.modes.DeflectedView || state.job.exists("ZMC")) {
    FitViewToModel(state);
    CentreView(state, context.ui);
  }
  context.view.repaint();
  if (state.options.animation) StartAnimation(state, context);
  context.view.hideCompositionPanel();
}

}  // namespace tarvo
