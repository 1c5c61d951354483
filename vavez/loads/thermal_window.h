#pragma once
// What the temperature, shrinkage and tensioning commands need of the main
// window beyond LoadWindow and ForceWindow: the value-field dialog (node
// temperatures or shrinkage), the increments dialog, the tensioning dialog
// and the items of their popup menus. The main window implements this; a
// test records the calls and answers the dialogs.

#include <optional>
#include <string_view>

#include "jobfiles/codes.h"
#include "vavez/loads/load_templates.h"

namespace tarvo {

enum class ValueFieldUse { NodeTemperatures, Shrinkage };

// "Obciążenia termiczne" or "Obciążenie skurczem" as it opens: the start and
// end values and the mode of the template; H always opens as 1 m.
struct ValueFieldRequest {
  ValueFieldUse use = ValueFieldUse::NodeTemperatures;
  ModelKind kind = ModelKind::PlaneFrame;
  double start = 0, end = 0;
  FieldMode mode = FieldMode::Constant;
};

// "Zadaj": both values (the end one even when hidden), the mode, and H in
// the reference mode only.
struct ValueFieldAnswer {
  double start = 0, end = 0;
  FieldMode mode = FieldMode::Constant;
  std::optional<double> H;
};

// The increments dialog opens on the thermal template and the job's
// gradient mode; "Zadaj" gives the field read from the shown edits and the
// mode of "Gradient temperatury".
struct GradientRequest {
  ModelKind kind = ModelKind::PlaneFrame;
  ThermalTemplate field;
  bool gradient = false;
};
struct GradientAnswer {
  ThermalTemplate field;
  bool gradient = false;
};

class ThermalWindow {
 public:
  virtual ~ThermalWindow() = default;
  // Each nullopt when the dialog closed without "Zadaj" (or "OK").
  virtual std::optional<ValueFieldAnswer> editValueField(const ValueFieldRequest& request) = 0;
  virtual std::optional<GradientAnswer> editGradient(const GradientRequest& request) = 0;
  virtual std::optional<TensioningTemplate> editTensioning(const TensioningTemplate& current) = 0;
  virtual void setMenuItemVisible(std::string_view name, bool visible) = 0;
  virtual bool menuItemChecked(std::string_view name) const = 0;
};

}  // namespace tarvo
