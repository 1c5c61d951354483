#pragma once
// The main window as the temperature, shrinkage and tensioning commands see
// it beyond the scheme operations: their three dialogs, placed where the
// last dialog of the loads panel was, and the items of their menus.

#include "common/core/user_interface.h"
#include "common/ui/dialog_context.h"
#include "vavez/loads/thermal_window.h"
#include "vavez/window/selection_window_ops.h"

namespace tarvo {

class ThermalWindowOps : public MainWindowOps, public ThermalWindow {
 public:
  ThermalWindowOps(TFormDane& window, const Settings& settings, UserInterface& ui)
      : MainWindowOps(window, settings), ui_(ui) {}

  std::optional<ValueFieldAnswer> editValueField(const ValueFieldRequest& request) override;
  std::optional<GradientAnswer> editGradient(const GradientRequest& request) override;
  std::optional<TensioningTemplate> editTensioning(const TensioningTemplate& current) override;
  void setMenuItemVisible(std::string_view name, bool visible) override {
    MainWindowOps::setMenuItemVisible(name, visible);
  }
  bool menuItemChecked(std::string_view name) const override { return MainWindowOps::menuItemChecked(name); }

 private:
  DialogContext context();
  NumberFormat numberFormat() const;

  UserInterface& ui_;
};

}  // namespace tarvo
