#pragma once
// The one modal message dialog of the suite. The title word chooses the
// colours, so an error, a warning and a question look different at a glance;
// the rule and a few details differ between the programs.

#include <QColor>
#include <QString>

#include "common/core/suite_program.h"
#include "common/core/user_interface.h"
#include "platform/widgets/dialog_base.h"

class QAbstractButton;
class QFrame;
class QLabel;
class QPushButton;

namespace tarvo {

struct MessageBoxContext {
  SuiteProgram program = SuiteProgram::Vavez;
  const Settings* settings = nullptr;  // dialog colour; none: the system face colour
  QWidget* owner = nullptr;            // the form the dialog is centred on
};

struct MessageColours {
  QColor panel;
  QColor type;  // of the message and of the second line
  bool operator==(const MessageColours&) const = default;
};
MessageColours messageColoursFor(SuiteProgram program, const QString& title);

inline constexpr int kSecondLineLength = 38;

class TFormMojBlad : public TarvoDialog {
 public:
  explicit TFormMojBlad(const MessageBoxContext& context);

  // Fills the form for one message (steps before it is shown).
  void prepare(const QString& title, const QString& text, const QString& secondLine, const QString& okCaption,
               const QString& secondCaption);

  void ButtonOKClick();
  void ButtonTakClick();

  QLabel* PanelOpis;
  QLabel* Label1;
  // "SpeedButtonTak"; in the solver an ordinary button "ButtonTak", in the
  // launcher "SpeedButtonNie".
  QAbstractButton* SpeedButtonTak;
  QPushButton* ButtonOK;
  QFrame* Bevel1;
  QFrame* Bevel2;

 private:
  void FormCreate(const MessageBoxContext& context);
  // The standard panel when the text and the second line fit it at full
  // size; false, with nothing changed, when they do not.
  bool placeInPanel(const QString& text, const QString& secondLine);
  // A panel as wide and tall as the text needs, within the screen.
  void growForText(const QString& text, const QString& secondLine);
  void setPanelSize(int width, int height);
  QFrame* bevel_ = nullptr;
  SuiteProgram program_;
};

// True when the confirming button was pressed; false for the second button
// or the window's close box. Every character of the text and of the second
// line is shown: a second line of up to 38 characters (or a path) takes
// smaller type to stay one line; a text or a second line that does not fit
// the panel wraps, and the box grows, wider first, up to the screen's size.
// An empty second caption hides the second button.
bool ShowMessageBox(const MessageBoxContext& context, const QString& title, const QString& text,
                    const QString& secondLine, const QString& okCaption, const QString& secondCaption);

}  // namespace tarvo
