#include "vavez/window/drawing/load_layer_rows.h"

#include "vavez/window/drawing/load_readouts.h"
#include "vavez/window/drawing/scheme_number_readout.h"
#include "vavez/window/drawing/support_symbols.h"

namespace tarvo {

const std::vector<ReadoutRow>& loadReadoutRows() {
  using F = PickFlags;
  using P = PickServices;
  static const std::vector<ReadoutRow> rows{
      {"R4", &F::CableReadoutPending, &P::DrawCableReadout, DrawCableReadout},
      {"R6", &F::SupportStiffnessReadoutPending, &P::DrawSupportReadout, DrawSupportReadout},
      {"R9", &F::SubsoilReadoutPending, &P::DrawSubsoilReadout, DrawSubsoilReadout},
      {"R10", &F::RemovedDofReadoutPending, &P::DrawRemovedDofReadout, DrawRemovedDofReadout},
      {"R11", &F::DependentNodeReadoutPending, &P::DrawDependentNodeReadout, DrawDependentNodeReadout},
      {"R12", &F::MassReadoutPending, &P::DrawMassReadout, DrawMassReadout},
      {"R13", &F::NodalForceReadoutPending, &P::DrawNodalForceReadout, DrawNodalForceReadout},
      {"R14", &F::LineLoadReadoutPending, &P::DrawLineLoadReadout, DrawLineLoadReadout},
      {"R15", &F::TemperatureReadoutPending, &P::DrawTemperatureReadout, DrawTemperatureReadout},
      {"R16", &F::ShrinkageReadoutPending, &P::DrawShrinkageReadout, DrawShrinkageReadout},
      {"R17", &F::TensioningReadoutPending, &P::DrawTensioningReadout, DrawTensioningReadout},
      {"R18", &F::DisplacementReadoutPending, &P::DrawDisplacementReadout, DrawDisplacementReadout},
      {"R19", &F::SchemeNumberReadoutPending, &P::DrawLoadTypeLegend, DrawLoadTypeLegend},
  };
  return rows;
}

void registerLoadReadouts(PickServices& services, const std::function<void()>& repaint) {
  for (const ReadoutRow& row : loadReadoutRows()) services.*row.slot = repaint;
}

}  // namespace tarvo
