#pragma once
// The numeric edit and its up-down. Key presses reach a handler as single
// characters (Backspace 8, Enter 13), as the designed key-press handlers
// expect; the handler may replace the key or null it to refuse it.

#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <optional>

class QToolButton;

namespace tarvo {

class NumericEdit : public QLineEdit {
  Q_OBJECT

 public:
  // Called for every character key before the edit takes it; set the key to
  // '\0' to refuse it. Enter never reaches the dialog's default button: the
  // handler decides what Enter does.
  using KeyPressHandler = std::function<void(char& key)>;

  explicit NumericEdit(QWidget* parent = nullptr);
  void setKeyPressHandler(KeyPressHandler handler) { keyPress_ = std::move(handler); }
  // A typed character, as from the keyboard (handler first).
  void typeKey(char key);

  // The text of a stored value, rounded to the dialog's decimals and with
  // its unit, and the value itself. A dialog that shows a stored value
  // shows it by showValue, and its reader (editValue) gives the value back
  // to the bit while the text still reads the number shown, so a field the
  // user did not change is stored as it was.
  struct ShownValue {
    double exact = 0;
    QString shown;
  };
  void showValue(double exact, const QString& shown);
  // The last value shown by showValue, whatever the text became since.
  const std::optional<ShownValue>& shownValue() const { return shown_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // True when the key was taken (refused, or applied by this routine).
  bool handleKey(char key, QKeyEvent* event);
  KeyPressHandler keyPress_;
  std::optional<ShownValue> shown_;
};

enum class UpDownButton { Up, Down };

// Two arrow buttons beside an edit. With an associate edit the arrows step
// the integer shown in it by the increment within the range; the click
// handler runs after that, with the arrow pressed.
class UpDown : public QWidget {
  Q_OBJECT

 public:
  explicit UpDown(QWidget* parent = nullptr);

  void setAssociate(QLineEdit* edit);
  void setRange(int minimum, int maximum);
  void setIncrement(int increment) { increment_ = increment; }
  void setPosition(int position);
  int position() const { return position_; }
  void setClickHandler(std::function<void(UpDownButton)> handler) { click_ = std::move(handler); }
  // Side by side: the left arrow is Down, the right arrow Up.
  void setHorizontal();

  void click(UpDownButton button);
  QToolButton* upButton() const { return up_; }
  QToolButton* downButton() const { return down_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* up_;
  QToolButton* down_;
  QLineEdit* associate_ = nullptr;
  int minimum_ = 0, maximum_ = 100, increment_ = 1, position_ = 0;
  bool horizontal_ = false;
  std::function<void(UpDownButton)> click_;
};

}  // namespace tarvo
