#pragma once
// TFormLista: the jobs of the work folder as their thumbnails, eight to a
// page, to page through, open one, or move to another folder. The list is
// built when the window is shown and after every change of folder; only the
// pictures of the page on view are decoded.

#include <QToolButton>
#include <array>
#include <functional>
#include <vector>

#include "hubra/core/job_list.h"
#include "platform/widgets/dialog_base.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QSpinBox;

namespace tarvo::hubra {

class TFormTarvo;

// A sketch button: a latching picture button that also tells of a double
// click.
class SketchButton : public QToolButton {
 public:
  using QToolButton::QToolButton;
  std::function<void()> onDoubleClick;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// The pair of arrows beside "Poprzednie" and "Następne".
class PageArrows : public QWidget {
 public:
  explicit PageArrows(QWidget* parent);
  QToolButton* up;
  QToolButton* down;
};

class TFormLista : public TarvoDialog {
 public:
  explicit TFormLista(TFormTarvo& main);

  void FormActivate();
  void FillJobList();
  void ShowJobPage();
  void SpeedButtonClick(int slot);
  void SpeedButtonDblClick(int slot);
  void LabelOtworzClick();
  void LabelZmienClick();
  void SpeedButtonPoczListyClick();
  void LabelPopClick();
  void LabelNasClick();
  void SpeedButtonKonListyClick();
  // The upper arrow runs "Poprzednie", the lower "Następne".
  void UpDown1Click(bool upper);
  void ButtonZamknijClick();
  void SpeedButtonHelpClick();

  const std::vector<JobEntry>& entries() const { return entries_; }
  const JobPage& page() const { return page_; }
  int chosenSlot() const { return chosenSlot_; }

  std::array<SketchButton*, kJobsPerPage> SpeedButtons;
  QToolButton* SpeedButtonHelp;
  QPushButton* SpeedButtonZmien;
  QPushButton* SpeedButtonOtworz;
  QPushButton* SpeedButtonPoczListy;
  QPushButton* SpeedButtonPop;
  QPushButton* SpeedButtonNas;
  PageArrows* UpDown1;
  QPushButton* SpeedButtonKonListy;
  QLabel* LabelZadan;
  QPushButton* ButtonZamknij;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildList();
  void offerOtherFolder();
  void turn(PageButton button);
  void applyPage();
  void updateOpen();
  // Opens the job of `LastJob` as the list does; false when it stays open.
  bool openChosenJob();

  TFormTarvo& main_;
  QButtonGroup* group_;
  std::vector<JobEntry> entries_;
  JobPage page_;
  int chosenSlot_ = 0;  // 1 to 8; 0 before any click
  bool activated_ = false;
};

}  // namespace tarvo::hubra
