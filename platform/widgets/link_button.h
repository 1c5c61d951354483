#pragma once
// A task button drawn as a link: flat, underlined blue text and a hand
// cursor. While its task runs its text turns purple, and blue again after;
// a disabled link is grey, with the arrow cursor, so it does not invite a
// click that does nothing.

#include <QToolButton>

namespace tarvo {

class LinkButton : public QToolButton {
 public:
  static const QColor& idleColour();     // blue
  static const QColor& runningColour();  // purple

  LinkButton(QWidget* parent, const char* name, const QString& caption);

  void setRunning(bool running);
  bool running() const { return running_; }
  // The colour the caption is drawn in now (grey while disabled).
  QColor textColour() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  bool running_ = false;
};

// Marks the button as running for the length of a scope, however it ends.
class RunningLink {
 public:
  explicit RunningLink(LinkButton* button) : button_(button) {
    if (button_) button_->setRunning(true);
  }
  ~RunningLink() {
    if (button_) button_->setRunning(false);
  }
  RunningLink(const RunningLink&) = delete;
  RunningLink& operator=(const RunningLink&) = delete;

 private:
  LinkButton* button_;
};

}  // namespace tarvo
