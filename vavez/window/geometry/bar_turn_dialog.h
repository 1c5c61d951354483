#pragma once
// "Obracanie układu wsp.": turns the local systems of the picked bars of a
// space frame a quarter turn per press of "90 stopni", with the section or
// without it; the turns stay when "OK" closes it.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"
#include "vavez/state/editor_state.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QToolButton;

namespace tarvo {

class TFormObrocUkl : public TarvoDialog {
 public:
  // `redraw` shows each turn.
  TFormObrocUkl(EditorState& state, std::vector<std::int32_t> bars, const Settings* settings,
                std::function<void()> redraw = {}, QWidget* owner = nullptr);

  void Label90Click();

  QGroupBox* GroupBox1;
  QToolButton* SpeedButton90;
  QCheckBox* CheckBoxRazem;
  QToolButton* SpeedButtonHelp;
  QPushButton* ButtonOK;

 private:
  EditorState& s_;
  std::vector<std::int32_t> bars_;
  std::function<void()> redraw_;
};

}  // namespace tarvo
