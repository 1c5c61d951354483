#pragma once
// The descriptions dialog "Opisy": the Polish terms of the description files
// with their translations into the job's language, searched and edited one
// by one; "OK" rewrites the language file with exactly one line per term.

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "common/core/suite_program.h"
#include "common/core/user_interface.h"
#include "common/ui/descriptions_files.h"
#include "platform/widgets/dialog_base.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace tarvo {

struct DescriptionsDialogContext {
  SuiteProgram program = SuiteProgram::Vavez;
  const DescriptionFiles* files = nullptr;
  DescriptionLanguage language = DescriptionLanguage::Polish;
  const Settings* settings = nullptr;  // dialog colour
  QWidget* owner = nullptr;
  UserInterface* ui = nullptr;         // file errors
  std::function<void(const QString& topic, int mode)> showPrompterTopic;
  bool prompterOn = false;
};

class TFormOpisy : public TarvoDialog {
 public:
  explicit TFormOpisy(const DescriptionsDialogContext& context);

  void EditSzukajChange();
  void ButtonSzukajClick();
  void ListBoxClick();
  void ButtonZmienClick();
  void ButtonOKClick();
  void ButtonAnulujClick();

  // One entry per Polish term.
  const std::vector<std::string>& Translations() const { return translations_; }

  QListWidget* ListBox;
  QLineEdit* EditSzukaj;
  QPushButton* ButtonSzukaj;
  QLineEdit* EditNowe;
  QPushButton* ButtonZmien;
  QPushButton* SpeedButtonHelp;
  QPushButton* ButtonAnuluj;
  QPushButton* ButtonOK;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  DescriptionsDialogContext context_;
  std::vector<std::string> translations_;
  int searchPosition_ = 0;
  bool activated_ = false;
};

// Warns "Nie ma pliku z polskimi opisami" when the Polish file is missing,
// else opens the dialog at `place` (its closing position is written back).
void ShowDescriptionsDialog(const DescriptionsDialogContext& context, DialogPlace& place);

}  // namespace tarvo
