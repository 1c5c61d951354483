#include "vavez/window/drawing/load_layer_rows.h"

#include "vavez/window/drawing/load_readouts.h"
#include "vavez/window/drawing/scheme_number_readout.h"
#include "vavez/window/drawing/support_symbols.h"

namespace tarvo {

const std::vector<ReadoutRow>& loadReadoutRows() {
  using F = PickFlags;
  static const std::vector<ReadoutRow> rows{
      {"R4", &F::CableReadoutPending, &slotOf<&GeometryServices::DrawCableReadout>, DrawCableReadout},
      {"R6", &F::SupportStiffnessReadoutPending, &slotOf<&PropertyServices::DrawSupportReadout>, DrawSupportReadout},
      {"R9", &F::SubsoilReadoutPending, &slotOf<&PropertyServices::DrawSubsoilReadout>, DrawSubsoilReadout},
      {"R10", &F::RemovedDofReadoutPending, &slotOf<&PropertyServices::DrawRemovedDofReadout>, DrawRemovedDofReadout},
      {"R11", &F::DependentNodeReadoutPending, &slotOf<&PropertyServices::DrawDependentNodeReadout>, DrawDependentNodeReadout},
      {"R12", &F::MassReadoutPending, &slotOf<&LoadServices::DrawMassReadout>, DrawMassReadout},
      {"R13", &F::NodalForceReadoutPending, &slotOf<&LoadServices::DrawNodalForceReadout>, DrawNodalForceReadout},
      {"R14", &F::LineLoadReadoutPending, &slotOf<&LoadServices::DrawLineLoadReadout>, DrawLineLoadReadout},
      {"R15", &F::TemperatureReadoutPending, &slotOf<&LoadServices::DrawTemperatureReadout>, DrawTemperatureReadout},
      {"R16", &F::ShrinkageReadoutPending, &slotOf<&LoadServices::DrawShrinkageReadout>, DrawShrinkageReadout},
      {"R17", &F::TensioningReadoutPending, &slotOf<&LoadServices::DrawTensioningReadout>, DrawTensioningReadout},
      {"R18", &F::DisplacementReadoutPending, &slotOf<&LoadServices::DrawDisplacementReadout>, DrawDisplacementReadout},
      {"R19", &F::SchemeNumberReadoutPending, &slotOf<&LoadServices::DrawLoadTypeLegend>, DrawLoadTypeLegend},
  };
  return rows;
}

void registerLoadReadouts(EditorState& state, const std::function<void()>& repaint) {
  for (const ReadoutRow& row : loadReadoutRows()) row.slot(state) = repaint;
}

}  // namespace tarvo
