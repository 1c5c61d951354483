#include "deded/window/t_form_przewiazki.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "common/core/number_format.h"
#include "common/ui/numeric_keys.h"
#include "deded/engine/number_text.h"
#include "deded/window/edit_values.h"
#include "deded/window/small_dialogs.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo::deded {

namespace {

constexpr int kGlyph = 48;

// Two branches joined by battens (kind 1), by diagonals in one direction
// (2), by diagonals with posts (3), or by crossed diagonals (4).
QPixmap kindGlyph(int kind) {
  QPixmap pixmap(kGlyph, kGlyph);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setPen(QPen(clBlack, 2));
  const int left = 10, right = kGlyph - 10;
  p.drawLine(left, 4, left, kGlyph - 4);
  p.drawLine(right, 4, right, kGlyph - 4);
  p.setPen(QPen(clNavy, kind == 1 ? 4 : 1));
  const int rows[] = {8, 24, 40};
  switch (kind) {
    case 1:
      for (int y : rows) p.drawLine(left, y, right, y);
      break;
    case 2:
      p.drawLine(left, 8, right, 24), p.drawLine(right, 24, left, 40);
      break;
    case 3:
      p.drawLine(left, 8, right, 24), p.drawLine(left, 24, right, 40);
      for (int y : rows) p.drawLine(left, y, right, y);
      break;
    default:
      p.drawLine(left, 8, right, 40), p.drawLine(left, 40, right, 8);
      p.drawLine(left, 8, right, 8), p.drawLine(left, 40, right, 40);
      break;
  }
  return pixmap;
}

QString withUnit(double value, const char* unit) { return QString::fromStdString(generalText(value) + unit); }

}  // namespace

TFormPrzewiazki::TFormPrzewiazki(const Settings& settings, const TBattenRec& current, QWidget* owner)
    : TarvoDialog(owner), current_(current) {
  setWindowTitle(QString::fromUtf8("Przewiązki"));
  setClientSize(330, 250);
  applySectionDialogColour(*this, settings);
  auto* group = new QButtonGroup(this);
  group->setExclusive(true);
  for (int k = 0; k < 4; ++k) {
    auto* b = named(new QToolButton(this), ("SpeedButton" + std::to_string(k + 1)).c_str(),
                    {10 + 60 * k, 10, kGlyph + 8, kGlyph + 8});
    b->setCheckable(true);
    b->setIcon(kindGlyph(k + 1));
    b->setIconSize(QSize(kGlyph, kGlyph));
    group->addButton(b);
    SpeedButtons[static_cast<std::size_t>(k)] = b;
    connect(b, &QToolButton::clicked, this, [this, k] {
      kind_ = k + 1;
      if (k == 0) SpeedButton1Click();
      else if (k == 3) SpeedButton4Click();
      else SpeedButton2Click();
    });
  }
  SpeedButtons[0]->setChecked(true);
  const int tops[] = {76, 126, 176};
  QLabel** labels[] = {&Label1, &Label2, &Label3};
  NumericEdit** edits[] = {&Edit1, &Edit2, &Edit3};
  UpDown** ups[] = {&UpDown1, &UpDown2, &UpDown3};
  for (int k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k + 1);
    *labels[k] = named(new QLabel(this), ("Label" + n).c_str(), {10, tops[k], 310, 16});
    *edits[k] = named(new NumericEdit(this), ("Edit" + n).c_str(), {10, tops[k] + 18, 100, 24});
    *ups[k] = named(new UpDown(this), ("UpDown" + n).c_str(), {110, tops[k] + 18, 17, 24});
    NumericEdit* edit = *edits[k];
    edit->setKeyPressHandler([this, edit](char& key) { editKeyPress(edit, key); });
  }
  Label3->setText(QString::fromUtf8("Grubość"));
  Edit3->setText("6 mm");
  UpDown1->setClickHandler([this](UpDownButton b) { UpDown1Click(b == UpDownButton::Up); });
  UpDown2->setClickHandler([this](UpDownButton b) { UpDown2Click(b == UpDownButton::Up); });
  UpDown3->setClickHandler([this](UpDownButton b) { UpDown3Click(b == UpDownButton::Up); });
  LabelAnuluj = linkButton(this, "LabelAnuluj", "Anuluj");
  LabelAnuluj->setGeometry(250, 180, 70, 24);
  QPalette p = LabelAnuluj->palette();
  p.setColor(QPalette::ButtonText, clBlue);
  LabelAnuluj->setPalette(p);
  connect(LabelAnuluj, &QToolButton::clicked, this, [this] { LabelAnulujClick(); });
  ButtonOK = namedButton(this, "ButtonOK", "OK", {250, 212, 70, 28});
  ButtonOK->setAutoDefault(false);
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
}

