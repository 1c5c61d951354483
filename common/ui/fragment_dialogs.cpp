#include "common/ui/fragment_dialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "common/core/number_text.h"
#include "common/ui/message_box.h"
#include "common/ui/numeric_keys.h"
#include "platform/widgets/exclusive_group.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo {

namespace {

constexpr const char* kAxisNames[] = {"X", "Y", "Z"};
constexpr double kToleranceStep = 0.01;  // m, also the smallest tolerance
constexpr double kRangeStep = 1;         // m
constexpr int kRowHeight = 62;
constexpr int kTopOfRows = 26;

QByteArray nameOf(const char* prefix, int axis, const char* suffix = "") {
  return QByteArray(prefix) + kAxisNames[axis] + suffix;
}

}  // namespace

TFormWyborXYZ::TFormWyborXYZ(const CoordinateBoxChoice& request, const FragmentDialogContext& context)
    : TarvoDialog(context.owner), request_(request), context_(context) {
  setWindowTitle(QString::fromUtf8("Wybor współrzędnymi"));
  const int rows = static_cast<int>(std::count(request.rowShown.begin(), request.rowShown.end(), true));
  const int bottom = kTopOfRows + std::max(rows, 1) * kRowHeight;
  setClientSize(420, bottom + 70);

  LabelOdch = named(new QLabel(QString::fromUtf8("Odchyłka "), this), "LabelOdch", {316, 6, 100, 18});
  static constexpr const char* kToleranceHints[] = {"Dopuszczalna odchyłka od płaszczyzny YZ",
                                                    "Dopuszczalna odchyłka od płaszczyzny XZ",
                                                    "Dopuszczalna odchyłka od płaszczyzny XY"};
  int row = 0;
  for (int a = 0; a < 3; ++a) {
    const bool shown = request.rowShown[a];
    const int y = kTopOfRows + row * kRowHeight;
    if (shown) ++row;
    const QString axis = a == 0 && request.radialFirstRow ? QString("R") : QString(kAxisNames[a]);
    const QString minName = axis + "min", maxName = axis + "max";
    // Above each edit: a button for the model's minimum and one for its maximum.
    const QByteArray minButtonNames[] = {"SpeedButton" + QByteArray::number(2 * a + 1),
                                         "SpeedButton" + QByteArray::number(2 * a + 2)};
    SpeedButtonsAboveMin[2 * a] = named(new QPushButton(minName, this), minButtonNames[0].constData(), {40, y, 50, 20});
    SpeedButtonsAboveMin[2 * a + 1] = named(new QPushButton(maxName, this), minButtonNames[1].constData(), {92, y, 50, 20});
    SpeedButtonsAboveMax[2 * a] = named(new QPushButton(minName, this), nameOf("SpeedButton", a, "min").constData(), {186, y, 50, 20});
    SpeedButtonsAboveMax[2 * a + 1] = named(new QPushButton(maxName, this), nameOf("SpeedButton", a, "max").constData(), {238, y, 50, 20});
    Labels[2 * a] = named(new QLabel(minName, this), nameOf("Label", a, "min").constData(), {4, y + 26, 34, 22});
    Labels[2 * a + 1] = named(new QLabel(maxName, this), nameOf("Label", a, "max").constData(), {150, y + 26, 34, 22});
    EditMin[a] = named(new NumericEdit(this), nameOf("Edit", a, "min").constData(), {40, y + 26, 85, 22});
    UpDownMin[a] = named(new UpDown(this), nameOf("UpDown", a, "min").constData(), {125, y + 26, 17, 22});
    EditMax[a] = named(new NumericEdit(this), nameOf("Edit", a, "max").constData(), {186, y + 26, 85, 22});
    UpDownMax[a] = named(new UpDown(this), nameOf("UpDown", a, "max").constData(), {271, y + 26, 17, 22});
    EditOdch[a] = named(new NumericEdit(this), nameOf("EditOdch", a).constData(), {316, y + 26, 70, 22});
    UpDownOdch[a] = named(new UpDown(this), (QByteArray("UpDownd") + kAxisNames[a]).constData(), {386, y + 26, 17, 22});
    EditOdch[a]->setToolTip(QString::fromUtf8(kToleranceHints[a]));
    for (QWidget* w : {static_cast<QWidget*>(SpeedButtonsAboveMin[2 * a]), static_cast<QWidget*>(SpeedButtonsAboveMin[2 * a + 1]),
                       static_cast<QWidget*>(SpeedButtonsAboveMax[2 * a]), static_cast<QWidget*>(SpeedButtonsAboveMax[2 * a + 1]),
                       static_cast<QWidget*>(Labels[2 * a]), static_cast<QWidget*>(Labels[2 * a + 1]),
                       static_cast<QWidget*>(EditMin[a]), static_cast<QWidget*>(UpDownMin[a]),
                       static_cast<QWidget*>(EditMax[a]), static_cast<QWidget*>(UpDownMax[a])})
      w->setVisible(shown);
    for (QPushButton* b : {SpeedButtonsAboveMin[2 * a], SpeedButtonsAboveMin[2 * a + 1], SpeedButtonsAboveMax[2 * a],
                           SpeedButtonsAboveMax[2 * a + 1]})
      b->setAutoDefault(false);

    connect(SpeedButtonsAboveMin[2 * a], &QPushButton::clicked, this, [this, a] { minimumButtonClick(a, true); });
    connect(SpeedButtonsAboveMin[2 * a + 1], &QPushButton::clicked, this, [this, a] { minimumButtonClick(a, false); });
    connect(SpeedButtonsAboveMax[2 * a], &QPushButton::clicked, this, [this, a] { maximumButtonClick(a, false); });
    connect(SpeedButtonsAboveMax[2 * a + 1], &QPushButton::clicked, this, [this, a] { maximumButtonClick(a, true); });
    EditMin[a]->setKeyPressHandler([this, a](char& key) { EditMinKeyPress(a, key); });
    EditMax[a]->setKeyPressHandler([this, a](char& key) { EditMaxKeyPress(a, key); });
    EditOdch[a]->setKeyPressHandler([this, a](char& key) { EditOdchKeyPress(a, key); });
    UpDownMin[a]->setClickHandler([this, a](UpDownButton b) { UpDownMinClick(a, b); });
    UpDownMax[a]->setClickHandler([this, a](UpDownButton b) { UpDownMaxClick(a, b); });
    UpDownOdch[a]->setClickHandler([this, a](UpDownButton b) { UpDownOdchClick(a, b); });
  }

  RadioButtonZos = named(new QRadioButton(QString::fromUtf8("Zostawić"), this), "RadioButtonZos", {40, bottom + 6, 100, 20});
  RadioButtonUsu = named(new QRadioButton(QString::fromUtf8("Usunąć"), this), "RadioButtonUsu", {186, bottom + 6, 100, 20});
  SpeedButtonHelp = namedButton(this, "SpeedButtonHelp", "?", {8, bottom + 38, 25, 25});
  SpeedButtonHelp->setToolTip("Porada");
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {258, bottom + 38, 70, 25});
  SpeedButtonAnuluj->setToolTip(QString::fromUtf8("Zamykanie okna bez dalszych działań"));
  ButtonWybierz = namedButton(this, "ButtonWybierz", "OK", {338, bottom + 38, 70, 25});
  ButtonWybierz->setToolTip(QString::fromUtf8("Wybór fragmentu"));
  for (QPushButton* b : {SpeedButtonHelp, SpeedButtonAnuluj, ButtonWybierz}) b->setAutoDefault(false);
  setHelpHandler([this] {
    if (context_.showPrompterTopic) context_.showPrompterTopic(QString::fromUtf8("Fragment/Współrzędne"), 2);
  });
  connectHelpButton(SpeedButtonHelp);
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { SpeedButtonAnulujClick(); });
  connect(ButtonWybierz, &QPushButton::clicked, this, [this] { ButtonZamknijClick(); });

  // FormCreate.
  if (context_.settings) applyDialogColour(*context_.settings);
  for (int a = 0; a < 3; ++a) {
    setValue(EditMin[a], request.minimum[a]);
    setValue(EditMax[a], request.maximum[a]);
    EditOdch[a]->setText("0.01 m");
    showTolerance(a, false);
  }
  (request.keep ? RadioButtonZos : RadioButtonUsu)->setChecked(true);
}

