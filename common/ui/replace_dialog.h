#pragma once
// TFormZamien, the one replace dialog of the model editor: the record to
// replace is picked in the left list, the one to take its place in the
// right list. Materials, sections, support types and line loads open it;
// each caller sets the captions, fills both lists with the same lines
// ("n.name") and decides what the replacement means. The dialog only gives
// back the two choices and the two check boxes.

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "common/ui/dialog_context.h"
#include "platform/widgets/dialog_base.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace tarvo {

// What "OK" leaves: the 0-based rows chosen, none where a list has no
// selection, and the check boxes.
struct ReplaceChoice {
  std::optional<int> from;
  std::optional<int> to;
  bool removeUnused = false;  // CheckBoxUsun
  bool allSchemes = false;    // CheckBoxAll
};

class TFormZamien : public TarvoDialog {
 public:
  explicit TFormZamien(const DialogContext& context);

  // The same lines into both lists.
  void setLines(const std::vector<QString>& lines);
  ReplaceChoice choice() const;
  // The prompter topic the caption of Label2 selects.
  QString topic() const;

  void Button1Click();
  void SpeedButtonAnulujClick();

  QLabel* Label2;
  QLabel* Label3;  // "zamień na"
  QListWidget* ListBoxMat;
  QListWidget* ListBoxZam;
  QCheckBox* CheckBoxUsun;
  QCheckBox* CheckBoxAll;  // hidden unless the caller shows it
  QPushButton* Button1;
  QToolButton* SpeedButtonAnuluj;
  QToolButton* SpeedButtonHelp;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  DialogContext context_;
  bool activated_ = false;
};

}  // namespace tarvo
