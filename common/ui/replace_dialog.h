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

#include "platform/widgets/dialog_base.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace tarvo {

struct ReplaceDialogContext {
  const Settings* settings = nullptr;  // dialog colour
  QWidget* owner = nullptr;
  // Shows a prompter topic (mode 1 on activation while the prompter is on,
  // mode 2 behind "?").
  std::function<void(const QString& topic, int mode)> showPrompterTopic;
  bool prompterOn = false;
};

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
  explicit TFormZamien(const ReplaceDialogContext& context);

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
  ReplaceDialogContext context_;
  bool activated_ = false;
};

}  // namespace tarvo