void TFormWyborXYZ::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  if (activated_) return;
  activated_ = true;
  if (context_.prompterOn && context_.showPrompterTopic)
    context_.showPrompterTopic(QString::fromUtf8("Fragment/Współrzędne"), 1);
}

CoordinateBoxChoice TFormWyborXYZ::choice() const {
  CoordinateBoxChoice c = request_;
  c.keep = RadioButtonZos->isChecked();
  for (int a = 0; a < 3; ++a) {
    c.minimumText[a] = EditMin[a]->text().toStdString();
    c.maximumText[a] = EditMax[a]->text().toStdString();
    c.toleranceText[a] = EditOdch[a]->text().toStdString();
  }
  return c;
}

bool TFormWyborXYZ::toleranceShown(int axis) const { return toleranceShown_[axis]; }

void TFormWyborXYZ::setValue(NumericEdit* edit, double value) {
  edit->setText(QString::fromStdString(FormatReal(RealMode::Variable, 1, value, 4, request_.format)) + " m");
}

void TFormWyborXYZ::showTolerance(int axis, bool shown) {
  toleranceShown_[axis] = shown;
  EditOdch[axis]->setVisible(shown);
  UpDownOdch[axis]->setVisible(shown);
  LabelOdch->setVisible(std::any_of(toleranceShown_.begin(), toleranceShown_.end(), [](bool b) { return b; }));
}

