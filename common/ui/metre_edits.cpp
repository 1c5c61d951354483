#include "common/ui/metre_edits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "common/core/number_format.h"
#include "common/core/number_text.h"
#include "common/ui/edit_value.h"
#include "platform/widgets/form_controls.h"

namespace tarvo::edits {

namespace {

class UnsignedRealKeyFilter : public QObject {
 public:
  UnsignedRealKeyFilter(QObject* parent, std::function<void()> onEnter) : QObject(parent), onEnter_(std::move(onEnter)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int code = static_cast<QKeyEvent*>(event)->key();
    if (onEnter_ && (code == Qt::Key_Return || code == Qt::Key_Enter)) {
      onEnter_();
      return true;
    }
    const QString text = static_cast<QKeyEvent*>(event)->text();
    if (text.size() != 1 || text[0].unicode() < 32 || text[0].unicode() > 126) return false;
    char key = static_cast<char>(text[0].unicode());
    filterNumericKeyWithBeep(kUnsignedRealKeys, key);
    return key == '\0';
  }

 private:
  std::function<void()> onEnter_;
};

}  // namespace

void takeUnsignedRealKeys(QComboBox* box, std::function<void()> onEnter) {
  if (QLineEdit* edit = box->lineEdit()) edit->installEventFilter(new UnsignedRealKeyFilter(box, std::move(onEnter)));
}

QString metres(double value, int decimals, const char* unit) {
  return utf8(FormatReal(RealMode::Fixed, 4, value, decimals, NumberFormat{}) + unit);
}

double valueOf(const NumericEdit* e) { return editValue(e); }

NumericEdit* numericEdit(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                         std::string_view hint) {
  auto* e = named(new NumericEdit(parent), name, geometry);
  e->setText(text);
  if (!hint.empty()) e->setToolTip(utf8(hint));
  return e;
}

void onKeys(NumericEdit* e, NumericKeyRule rule, QPushButton* ok, std::function<void()> onEnter) {
  e->setKeyPressHandler([rule, ok, onEnter](char& key) {
    filterNumericKeyWithBeep(rule, key);
    if (key != kEnterKey) return;
    if (onEnter) onEnter();
    key = '\0';
    ok->setFocus();
  });
}

UpDown* realUpDown(QWidget* parent, const char* name, NumericEdit* edit, double step, std::function<double()> lowest,
                   std::function<void()> onStep) {
  auto* u = named(new UpDown(parent), name, edit->geometry().translated(edit->width(), 0));
  u->resize(16, edit->height());
  u->setClickHandler([edit, step, lowest, onStep](UpDownButton b) {
    const double v = std::max(lowest(), valueOf(edit) + (b == UpDownButton::Up ? step : -step));
    edit->setText(metres(v, 2));
    if (onStep) onStep();
  });
  return u;
}

QCheckBox* checkBox(QWidget* parent, const char* name, std::string_view caption, const QRect& geometry) {
  return named(new QCheckBox(utf8(caption), parent), name, geometry);
}

QRadioButton* radio(QWidget* parent, const char* name, const char* caption, const QRect& geometry,
                    std::string_view hint) {
  auto* r = named(new QRadioButton(utf8(caption), parent), name, geometry);
  if (!hint.empty()) r->setToolTip(utf8(hint));
  return r;
}

}  // namespace tarvo::edits
