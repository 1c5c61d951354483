#pragma once
// What the property command families (materials, sections) do alike on the
// main window: the colour of their side button and the "Podłoże" button.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vavez/core/main_panel_buttons.h"
#include "vavez/window/properties/material_dialogs.h"
#include "vavez/window/selection_window_ops.h"

namespace tarvo {

class PropertyWindowOps : public MainWindowOps {
 public:
  using MainWindowOps::MainWindowOps;

 protected:
  // Purple while the model holds data of the button's kind, blue without.
  void markButton(MainButton button, bool purple);
  void showSubsoilButton(bool visible);
  // What the property dialogs need of the window: settings, owner, the
  // prompter and the decimal sign.
  std::function<void(const QString&, int)> topicShower();
  MaterialDialogContext materialDialogContext();
  // Refills the submenu `submenu` of `popup` with one item per caption; the
  // item of caption i calls `pick` with i + 1 (the caption is only shown).
  void fillNumberedSubmenu(const char* popup, const char* submenu, const std::vector<std::string>& captions,
                           const std::function<void(int number)>& pick);
};

}  // namespace tarvo
