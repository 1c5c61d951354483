#pragma once
// Showing one tip or topic of the prompter file in the help window, and the
// help window itself.

#include <QString>
#include <QStringList>
#include <functional>
#include <string_view>

#include "common/core/suite_program.h"
#include "common/core/user_interface.h"
#include "common/ui/prompter_file.h"
#include "platform/widgets/dialog_base.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace tarvo {

// The help window: the text of one tip or topic, a check box "Nie" with the
// label "pokazuj", and "Zamknij".
class TFormHelp : public TarvoDialog {
 public:
  TFormHelp(const QString& caption, const QStringList& text, QWidget* owner);
  void SpeedButtonZamknijClick();

  QListWidget* ListBoxTekst;
  QCheckBox* CheckBoxNie;
  QLabel* LabelPokazuj;
  QPushButton* SpeedButtonZamknij;
};

struct PrompterContext {
  SuiteProgram program = SuiteProgram::Vavez;
  PrompterState* state = nullptr;
  Settings* settings = nullptr;  // dialog colour, "Sufler" and the model kinds' tip flags
  UserInterface* ui = nullptr;   // "Nie ma opisu hasła:"
  DialogPlace* place = nullptr;  // the help window opens at its left, 100 pixels lower
  QWidget* owner = nullptr;
  bool modelHasNodes = false;
  // Unchecks the main window's "Pokazuj suflera" when the user ticks "Nie".
  std::function<void()> uncheckPrompter;
};

// The tip (mode Tip) or topic of that exact name in the help window. A name
// not found is reported only on request; an automatic topic whose flag is
// cleared is not shown. Closing with "Zamknij" clears the topic's flag (while
// the model has nodes, in the editor), or, for a new job's model-kind tip with
// "Nie" ticked, stops that tip for new jobs.
void ShowPrompterTopic(const PrompterContext& context, PrompterMode mode, std::string_view name);

// The model kind's settings value (under ZURE) of a tip title, or empty.
std::string_view modelKindTipValue(std::string_view tipTitle);

}  // namespace tarvo
