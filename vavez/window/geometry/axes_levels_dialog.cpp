/*
 * Edits the bands on a working copy: they are read from the job when the dialog opens and written
 * back on OK. List rows and bands_ run in parallel, so a row number is also an index into bands_
 * and the two have to change together. The controls become a record through typedBand, and
 * MarkBandNodes followed by redraw_ shows the result in the model. Removing all bands is the
 * exception to the working copy, as it writes to the job at once. The preview flag is raised on
 * opening and lowered in the destructor.
 */
#include "vavez/window/geometry/axes_levels_dialog.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "common/core/number_text.h"
#include "common/ui/edit_value.h"
#include "common/ui/metre_edits.h"
#include "common/ui/numeric_keys.h"
#include "platform/widgets/form_controls.h"
#include "vavez/geometry/axes_levels.h"

namespace tarvo {

namespace {

using namespace edits;

QToolButton* toolButton(QWidget* parent, const char* name, const char* caption, const QRect& at, const char* hint) {
  auto* b = named(new QToolButton(parent), name, at);
  b->setText(utf8(caption));
  b->setToolTip(utf8(hint));
  return b;
}

// Delete in the list removes its selected line.
class DeleteKey : public QObject {
 public:
  DeleteKey(QObject* parent, std::function<void()> onDelete) : QObject(parent), onDelete_(std::move(onDelete)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
      onDelete_();
      return true;
    }
    return false;
  }

 private:
  std::function<void()> onDelete_;
};

}  // namespace

TFormOsiePoz::TFormOsiePoz(EditorState& state, const NumberFormat& format, UserInterface& ui,
                           std::function<void()> redraw, const Settings* colours, QWidget* owner)
    : TarvoDialog(owner), s_(state), format_(format), ui_(ui), redraw_(std::move(redraw)) {
  setObjectName("FormOsiePoz");
  setWindowTitle(utf8("Osie i poziomy"));
  if (colours) applyDialogColour(*colours);
  setClientSize(420, 280);
  ListBox = named(new QListWidget(this), "ListBox", {8, 8, 404, 120});
  ListBox->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  ListBox->setToolTip(utf8("Lista opisów osi i płaszczyzn"));
  RadioButtonX = radio(this, "RadioButtonX", "X", {8, 140, 36, 20});
  RadioButtonY = radio(this, "RadioButtonY", "Y", {48, 140, 36, 20});
  RadioButtonZ = radio(this, "RadioButtonZ", "Z", {88, 140, 36, 20});
  RadioButtonX->setChecked(true);
  EditMin = numericEdit(this, "EditMin", {8, 168, 110, 22}, "0 m", "Minimalny wymiar miejsca zaliczonego do osi lub płaszczyzny");
  UpDownMin = named(new UpDown(this), "UpDownMin", {118, 168, 16, 22});
  EditMax = numericEdit(this, "EditMax", {142, 168, 110, 22}, "0 m", "Maksymalny wymiar miejsca zaliczonego do osi lub płaszczyzny");
  UpDownMax = named(new UpDown(this), "UpDownMax", {252, 168, 16, 22});
  namedLabel(this, "LabelOpis", "Opis", {8, 198, 40, 18});
  EditOpis = named(new QLineEdit(this), "EditOpis", {50, 196, 218, 22});
  SpeedButtonDodaj = toolButton(this, "SpeedButtonDodaj", "Dodaj", {280, 140, 132, 24}, "Dodaj nowy opis osi lub płaszczyzny");
  SpeedButtonZmien = toolButton(this, "SpeedButtonZmien", "Zmień", {280, 168, 132, 24}, "Zmień stary opis płaszczyzny");
  SpeedButtonUsun = toolButton(this, "SpeedButtonUsun", "Usuń", {280, 196, 132, 24}, "Usuwanie wybranego opisu");
  SpeedButtonUsunAll = toolButton(this, "SpeedButtonUsunAll", "Usuń wszystkie", {280, 224, 132, 24}, "Usuwanie wszystkich opisów");
  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {8, 248, 26, 26});
  SpeedButtonHelp->setText("?");
  connectHelpButton(SpeedButtonHelp);
  ButtonOK = namedButton(this, "ButtonOK", "OK", {190, 250, 80, 26});
  ButtonOK->setToolTip(utf8("Zamykanie okna i zapamietanie danych"));
  SpeedButtonZmien->setEnabled(false);
  SpeedButtonUsun->setEnabled(false);

  onKeys(EditMin, kSignedRealKeys, ButtonOK, [this] { EditMinEnter(); });
  onKeys(EditMax, kSignedRealKeys, ButtonOK, [this] { EditMaxEnter(); });
  // Moving the lower limit drags the upper one along, so the band shrinks to one level: from 3 m
  // to 5 m, Up gives 4 m for both.
  UpDownMin->setClickHandler([this](UpDownButton b) {
    EditMin->setText(shown(editValue(EditMin) + (b == UpDownButton::Up ? 1 : -1)));
    EditMax->setText(EditMin->text());
  });
  UpDownMax->setClickHandler([this](UpDownButton b) {
    EditMax->setText(shown(editValue(EditMax) + (b == UpDownButton::Up ? 1 : -1)));
    // Stepping below the lower limit is undone: with both at 3 m, Down gives 2 m and the text goes
    // back to 3 m.
    if (lowerValue(false) > upperValue(false)) EditMax->setText(EditMin->text());
  });
  connect(EditOpis, &QLineEdit::returnPressed, this, [this] { SpeedButtonDodajClick(); });
  connect(ListBox, &QListWidget::itemClicked, this, [this] { ListBoxClick(); });
  ListBox->installEventFilter(new DeleteKey(this, [this] { removeSelected(); }));
  connect(SpeedButtonDodaj, &QToolButton::clicked, this, [this] { SpeedButtonDodajClick(); });
  connect(SpeedButtonZmien, &QToolButton::clicked, this, [this] { SpeedButtonZmienClick(); });
  connect(SpeedButtonUsun, &QToolButton::clicked, this, [this] { SpeedButtonUsunClick(); });
  connect(SpeedButtonUsunAll, &QToolButton::clicked, this, [this] { SpeedButtonUsunAllClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });

  s_.data.AxesLevelsPreview = true;
  s_.pick.PickedItems.clear();
  auto read = readAxesLevels(s_.store.job);
  if (!read) showError(ui_, read.status().message());
  else bands_ = std::move(*read);
  for (const TAxisLevelRec& b : bands_) ListBox->addItem(utf8(axisLevelLine(b, format_)));
  SpeedButtonUsunAll->setEnabled(!bands_.empty());
}

