#pragma once
// The main window for the distribution, scaling and composition commands:
// the selection popup after a group pick, the dialog "Skala" in both its
// modes, and the dialogs "Obciążenie w zadaniu nieliniowym" and
// "Obciążenia zmienne" registered in their slots.

#include <functional>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "vavez/loads/distribution_window.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

class TFormDane;

class DistributionWindowOps : public DistributionWindow {
 public:
  DistributionWindowOps(TFormDane& window, const Settings& settings, bool prompterOn)
      : w_(window), settings_(settings), prompterOn_(prompterOn) {}
  void popupGroupMenu(std::int32_t groupCount) override;
  std::optional<double> askScaleFactor(std::string_view what, double factor) override;

 private:
  TFormDane& w_;
  const Settings& settings_;
  bool prompterOn_;
};

// "Obciążenie w zadaniu nieliniowym", "Obciążenia zmienne" and, unless the
// imperfection commands registered their own, the imperfection scale.
void registerCompositionDialogs(EditorState& state, std::function<TFormDane*()> window, const Settings& settings,
                                UserInterface& ui);

}  // namespace tarvo
