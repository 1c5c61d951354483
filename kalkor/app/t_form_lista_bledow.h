#pragma once
// The list of bars an element phase could not build, by model bar number,
// with a copy to the clipboard.

#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <vector>

#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"

namespace tarvo {

class TFormListaBledow : public TarvoDialog {
 public:
  TFormListaBledow(const Settings& settings, QWidget* owner, const std::vector<std::int32_t>& bars);

  void SpeedButtonSchowekClick();
  void ButtonOKClick();

  QListWidget* ListBox;
  QToolButton* SpeedButtonSchowek;
  QPushButton* ButtonOK;

 private:
  void FormCreate(const Settings& settings);
};

}  // namespace tarvo
