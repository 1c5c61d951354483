#pragma once
// The list window of the results program: a caption given by the caller,
// one list filling the window or a list of maxima over a list of minima
// (MinMaxListLayout), the check box "Numer" that callers of the variant
// lists hide, and the two lists the exclusion groups and the multipliers
// dialogs prepare: the members of one group (GroupListMode) and the
// multipliers and attributes of every variant (AttributeListMode).

#include <QStringList>

#include "platform/widgets/dialog_base.h"
#include "postra/core/state/results_state.h"

class QCheckBox;
class QListWidget;
class QPushButton;

namespace tarvo {

// Lines of the two variant lists, as the window shows them.
QStringList groupListLines(const ResultsState& state);
QStringList attributeListLines(const ResultsState& state);

class TFormListy : public TarvoDialog {
 public:
  TFormListy(const ResultsState& state, const QString& caption, QWidget* owner = nullptr);

  // Reads the layout flag and fills the lists of the active mode.
  void FormActivate();
  // Saving the shown list as text, and as a file of forces: with the list
  // subsystem.
  void ZapiszListeDoPliku() {}
  void ZapiszPlikSilowy() {}

  QListWidget* ListBoxMax;
  QListWidget* ListBoxMin;
  QCheckBox* CheckBoxNumery;
  QPushButton* ButtonZamknij;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const ResultsState& state_;
};

}  // namespace tarvo
