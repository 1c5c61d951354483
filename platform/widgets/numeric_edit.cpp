#include "numeric_edit.h"

#include <QKeyEvent>
#include <QToolButton>
#include <algorithm>

namespace tarvo {

NumericEdit::NumericEdit(QWidget* parent) : QLineEdit(parent) {}

void NumericEdit::typeKey(char key) { handleKey(key, nullptr); }

void NumericEdit::showValue(double exact, const QString& shown) {
  setText(shown);
  shown_ = ShownValue{exact, shown};
}

bool NumericEdit::handleKey(char key, QKeyEvent* event) {
  const char typed = key;
  if (keyPress_) keyPress_(key);
  if (key == '\0' || key == 13) return true;
  if (key == 8) {
    if (!event || key != typed) backspace();
    return !event || key != typed;
  }
  if (!event || key != typed) {
    insert(QString(QChar(key)));
    return true;
  }
  return false;
}

void NumericEdit::keyPressEvent(QKeyEvent* event) {
  char key = '\0';
  bool character = true;
  if (event->key() == Qt::Key_Backspace) {
    key = 8;
  } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    key = 13;
  } else if (event->text().size() == 1 && event->text()[0].isPrint() &&
             !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    const char16_t c = event->text()[0].unicode();
    key = c < 128 ? static_cast<char>(c) : '\0';  // a letter no filter lets through
  } else {
    character = false;  // arrows, Delete, Tab, shortcuts: the edit's own
  }
  if (character && handleKey(key, event)) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

UpDown::UpDown(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  up_->setAutoRepeat(true);
  down_->setAutoRepeat(true);
  QObject::connect(up_, &QToolButton::clicked, this, [this] { click(UpDownButton::Up); });
  QObject::connect(down_, &QToolButton::clicked, this, [this] { click(UpDownButton::Down); });
  resize(17, 21);
}

void UpDown::setHorizontal() {
  horizontal_ = true;
  up_->setArrowType(Qt::RightArrow);
  down_->setArrowType(Qt::LeftArrow);
  resize(height(), width());
}

void UpDown::resizeEvent(QResizeEvent*) {
  if (horizontal_) {
    const int half = width() / 2;
    down_->setGeometry(0, 0, half, height());
    up_->setGeometry(half, 0, width() - half, height());
    return;
  }
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  down_->setGeometry(0, half, width(), height() - half);
}

void UpDown::setAssociate(QLineEdit* edit) {
  associate_ = edit;
  if (associate_) associate_->setText(QString::number(position_));
}

void UpDown::setRange(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = std::max(minimum, maximum);
  setPosition(position_);
}

void UpDown::setPosition(int position) {
  position_ = std::clamp(position, minimum_, maximum_);
  if (associate_) associate_->setText(QString::number(position_));
}

void UpDown::click(UpDownButton button) {
  if (associate_) {
    bool ok = false;
    const int shown = associate_->text().trimmed().toInt(&ok);
    if (ok) position_ = std::clamp(shown, minimum_, maximum_);
    setPosition(position_ + (button == UpDownButton::Up ? increment_ : -increment_));
  }
  if (click_) click_(button);
}

}  // namespace tarvo
