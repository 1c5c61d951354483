#pragma once
// Base of every dialog of the suite: coloured from the settings, a hook for
// its "?" button, placed where the previous small dialog was closed, shown
// modally and read after it closes with a modal result.

#include <QDialog>
#include <QPoint>
#include <functional>
#include <optional>

#include "platform/core/settings_values.h"

class QAbstractButton;

namespace tarvo {

enum class ModalResult { None, OK, Cancel, Abort, Yes, No };

// Where the next small dialog opens (top-left corner on the screen); each
// dialog shown through showModalAt writes its closing position back.
struct DialogPlace {
  int left = 0;
  int top = 0;
  bool operator==(const DialogPlace&) const = default;
};

// "Kolor" "1": the system face colour; "2": the colour of "Red", "Green", "Blue".
QColor dialogColourOf(const DialogColourSetting& setting);

class TarvoDialog : public QDialog {
 public:
  explicit TarvoDialog(QWidget* owner = nullptr);

  // The colouring every dialog does when it is created.
  void applyDialogColour(const Settings& settings, std::string_view key = setup_key::kZuzadozo);
  void setFormColour(const QColor& colour);
  QColor formColour() const;

  // Client area of the form in pixels (fixed size, as designed).
  void setClientSize(int width, int height);

  // The "?" button: `button` calls the help handler when clicked.
  void setHelpHandler(std::function<void()> handler) { helpHandler_ = std::move(handler); }
  void connectHelpButton(QAbstractButton* button);
  void showHelp();

  void placeAt(const DialogPlace& place);
  DialogPlace place() const;
  void centreOn(const QWidget* owner);
  // In the middle of the primary screen's available area.
  void centreOnScreen();

  // Runs the dialog modally; the result is how it was closed (Cancel for the
  // window's close box or Escape).
  ModalResult showModal();
  // As showModal, placed at `place`; the closing position is written back.
  ModalResult showModalAt(DialogPlace& place);
  // Closes the dialog with `result` (the handler of a closing button).
  void closeWith(ModalResult result);
  ModalResult modalResult() const { return modalResult_; }

  void reject() override;
  void done(int result) override;

 private:
  std::function<void()> helpHandler_;
  ModalResult modalResult_ = ModalResult::None;
  // Where the dialog stood when it was closed, taken before it is hidden.
  std::optional<DialogPlace> closingPlace_;
};

}  // namespace tarvo
