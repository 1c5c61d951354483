#include "vavez/window/drawing/load_layer_rows.h"

#include "vavez/window/drawing/load_readouts.h"
#include "vavez/window/drawing/scheme_number_readout.h"
#include "vavez/window/drawing/support_symbols.h"

namespace tarvo {

namespace {

using Flag = bool ReadoutFlags::*;

LayerRow row(const char* id, Flag flag, void (*layer)(DrawContext&)) {
  return {id, [flag](const DrawContext& c) { return c.state.readouts.flags.*flag; }, layer};
}

}  // namespace

const std::vector<LayerRow>& loadReadoutRows() {
  static const std::vector<LayerRow> rows{
      row("R4", &ReadoutFlags::CableReadoutPending, DrawCableReadout),
      row("R6", &ReadoutFlags::SupportStiffnessReadoutPending, DrawSupportReadout),
      row("R9", &ReadoutFlags::SubsoilReadoutPending, DrawSubsoilReadout),
      row("R10", &ReadoutFlags::RemovedDofReadoutPending, DrawRemovedDofReadout),
      row("R11", &ReadoutFlags::DependentNodeReadoutPending, DrawDependentNodeReadout),
      row("R12", &ReadoutFlags::MassReadoutPending, DrawMassReadout),
      row("R13", &ReadoutFlags::NodalForceReadoutPending, DrawNodalForceReadout),
      row("R14", &ReadoutFlags::LineLoadReadoutPending, DrawLineLoadReadout),
      row("R15", &ReadoutFlags::TemperatureReadoutPending, DrawTemperatureReadout),
      row("R16", &ReadoutFlags::ShrinkageReadoutPending, DrawShrinkageReadout),
      row("R17", &ReadoutFlags::TensioningReadoutPending, DrawTensioningReadout),
      row("R18", &ReadoutFlags::DisplacementReadoutPending, DrawDisplacementReadout),
      row("R19", &ReadoutFlags::SchemeNumberReadoutPending, DrawLoadTypeLegend),
  };
  return rows;
}

}  // namespace tarvo
