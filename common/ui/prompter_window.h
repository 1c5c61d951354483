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
class QFrame;
class QLabel;
class QToolButton;
class QListWidget;
class QPushButton;

namespace tarvo {

// The help window: the text of one tip or topic, as wide as its longest line
// and 7 to 20 rows high, with "Drukuj", a check box "Nie" with the label
// "pokazuj", and "Zamknij".
class TFormHelp : public TarvoDialog {
 public:
  TFormHelp(const QString& caption, const QStringList& text, QWidget* owner);
  // Rows the list shows for a text of `lines` lines.
  static int shownRows(int lines);
  void ButtonOkClick();
  void CheckBoxNieClick();
  void SpeedButtonDrukClick();

  // "Nie" ticked while the window is open; empty: it acts on closing only.
  std::function<void()> onNever;
  // "Drukuj" after its question, with the caption and the lines; without it
  // the button is hidden.
  std::function<void(const QString& caption, const QStringList& lines)> printTopic;
  UserInterface* ui = nullptr;  // the question before printing

  QListWidget* ListBoxHelp;
  QFrame* Bevel1;
  QFrame* Panel1;
  QToolButton* SpeedButtonDruk;
  QCheckBox* CheckBoxNie;
  QLabel* LabelPokazuj;
  QPushButton* ButtonOk;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QStringList lines_;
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
  // Prints the topic shown ("Drukuj"); empty: no printing.
  std::function<void(const QString& caption, const QStringList& lines)> printTopic;
  // Called once the help window has closed and the topic's flags are set:
  // a topic shown beside an opening dialog closes after ShowPrompterTopic
  // has returned.
  std::function<void()> afterClose;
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