void TFormPrzewiazki::pressKind(int kind) {
  kind_ = std::clamp(kind, 1, 4);
  SpeedButtons[static_cast<std::size_t>(kind_ - 1)]->setChecked(true);
}

void TFormPrzewiazki::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  FormActivate();
}

void TFormPrzewiazki::FormActivate() {
  if (kind_ == 1) SpeedButton1Click();
  else if (kind_ == 4) SpeedButton4Click();
  else SpeedButton2Click();
}

void TFormPrzewiazki::SpeedButton1Click() {
  Label1->setText(QString::fromUtf8("L1 - osiowy rozstaw przewiązek"));
  Label2->setText(QString::fromUtf8("b - szerokość"));
  if (current_.kind == 1) {
    Edit1->setText(withUnit(current_.spacing, " m"));
    Edit2->setText(withUnit(current_.width, " mm"));
    Edit3->setText(withUnit(current_.thickness, " mm"));
  } else {
    Edit1->setText("1 m");
    Edit2->setText("100 mm");
  }
  Edit3->show(), Label3->show(), UpDown3->show();
}

void TFormPrzewiazki::SpeedButton2Click() {
  Label1->setText(QString::fromUtf8("a - kąt między osiami krzyżulca i gałęzi"));
  Label2->setText(QString::fromUtf8(kind_ == 4 ? "Pole przekroju krzyżulców (AD)" : "Pole przekroju krzyżulca (AD)"));
  if (current_.kind >= 2) {
    Edit1->setText(withUnit(current_.spacing, "°"));
    Edit2->setText(withUnit(current_.width, " cm^2"));
  } else {
    Edit1->setText(QString::fromUtf8("45°"));
    Edit2->setText("10 cm^2");
  }
  Edit3->hide(), Label3->hide(), UpDown3->hide();
}

void TFormPrzewiazki::SpeedButton4Click() { SpeedButton2Click(); }

void TFormPrzewiazki::editKeyPress(NumericEdit* edit, char& key) {
  filterNumericKeyWithBeep(kSectionRealKeys, key);
  if (key != kEnterKey) return;
  key = 0;
  const bool battens = kind_ == 1;
  if (edit == Edit1) edit->setText(withUnit(numberOf(edit), battens ? " m" : "°"));
  else edit->setText(withUnit(numberOf(edit), battens ? " mm" : " cm^2"));
  ButtonOK->setFocus();
}

void TFormPrzewiazki::UpDown1Click(bool up) {
  if (kind_ == 1) {
    Edit1->setText(withUnit(std::max(numberOf(Edit1) + (up ? 0.1 : -0.1), 0.2), " m"));
  } else {
    Edit1->setText(withUnit(std::clamp(numberOf(Edit1) + (up ? 1 : -1), 20.0, 70.0), "°"));
  }
}

void TFormPrzewiazki::UpDown2Click(bool up) {
  const double step = up ? 1 : -1;
  if (kind_ == 1) Edit2->setText(withUnit(std::max(numberOf(Edit2) + step, 100.0), " mm"));
  else Edit2->setText(withUnit(std::max(numberOf(Edit2) + step, 1.0), " cm^2"));
}

void TFormPrzewiazki::UpDown3Click(bool up) {
  Edit3->setText(withUnit(std::max(numberOf(Edit3) + (up ? 1 : -1), 1.0), " mm"));
}

TBattenRec TFormPrzewiazki::battens() const {
  TBattenRec b;
  b.kind = static_cast<std::uint8_t>(kind_);
  b.spacing = numberOf(Edit1);
  b.width = numberOf(Edit2);
  b.thickness = kind_ == 1 ? numberOf(Edit3) : 0;
  return b;
}

void TFormPrzewiazki::ButtonOKClick() { closeWith(ModalResult::OK); }

void TFormPrzewiazki::LabelAnulujClick() { closeWith(ModalResult::Abort); }

}  // namespace tarvo::deded
