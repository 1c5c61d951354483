#pragma once
// "Ustawienia strony wydruku" (UnitStrona): how printed tables lie on the
// paper. Margins, lines per page, page numbering, new page per table, the
// date header and the size of the numbered drawing, all in the job header.
// The opener writes the header after "OK".

#include <QLineEdit>
#include <functional>
#include <optional>

#include "jobfiles/job_header.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/numeric_edit.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace tarvo {

struct PageLayoutContext {
  TJobHeaderRec& header;  // not owned
  // DRUKARKA, mm.
  int paperHeight = 297;
  int printerMarginTop = 7, printerMarginBottom = 7, printerMarginLeft = 7;
  // Opened from the table dialog: its "Rysunek z numerami"; none: opened
  // elsewhere, where the drawing-height row is hidden.
  std::optional<bool> numberedDrawing;
  // The prompter's topic "Strona z tabelami": mode 1 when the dialog opens
  // (the opener's prompter check decides), mode 2 on "?". None: no prompter.
  std::function<void(int mode)> showPrompter;
};

class TFormStrona : public TarvoDialog {
 public:
  explicit TFormStrona(PageLayoutContext context, QWidget* owner = nullptr);

  void EditGornyChange();
  void UpDownGoraClick(UpDownButton b) { stepMillimetres(EditGorny, b, std::nullopt); }
  void UpDownLewyClick(UpDownButton b) { stepMillimetres(EditLewy, b, std::nullopt); }
  void UpDownWysClick(UpDownButton b);
  void UpDownSzerClick(UpDownButton b);
  void UpDownLiniiClick(UpDownButton b);
  void EditLiniiEnter();
  void ButtonOKClick();
  void SpeedButtonAnulujClick() { closeWith(ModalResult::Abort); }
  void FormActivate();

  NumericEdit* EditGorny;
  UpDown* UpDownGora;
  NumericEdit* EditLewy;
  UpDown* UpDownLewy;
  NumericEdit* EditLinii;
  UpDown* UpDownLinii;
  QCheckBox* CheckBoxNumer;
  QCheckBox* CheckBoxOdNowa;
  QCheckBox* CheckBoxGlowa;
  QLabel* LabelWys;
  QLabel* LabelRys;
  NumericEdit* EditWys;
  UpDown* UpDownWys;
  QLabel* LabelSzer;
  NumericEdit* EditSzer;
  UpDown* UpDownSzer;
  QPushButton* ButtonOK;
  QPushButton* SpeedButtonAnuluj;
  QToolButton* SpeedButtonHelp;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void stepMillimetres(NumericEdit* edit, UpDownButton b, std::optional<int> lowest);
  int lineLimitNow() const;
  PageLayoutContext c_;
};

// Shows the dialog at `place` (its closing position goes back there); true
// on "OK". The opener writes the header then.
bool showPageLayout(QWidget* owner, DialogPlace& place, const PageLayoutContext& context);

// A field's value: ParseReal of its text (" mm" ignored), rounded half to even.
int readField(const QLineEdit& edit);

}  // namespace tarvo