TFormOsiePoz::~TFormOsiePoz() {
  // Runs however the dialog was closed, so leaving without OK also clears the marks. If the flag
  // is already down, marks and picture stay as they are.
  if (!s_.data.AxesLevelsPreview) return;
  s_.data.AxesLevelsPreview = false;
  s_.pick.PickedItems.clear();
  if (redraw_) redraw_();
}

QString TFormOsiePoz::shown(double value) const {
  return utf8(FormatReal(RealMode::Variable, 4, value, 4, format_) + " m");
}

std::uint8_t TFormOsiePoz::checkedAxis() const {
  return RadioButtonY->isChecked() ? 2 : RadioButtonZ->isChecked() ? 3 : 1;
}

double TFormOsiePoz::lowerValue(bool keepSelected) const {
  const int row = ListBox->currentRow();
  if (keepSelected && row >= 0 && EditMin->text() == filledMin_) return bands_[static_cast<std::size_t>(row)].minimum;
  return editValue(EditMin);
}

// Judged apart from the lower limit, so an untouched maximum keeps its stored number even when the
// minimum was typed anew.
double TFormOsiePoz::upperValue(bool keepSelected) const {
  const int row = ListBox->currentRow();
  if (keepSelected && row >= 0 && EditMax->text() == filledMax_) return bands_[static_cast<std::size_t>(row)].maximum;
  return editValue(EditMax);
}

void TFormOsiePoz::EditMinEnter() {
  if (!EditMin->text().contains('m')) EditMin->setText(EditMin->text() + " m");
  // Entering a minimum resets the maximum, so the limits are typed in that order: 2 and Enter make
  // the band 2 m to 2 m until a maximum is given.
  EditMax->setText(EditMin->text());
}

void TFormOsiePoz::EditMaxEnter() {
  if (!EditMax->text().contains('m')) EditMax->setText(EditMax->text() + " m");
  if (lowerValue(false) > upperValue(false)) EditMax->setText(EditMin->text());
}

