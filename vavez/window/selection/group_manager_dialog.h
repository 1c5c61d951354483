#pragma once
// "Grupy elementów": the group manager's form over its widget-free logic
// (GroupManager). Every handler hands the list's checks to the logic, runs
// it, shows the list and the enabling again, and closes the form when the
// logic has ended.

#include "platform/widgets/dialog_base.h"
#include "vavez/selection/element_groups.h"

class QListWidget;
class QPushButton;
class QToolButton;

namespace tarvo {

class TFormGrupyElem : public TarvoDialog {
 public:
  TFormGrupyElem(QWidget* owner, GroupManager& manager);

  QListWidget* CheckListBox;
  QToolButton* SpeedButtonZamien;
  QToolButton* SpeedButtonPolacz;
  QToolButton* SpeedButtonNowa;
  QToolButton* SpeedButtonNazwa;
  QToolButton* SpeedButtonKolejna;
  QToolButton* SpeedButtonReset;
  QToolButton* SpeedButtonRys;
  QToolButton* SpeedButtonHelp;
  QToolButton* SpeedButtonAnuluj;
  QPushButton* ButtonOK;

 private:
  void run(void (GroupManager::*handler)());
  void showList();
  void showEnabling();
  GroupManager& manager_;
  bool showing_ = false;
};

}  // namespace tarvo