double TFormWyborXYZ::minimumOf(int axis) const { return ParseReal(EditMin[axis]->text().toStdString()); }
double TFormWyborXYZ::maximumOf(int axis) const { return ParseReal(EditMax[axis]->text().toStdString()); }

void TFormWyborXYZ::minimumButtonClick(int axis, bool modelMinimum) {
  if (modelMinimum) {
    setValue(EditMin[axis], request_.minimum[axis]);
    showTolerance(axis, false);
  } else {
    EditMin[axis]->setText(EditMax[axis]->text());
    showTolerance(axis, true);
  }
}

void TFormWyborXYZ::maximumButtonClick(int axis, bool modelMaximum) {
  if (modelMaximum) {
    setValue(EditMax[axis], request_.maximum[axis]);
    showTolerance(axis, false);
  } else {
    EditMax[axis]->setText(EditMin[axis]->text());
    showTolerance(axis, true);
  }
}

void TFormWyborXYZ::EditMinKeyPress(int axis, char& key) {
  if (key != kEnterKey) {
    filterNumericKeyWithBeep(kSignedRealKeys, key);
    return;
  }
  key = '\0';
  setValue(EditMin[axis], minimumOf(axis));
  // The range becomes a plane, which needs its tolerance.
  EditMax[axis]->setText(EditMin[axis]->text());
  showTolerance(axis, true);
  ButtonWybierz->setFocus();
}

void TFormWyborXYZ::EditMaxKeyPress(int axis, char& key) {
  if (key != kEnterKey) {
    filterNumericKeyWithBeep(kSignedRealKeys, key);
    return;
  }
  key = '\0';
  const double low = minimumOf(axis);
  const double high = std::max(maximumOf(axis), low);
  setValue(EditMax[axis], high);
  showTolerance(axis, high == low);
  ButtonWybierz->setFocus();
}

void TFormWyborXYZ::EditOdchKeyPress(int axis, char& key) {
  if (key != kEnterKey) {
    filterNumericKeyWithBeep(kUnsignedRealKeys, key);
    return;
  }
  key = '\0';
  setValue(EditOdch[axis], ParseReal(EditOdch[axis]->text().toStdString()));
  ButtonWybierz->setFocus();
}