void TFormOsiePoz::markBand() {
  const int row = ListBox->currentRow();
  const bool keep = row >= 0;
  MarkBandNodes(s_, checkedAxis(), lowerValue(keep), upperValue(keep));
  if (redraw_) redraw_();
}

void TFormOsiePoz::ListBoxClick() {
  const int row = ListBox->currentRow();
  if (row < 0) return;
  const TAxisLevelRec& b = bands_[static_cast<std::size_t>(row)];
  (b.axis == 2 ? RadioButtonY : b.axis == 3 ? RadioButtonZ : RadioButtonX)->setChecked(true);
  // The filled texts are kept before markBand runs, because lowerValue and upperValue compare the
  // edits with them to find the exact numbers. Left stale, they would make the parsed text count
  // instead.
  filledMin_ = shown(b.minimum);
  filledMax_ = shown(b.maximum);
  EditMin->setText(filledMin_);
  EditMax->setText(filledMax_);
  EditOpis->setText(utf8(b.description));
  SpeedButtonZmien->setEnabled(true);
  SpeedButtonUsun->setEnabled(true);
  markBand();
}

TAxisLevelRec TFormOsiePoz::typedBand(bool keepSelected) const {
  return axisLevelRecord(checkedAxis(), lowerValue(keepSelected), upperValue(keepSelected),
                         EditOpis->text().toStdString());
}

void TFormOsiePoz::showBand(const TAxisLevelRec& b) {
  SpeedButtonUsunAll->setEnabled(true);
  MarkBandNodes(s_, b.axis, b.minimum, b.maximum);
  if (redraw_) redraw_();
}

void TFormOsiePoz::SpeedButtonDodajClick() {
  // A new band takes the edits as they read, even if a line is selected, so no hidden digits are
  // carried over from that line.
  const TAxisLevelRec b = typedBand(false);
  bands_.push_back(b);
  ListBox->addItem(utf8(axisLevelLine(b, format_)));
  showBand(b);
}

void TFormOsiePoz::SpeedButtonZmienClick() {
  const int row = ListBox->currentRow();
  if (row < 0) return;
  const TAxisLevelRec b = typedBand(true);
  bands_[static_cast<std::size_t>(row)] = b;
  ListBox->item(row)->setText(utf8(axisLevelLine(b, format_)));
  // The line now holds new numbers, so the texts to compare with are renewed; another change with
  // the limits left as shown then finds these numbers and not rounded ones.
  filledMin_ = shown(b.minimum);
  filledMax_ = shown(b.maximum);
  showBand(b);
}

void TFormOsiePoz::removeSelected() {
  const int row = ListBox->currentRow();
  if (row < 0) return;
  bands_.erase(bands_.begin() + row);
  // takeItem hands the item over to the caller, so it has to be deleted here.
  delete ListBox->takeItem(row);
  // Qt may move the current row to a neighbour after a removal. Clearing it keeps the selection in
  // step with the two buttons switched off below.
  ListBox->setCurrentRow(-1);
  SpeedButtonUsun->setEnabled(false);
  SpeedButtonZmien->setEnabled(false);
  SpeedButtonUsunAll->setEnabled(!bands_.empty());
  s_.pick.PickedItems.clear();
  if (redraw_) redraw_();
}

void TFormOsiePoz::SpeedButtonUsunClick() { removeSelected(); }

void TFormOsiePoz::SpeedButtonUsunAllClick() {
  if (!askQuestion(ui_, "Usunąć wszystkie osie i poziomy?")) return;
  // The empty set is written before the lists are cleared, so a failed write leaves bands and rows
  // as they were.
  if (Status st = writeAxesLevels(s_.store.job, {}); !st) return showError(ui_, st.message());
  bands_.clear();
  ListBox->clear();
  SpeedButtonUsunAll->setEnabled(false);
  SpeedButtonUsun->setEnabled(false);
  SpeedButtonZmien->setEnabled(false);
  s_.pick.PickedItems.clear();
  if (redraw_) redraw_();
}

void TFormOsiePoz::ButtonOKClick() {
  // A failed write keeps the dialog open with the bands intact, so OK can be tried again.
  if (Status st = writeAxesLevels(s_.store.job, bands_); !st) return showError(ui_, st.message());
  // The picture is repainted by the destructor, provided it still finds the preview flag up.
  s_.pick.PickedItems.clear();
  closeWith(ModalResult::OK);
}

}  // namespace tarvo
