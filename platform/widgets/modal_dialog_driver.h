#pragma once
// Answers modal dialogs during tests. While a ModalDialogScript lives, every
// modal dialog that is shown (ours, or one of Qt's own) takes the next answer
// of the script once its modal loop runs. An answer must close its dialog;
// one left open is closed with Cancel and reported, and a dialog shown when
// the script is used up is closed at once and reported, so a test never
// hangs on a dialog nobody answers.

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

class QApplication;
class QDialog;

namespace tarvo {

// The application object of a test executable, created on first use.
QApplication& ensureApplication();

using DialogAnswer = std::function<void(QDialog& dialog)>;

class ModalDialogScript {
 public:
  ModalDialogScript();
  ~ModalDialogScript();
  ModalDialogScript(const ModalDialogScript&) = delete;
  ModalDialogScript& operator=(const ModalDialogScript&) = delete;

  ModalDialogScript& then(DialogAnswer answer);
  // Presses the button whose object name or caption is `button`.
  ModalDialogScript& thenPress(const QString& button);

  std::size_t remaining() const { return answers_.size(); }
  // Window titles of the dialogs answered, in order.
  const QStringList& answered() const { return answered_; }
  // Window titles of dialogs shown with no answer left, or left open.
  const QStringList& unanswered() const { return unanswered_; }

  // Called by the driver when a modal dialog starts.
  void dialogShown(QDialog& dialog);

 private:
  std::deque<DialogAnswer> answers_;
  QStringList answered_;
  QStringList unanswered_;
};

// Helpers for answers. Each returns false when the control is not found.
bool pressButton(QDialog& dialog, const QString& nameOrCaption);
bool setEditText(QDialog& dialog, const QString& objectName, const QString& text);

}  // namespace tarvo