void TFormWyborXYZ::UpDownMinClick(int axis, UpDownButton button) {
  const double high = maximumOf(axis);
  const double low = std::min(minimumOf(axis) + (button == UpDownButton::Up ? kRangeStep : -kRangeStep), high);
  setValue(EditMin[axis], low);
  showTolerance(axis, low == high);
}

void TFormWyborXYZ::UpDownMaxClick(int axis, UpDownButton button) {
  const double low = minimumOf(axis);
  const double high = std::max(maximumOf(axis) + (button == UpDownButton::Up ? kRangeStep : -kRangeStep), low);
  setValue(EditMax[axis], high);
  showTolerance(axis, low == high);
}

void TFormWyborXYZ::UpDownOdchClick(int axis, UpDownButton button) {
  const double d = ParseReal(EditOdch[axis]->text().toStdString());
  setValue(EditOdch[axis], std::max(d + (button == UpDownButton::Up ? kToleranceStep : -kToleranceStep), kToleranceStep));
}

void TFormWyborXYZ::ButtonZamknijClick() {
  bool corrected = false;
  for (int a = 0; a < 3; ++a) {
    if (minimumOf(a) <= maximumOf(a)) continue;
    EditMax[a]->setText(EditMin[a]->text());
    showTolerance(a, true);
    corrected = true;
  }
  // The user sees the corrected box before it is applied.
  if (corrected) return;
  closeWith(ModalResult::OK);
}

void TFormWyborXYZ::SpeedButtonAnulujClick() { closeWith(ModalResult::Abort); }

TFormFragMat::TFormFragMat(const FragmentListChoice& request, const FragmentDialogContext& context)
    : TarvoDialog(context.owner), request_(request), context_(context) {
  const bool sections = request.kind == FragmentListKind::Sections;
  setWindowTitle(QString::fromUtf8(sections ? "Wybór wg przekrojów" : "Wybór wg materiałów"));
  setClientSize(300, 330);
  CheckListBoxMater = named(new QListWidget(this), "CheckListBoxMater", {8, 8, 284, 200});
  CheckListBoxMater->setToolTip(QString::fromUtf8("Lista materiałów modelu"));
  SpeedButtonZaznacz = namedButton(this, "SpeedButtonZaznacz", "Zamień", {8, 214, 90, 25});
  SpeedButtonZaznacz->setToolTip(QString::fromUtf8("Zamiana ustaleń na liście materiałów"));
  SpeedButtonNext = namedButton(this, "SpeedButtonNext", "Następny", {104, 214, 90, 25});
  RadioGroupDrugi = named(new QGroupBox(this), "RadioGroupDrugi", {200, 214, 92, 70});
  int y = 14;
  for (const char* item : {"Pierwszy", "Drugi", "Oba"}) {
    auto* radio = new QRadioButton(QString::fromUtf8(item), RadioGroupDrugi);
    radio->setGeometry(6, y, 80, 18);
    radio->setChecked(y == 14);
    radio->setVisible(static_cast<int>(secondRadios_.size()) < request.secondChoices);
    secondRadios_.push_back(radio);
    y += 18;
  }
  RadioGroupDrugi->setVisible(request.secondChoices > 0);
  RadioButtonZostaw = named(new QRadioButton(QString::fromUtf8("Zostawić"), this), "RadioButtonZostaw", {8, 250, 100, 20});
  RadioButtonUsun = named(new QRadioButton(QString::fromUtf8("Usunąć"), this), "RadioButtonUsun", {120, 250, 100, 20});
  // Apart from the radio buttons of the group box, or a click on the chosen
  // "Zostawić" clears both.
  exclusiveGroup(this, {RadioButtonZostaw, RadioButtonUsun});
  exclusiveGroup(this, {secondRadios_[0], secondRadios_[1], secondRadios_[2]});
  SpeedButtonHelp = namedButton(this, "SpeedButtonHelp", "?", {8, 296, 25, 25});
  SpeedButtonHelp->setToolTip("Porada");
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {142, 296, 70, 25});
  SpeedButtonAnuluj->setToolTip(QString::fromUtf8("Zamykanie okna bez wyboru fragmentu"));
  ButtonOK = namedButton(this, "ButtonOK", "Pokaż", {222, 296, 70, 25});
  ButtonOK->setToolTip(QString::fromUtf8("Zamykanie okna i wybór fragmentu"));
  for (QPushButton* b : {SpeedButtonZaznacz, SpeedButtonNext, SpeedButtonHelp, SpeedButtonAnuluj, ButtonOK})
    b->setAutoDefault(false);

  if (context_.settings) applyDialogColour(*context_.settings);
  for (std::size_t i = 0; i < request.items.size(); ++i) {
    auto* item = new QListWidgetItem(QString::fromStdString(request.items[i]), CheckListBoxMater);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    const bool checked = i < request.checks.size() && request.checks[i];
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  }
  (request.keep ? RadioButtonZostaw : RadioButtonUsun)->setChecked(true);
  CheckListBoxMaterClick();

  connect(CheckListBoxMater, &QListWidget::itemChanged, this, [this] { CheckListBoxMaterClick(); });
  connect(SpeedButtonZaznacz, &QPushButton::clicked, this, [this] { SpeedButtonZaznaczClick(); });
  connect(SpeedButtonNext, &QPushButton::clicked, this, [this] { SpeedButtonNextClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { SpeedButtonAnulujClick(); });
  setHelpHandler([this] {
    if (context_.showPrompterTopic) context_.showPrompterTopic(topic(), 2);
  });
  connectHelpButton(SpeedButtonHelp);
}

QString TFormFragMat::topic() const {
  return QString::fromUtf8(request_.kind == FragmentListKind::Sections ? "Fragment/Przekroje" : "Fragment/Materiały");
}

void TFormFragMat::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  if (activated_) return;
  activated_ = true;
  if (context_.prompterOn && context_.showPrompterTopic) context_.showPrompterTopic(topic(), 1);
}

FragmentListChoice TFormFragMat::choice() const {
  FragmentListChoice c = request_;
  c.checks.assign(static_cast<std::size_t>(CheckListBoxMater->count()), 0);
  for (int i = 0; i < CheckListBoxMater->count(); ++i)
    c.checks[static_cast<std::size_t>(i)] = CheckListBoxMater->item(i)->checkState() == Qt::Checked;
  c.keep = RadioButtonZostaw->isChecked();
  c.which = 0;
  for (std::size_t i = 0; i < secondRadios_.size(); ++i)
    if (secondRadios_[i]->isChecked() && secondRadios_[i]->isVisibleTo(RadioGroupDrugi)) c.which = static_cast<int>(i);
  return c;
}

int TFormFragMat::checkedCount() const {
  int n = 0;
  for (int i = 0; i < CheckListBoxMater->count(); ++i) n += CheckListBoxMater->item(i)->checkState() == Qt::Checked;
  return n;
}

void TFormFragMat::CheckListBoxMaterClick() { SpeedButtonNext->setVisible(checkedCount() == 1); }

void TFormFragMat::SpeedButtonZaznaczClick() {
  for (int i = 0; i < CheckListBoxMater->count(); ++i) {
    QListWidgetItem* item = CheckListBoxMater->item(i);
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
}

void TFormFragMat::SpeedButtonNextClick() {
  const int count = CheckListBoxMater->count();
  if (count == 0) return;
  int last = -1;
  for (int i = 0; i < count; ++i)
    if (CheckListBoxMater->item(i)->checkState() == Qt::Checked) last = i;
  for (int i = 0; i < count; ++i) CheckListBoxMater->item(i)->setCheckState(Qt::Unchecked);
  CheckListBoxMater->item((last + 1) % count)->setCheckState(Qt::Checked);
  ButtonOKClick();
}

void TFormFragMat::ButtonOKClick() {
  if (checkedCount() == 0) {
    ShowMessageBox({SuiteProgram::Vavez, context_.settings, this}, utf8(kTitleWarning), "Nic nie wybrano", "", "OK", "");
    return;
  }
  closeWith(ModalResult::OK);
}

void TFormFragMat::SpeedButtonAnulujClick() { closeWith(ModalResult::Abort); }

}  // namespace tarvo
